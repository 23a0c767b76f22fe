/*
 * Reports when at least two of memory, CPU and system drive are under pressure at the same time.
 * Each resource is checked separately and adds its signal id to one list. The length of that list
 * decides whether there is a finding and how severe it is, and the list itself becomes the related
 * signals of the diagnosis.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/CpuLoadReader.h"
#include "signals/MemoryUsageReader.h"
#include "signals/SystemDriveReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    // Each probe needs its signal with rawData and a number; an absent value is no pressure.
    std::vector<std::string> pressured;
    const auto& memory = signals::readMemoryUsage(signals);
    // The limits here are looser than in the rules for single resources. Memory at 82 percent and
    // CPU at 81 percent give a finding together, though each would stay below the 85 percent limit
    // of its own rule.
    if (memory && memory->memoryUsagePercent && *memory->memoryUsagePercent >= 80)
        pressured.push_back(memory->id);
    const auto& cpu = signals::readCpuLoad(signals);
    if (cpu && cpu->averageCpuLoad && *cpu->averageCpuLoad >= 80) pressured.push_back(cpu->id);
    const auto& drive = signals::readSystemDrive(signals);
    if (drive) {
        // Prefers freePercent and falls back to freeSpacePercent. If both are missing, the drive
        // is left out of the count.
        std::optional<double> free =
            drive->freePercent ? drive->freePercent : drive->freeSpacePercent;
        if (free && *free <= 15) pressured.push_back(drive->id);
    }
    // Read before the list is moved into the diagnosis below, because the moved-from list can no
    // longer be relied on for its size.
    std::size_t count = pressured.size();
    if (count < 2) return std::nullopt;

    model::Diagnosis d;
    d.id = "diagnosis.performance.systemResourcePressure";
    d.title = "Multiple system resources are under pressure";
    d.status = "problem";
    // Three is the highest possible count, as each of the three checks adds at most one id.
    d.severity = count == 3 ? "high" : "medium";
    d.confidence = count == 3 ? 94 : 88;
    d.summary = text::numberText(static_cast<double>(count)) +
                " critical system resources are simultaneously under pressure.";
    d.probableCause = "Combined CPU, memory, or system drive constraints are reducing the PC's "
                      "available operating capacity.";
    d.userImpact = "The PC may feel consistently slow, applications may freeze, and normal "
                   "multitasking may become unreliable.";
    d.recommendedAction =
        "Review the affected resources together before troubleshooting individual applications.";
    d.estimatedFixTime = "10–30 minutes";
    d.relatedSignalIds = std::move(pressured);
    // Names all three single-resource diagnoses, whichever two were under pressure. The strings
    // must match the ids set in their own files.
    d.suppressesDiagnosisIds = {{"diagnosis.performance.highMemoryUsage",
                                 "diagnosis.performance.highCpuLoad",
                                 "diagnosis.storage.lowSystemDriveSpace"}};
    return d;
}

} // namespace

pipeline::CorrelationRule systemResourcePressureRule() {
    return {"rule.performance.systemResourcePressure",
            "System resource pressure",
            "Detects simultaneous pressure across multiple system resources.",
            {signals::memoryUsageSignalId, signals::cpuLoadSignalId, signals::systemDriveSignalId},
            evaluate};
}

} // namespace telvora::rules
