/*
 * Turns the average processor load into a reading and adds the busiest processes from the cpu
 * section. The processor's own details come from the hardware part of the system section, with
 * defaults where a field is absent.
 */
#include "collectors/Collectors.h"
#include "machine/NumberText.h"

namespace telvora::sim {

std::vector<Reading> collectCpu(const ScanContext& context) {
    const Json cpu = context.section("cpu");
    const Json hardware = context.section("system").value("hardware", Json::object());
    const double load = cpu.value("averageCpuLoad", 0.0);
    Json data = Json::object();
    data["averageCpuLoad"] = load;
    data["sampleCount"] = 5;
    data["topProcesses"] = cpu.value("topProcesses", Json::array());
    data["topMemoryProcesses"] = cpu.value("topMemoryProcesses", Json::array());
    data["processorName"] = hardware.value("processor", "");
    data["physicalCores"] = hardware.value("physicalCores", 4);
    data["logicalProcessors"] = hardware.value("logicalProcessors", 8);
    data["maxClockMhz"] = hardware.value("maxClockMhz", 2400);
    // Both limits are inclusive: 85 is critical, 84.9 and 70 are warnings, 69.9 is ok.
    return {{load >= 85   ? "critical"
             : load >= 70 ? "warning"
                          : "ok",
             "Average processor load during the scan was " + numberText(load) + "%.", data}};
}

} // namespace telvora::sim
