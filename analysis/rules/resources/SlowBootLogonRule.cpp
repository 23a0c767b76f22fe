/*
 * Reports slow Windows startup or sign-in when it is repeated, or when the latest boot was
 * exceptionally slow. The counts of slow samples and the latest boot time decide whether there is
 * a finding. The phase timings of the latest sample then pick the probable cause, and the same
 * figures feed the summary and the evidence. All the values come from one boot and logon signal,
 * and the latest sample in it may be absent.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/DurationTexts.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "signals/BootLogonReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

// Picks one sentence for the cause by testing the phases in a fixed order, where the first match
// wins even if a later phase took longer. Missing timings count as 0 and so never match.
std::string dominantPhase(const std::optional<signals::BootSample>& latest) {
    if (!latest) return "Windows reported repeated slow boot or logon performance.";
    auto ms = [](const std::optional<double>& v) { return v.value_or(0); };
    const signals::BootSample& l = *latest;
    if (ms(l.interactiveLogonProcessingTimeMs) >= 30000 ||
        ms(l.userProfileProcessingTimeMs) >= 20000)
        return "The largest delay is occurring during user sign-in or user-profile processing.";
    // Comes before the plain post-boot test below because it is the narrower case. With 50000 ms
    // after boot and 10 startup apps this sentence is used. With 5 apps, the driver and service
    // tests get their turn first, and the general post-boot sentence follows only if neither
    // matches.
    if (ms(l.postBootTimeMs) >= 45000 && ms(l.startupAppCount) >= 8)
        return "Post-boot startup activity is consuming a large part of the time before the "
               "desktop becomes fully responsive.";
    if (ms(l.driverInitTimeMs) >= 20000 || ms(l.devicesInitTimeMs) >= 15000)
        return "Driver or device initialization is consuming an unusually large part of the "
               "boot path.";
    if (ms(l.criticalServicesInitTimeMs) >= 15000)
        return "Critical service initialization is contributing materially to the boot delay.";
    if (ms(l.postBootTimeMs) >= 45000)
        return "The main delay is occurring after sign-in while Windows and background "
               "applications finish startup work.";
    return "Windows reports repeated boot or logon degradation, but no single phase clearly "
           "dominates the latest sample.";
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto boot = signals::readBootLogon(signals);
    if (!boot || !boot->hasRawData || boot->status == "unknown") return std::nullopt;
    const std::optional<signals::BootSample>& latest = boot->latest;
    double slowBoots = boot->slowBootCount;
    double verySlowBoots = boot->verySlowBootCount;
    double slowLogons = boot->slowLogonCount;
    // Without a latest sample there is no boot time, and then only the repeated counts can lead to
    // a finding.
    std::optional<double> bootTime = latest ? latest->bootTimeMs : std::nullopt;

    bool repeated = slowBoots >= 2 || slowLogons >= 2;
    // One exceptionally slow boot is enough on its own; one moderately slow boot is not.
    if (!repeated && !(bootTime && *bootTime >= 180000)) return std::nullopt;
    // The very slow count is used only here, for severity and confidence. It plays no part in
    // deciding whether a finding is made.
    bool severe = verySlowBoots >= 3 || slowLogons >= 3;

    // Cannot end up empty: past the check above, either a slow count is at least 2 or the latest
    // boot time is known, and each of these adds a part.
    std::vector<std::string> parts;
    if (bootTime) parts.push_back("Latest boot: " + secondsText(bootTime));
    if (boot->medianBootTimeMs)
        parts.push_back("recent median: " + secondsText(boot->medianBootTimeMs));
    if (slowBoots > 0) parts.push_back(text::numberText(slowBoots) + " slow boot sample(s)");
    if (slowLogons > 0) parts.push_back(text::numberText(slowLogons) + " slow sign-in sample(s)");

    model::Diagnosis d;
    d.id = "diagnosis.performance.slowBootLogon";
    d.title = "Windows boot or sign-in is repeatedly slow";
    d.status = "problem";
    d.severity = severe ? "high" : "medium";
    // Severe is tested first. Two slow boots with no other slow samples give 89, while a single
    // boot of 180000 ms or more gives 82.
    d.confidence = severe ? 94 : repeated ? 89 : 82;
    d.summary = joinTexts(parts, " · ");
    d.probableCause = dominantPhase(latest);
    d.userImpact = "The user waits materially longer before Windows reaches a usable desktop. "
                   "Telvora only raises this finding when the delay is repeated or one boot is "
                   "exceptionally slow.";
    d.recommendedAction = "Review the dominant boot phase and recent degradation contributors. "
                          "Prioritize startup applications, user-profile processing, "
                          "drivers/devices, or slow services according to the collected evidence.";
    d.estimatedFixTime = "10–30 minutes";
    d.relatedSignalIds = {boot->id};
    d.category = "performance";
    d.tags = {{"boot", "logon", "performance", "operational-impact"}};

    std::vector<model::EvidenceItem> evidence;
    // Belongs to the latest sample, so only the items taken from that sample carry it. The counts
    // below cover several samples and get no time.
    std::optional<std::string> observedAt = latest ? latest->observedAt : std::nullopt;
    if (bootTime)
        evidence.push_back(
            textEvidence(boot->id, "Latest boot", secondsText(bootTime), observedAt));
    if (latest && latest->interactiveLogonProcessingTimeMs)
        evidence.push_back(textEvidence(boot->id, "Interactive sign-in processing",
                                        secondsText(latest->interactiveLogonProcessingTimeMs),
                                        observedAt));
    // Both counts are added even when they are 0, unlike in the summary, which leaves zero counts
    // out.
    evidence.push_back(numberEvidence(boot->id, "Slow boot samples", slowBoots));
    evidence.push_back(numberEvidence(boot->id, "Slow logon samples", slowLogons));
    d.evidence = std::move(evidence);
    return d;
}

} // namespace

pipeline::CorrelationRule slowBootLogonRule() {
    return {"rule.performance.slowBootLogon",
            "Repeated slow boot or logon",
            "Detects repeated or severe boot/logon delays without penalizing an isolated "
            "moderately slow startup.",
            {signals::bootLogonSignalId},
            evaluate};
}

} // namespace telvora::rules
