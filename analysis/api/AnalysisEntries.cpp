/*
 * Builds the pipeline's input from raw payload text or from an earlier result, then runs the
 * pipeline over it with the enabled modules of a registry made for that call. The caller supplies
 * the clock. The payload path passes it straight on, while the repeat path reads it once and holds
 * that instant for the whole run.
 */
#include "api/AnalysisEntries.h"

#include "payload/ScanPayload.h"
#include "pipeline/AnalysisPipeline.h"
#include "pipeline/ModuleRegistry.h"
#include "text/IsoDate.h"

#include <algorithm>

namespace telvora::api {

model::AnalysisResult analyzeScanPayload(std::string_view payloadText, std::string_view typedTarget,
                                         const pipeline::AnalysisClock& clock) {
    model::ScanTarget requested = payload::resolveScanTarget(typedTarget);
    payload::ScanPayload scan = payload::parseScanPayload(payloadText);
    // Has to run before projectSignals takes the scan by move, as do the field copies below.
    auto runtime = payload::summarizeScanRuntime(scan.runtime());

    pipeline::ModuleRegistry registry = pipeline::createDefaultModuleRegistry();
    pipeline::AnalysisInput input;
    input.scanId = scan.scanId;
    input.target = scan.target ? *scan.target : requested;
    input.computerName = scan.computerName;
    input.startedAt = scan.startedAt;
    input.finishedAt = scan.finishedAt;
    input.durationMs = scan.durationMs;
    input.runtime = std::move(runtime);
    input.signals = payload::projectSignals(std::move(scan));
    input.modules = registry.enabled();
    return pipeline::runAnalysisPipeline(std::move(input), clock);
}

model::AnalysisResult analyzeAgainWithSignal(const model::AnalysisResult& current,
                                             model::Signal newSignal,
                                             const pipeline::AnalysisClock& clock) {
    const std::int64_t now = clock.nowEpochMs();
    pipeline::ModuleRegistry registry = pipeline::createDefaultModuleRegistry();
    pipeline::AnalysisInput input;
    input.scanId = current.scanId;
    input.target = current.target;
    input.computerName = current.computerName;
    input.startedAt = current.startedAt;
    input.finishedAt = text::formatIsoUtc(now);
    auto started = text::parseIsoDateTime(current.startedAt);
    // A start later than now is raised to 0: start 5000 with now 3000 gives 0, with now 8000 it
    // gives 3000.
    input.durationMs = started ? static_cast<double>(std::max<std::int64_t>(0, now - *started)) : 0;
    // The replacement goes to the end, not to the old place: a, b, c with a new b becomes a, c, b.
    for (const auto& signal : current.signals)
        if (!(signal.id == newSignal.id)) input.signals.push_back(signal);
    input.signals.push_back(std::move(newSignal));
    input.modules = registry.enabled();
    // The pipeline gets the instant already read, so its own time agrees with finishedAt.
    pipeline::FixedClock sameInstant(now);
    return pipeline::runAnalysisPipeline(std::move(input), sameInstant);
}

} // namespace telvora::api
