/*
 * Reports devices with problems as one diagnosis that gives their number and names the first one
 * listed. The reported problem count decides whether there is a diagnosis and how severe it is,
 * and the device list serves only to supply the name. An absent signal, missing raw data or a zero
 * count ends the evaluation without a result.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/ProblemDevicesReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto devices = signals::readProblemDevices(signals);
    if (!devices || !devices->hasRawData || devices->problemCount == 0) return std::nullopt;
    // The fallback stays when the list is empty or its first name is absent or empty. The
    // emptiness test has to come first, since front() on an empty vector is undefined.
    std::string first = "Unknown device";
    if (!devices->devices.empty() && devices->devices.front().name &&
        !devices->devices.front().name->empty())
        first = *devices->devices.front().name;

    model::Diagnosis d;
    d.id = "diagnosis.devices.problemDevices";
    d.title = "One or more devices are reporting problems";
    d.status = "problem";
    // Two problems give "medium", three give "high".
    d.severity = devices->problemCount >= 3 ? "high" : "medium";
    d.confidence = 88;
    d.summary = text::numberText(devices->problemCount) +
                " device issue(s) were detected. First affected device: " + first + ".";
    d.probableCause = "A driver may be missing, corrupted, disabled, or incompatible with this "
                      "version of Windows.";
    d.userImpact = "Hardware features such as network, audio, Bluetooth, camera, USB, or sensors "
                   "may not work correctly.";
    d.recommendedAction = "Open Device Manager, review affected devices, and update or reinstall "
                          "the relevant drivers.";
    d.estimatedFixTime = "10–25 minutes";
    d.relatedSignalIds = {devices->id};
    return d;
}

} // namespace

pipeline::CorrelationRule problemDevicesRule() {
    return {"rule.devices.problemDevices",
            "Problem devices",
            "Detects present devices that are not reporting OK status.",
            {signals::problemDevicesSignalId},
            evaluate};
}

} // namespace telvora::rules
