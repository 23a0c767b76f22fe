/*
 * Reports Defender as needing attention when it is off, when real-time protection is off, or when
 * its signatures are at least seven days old. The first two conditions are treated alike and
 * outweigh the third, raising severity and confidence and adding a remediation. Without the signal
 * or its raw data there is no diagnosis.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/DefenderReader.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto defender = signals::readDefender(signals);
    if (!defender || !defender->hasRawData) return std::nullopt;
    // Only an explicit false counts as off; an unreported state is not taken for a disabled one.
    bool off = defender->enabled == std::optional<bool>(false);
    bool realTimeOff = defender->realTimeProtectionEnabled == std::optional<bool>(false);
    bool stale = defender->antivirusSignatureAgeDays >= 7;
    if (!off && !realTimeOff && !stale) return std::nullopt;
    bool down = off || realTimeOff;

    model::Diagnosis d;
    d.id = "diagnosis.security.defenderProtectionIssue";
    d.title = "Microsoft Defender protection needs attention";
    d.status = "problem";
    d.severity = down ? "high" : "medium";
    d.confidence = down ? 90 : 80;
    d.summary = "Microsoft Defender is disabled, real-time protection is off, or signatures are "
                "outdated.";
    d.probableCause = "Security settings may have been changed, another security product may be "
                      "installed, or updates may be failing.";
    d.userImpact = "The PC may be less protected against malware and suspicious activity.";
    d.recommendedAction = "Review Defender status and re-enable protection or update signatures.";
    d.estimatedFixTime = "3–8 minutes";
    // Old signatures alone, say 9 days with protection on, give "medium" at 80 and no remediation
    // id.
    if (down) d.remediationId = "security.enableDefenderProtection";
    d.relatedSignalIds = {defender->id};
    return d;
}

} // namespace

pipeline::CorrelationRule defenderProtectionRule() {
    return {"rule.security.defenderProtection",
            "Defender protection issue",
            "Detects basic Microsoft Defender protection issues.",
            {signals::defenderSignalId},
            evaluate};
}

} // namespace telvora::rules
