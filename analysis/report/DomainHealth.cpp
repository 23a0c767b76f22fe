/*
 * Scores each signal source of a scan by subtracting the weights of its active findings from 100.
 * The list of domains is built from the signals first, and findings then add penalties only to
 * domains already in it. A finding is charged to the domain of its category or, failing that, to
 * the sources of its related signals. The results are sorted weakest first and cut to the display
 * limit.
 */
#include "report/DomainHealth.h"

#include "text/Collation.h"
#include "text/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace telvora::report {
namespace {

constexpr std::size_t kShownDomains = 8;

// Signals without a text source stand for "unknown".
std::string_view signalSource(const model::Signal& signal) {
    return signal.source && signal.source->isString() ? std::string_view(signal.source->asString())
                                                      : std::string_view("unknown");
}

bool hasTag(const model::Diagnosis& finding, std::string_view tag) {
    if (!finding.tags) return false;
    return std::find(finding.tags->begin(), finding.tags->end(), tag) != finding.tags->end();
}

// A severity outside these four weighs nothing.
double severityWeight(std::string_view severity) {
    if (severity == "critical") return 35;
    if (severity == "high") return 25;
    if (severity == "medium") return 15;
    if (severity == "low") return 8;
    return 0;
}

// The domain a category names, or nothing for "other" and for findings without a category.
std::optional<std::string_view> categoryDomain(const model::Diagnosis& finding) {
    if (!finding.category || finding.category->empty()) return std::nullopt;
    const std::string_view category = *finding.category;
    if (category == "drivers" || category == "hardware") return std::string_view("devices");
    if (category == "other") return std::nullopt;
    return category;
}

struct Domain {
    std::string source;
    double penalty = 0;
};

// The pointer refers to an element of the vector and is valid only until the vector grows.
// domainHealth finishes adding domains before it applies any finding.
Domain* findDomain(std::vector<Domain>& domains, std::string_view source) {
    for (auto& domain : domains)
        if (domain.source == source) return &domain;
    return nullptr;
}

void applyFinding(const model::Diagnosis& finding, const model::AnalysisResult& scan,
                  std::vector<Domain>& domains) {
    // Other statuses cost nothing.
    if (finding.status != "problem" && finding.status != "attention") return;
    const double weight = domainWeight(finding);
    if (const auto domain = categoryDomain(finding)) {
        // The category settles the matter even when the scan has no such domain: the finding is
        // then dropped and its related signals are not consulted.
        if (Domain* target = findDomain(domains, *domain)) target->penalty += weight;
        return;
    }
    // Each domain counts the finding once, however many of its signals are related.
    std::vector<Domain*> touched;
    for (const auto& signalId : finding.relatedSignalIds)
        for (const auto& signal : scan.signals) {
            if (signal.idText() != signalId || !signal.id || !signal.id->isString()) continue;
            // A signal with source "unknown" finds no target, because that source never becomes a
            // domain.
            Domain* target = findDomain(domains, signalSource(signal));
            if (target && std::find(touched.begin(), touched.end(), target) == touched.end())
                touched.push_back(target);
        }
    for (Domain* target : touched)
        target->penalty += weight;
}

} // namespace

double domainWeight(const model::Diagnosis& finding) {
    const double weight = severityWeight(finding.severity);
    // Checked before "historical", so a finding with both kinds of tag is capped at 3: critical
    // falls from 35 to 3.
    if (hasTag(finding, "superseded") || hasTag(finding, "recovered")) return std::min(weight, 3.0);
    // Keeps 40 percent, rounded, but at least 1: high gives 25 * 40 / 100 = 10, and low gives 3.2,
    // rounded to 3.
    if (hasTag(finding, "historical")) return std::max(1.0, text::roundHalfUp(weight * 40 / 100));
    return weight;
}

std::vector<DomainHealth> domainHealth(const model::AnalysisResult& scan) {
    std::vector<Domain> domains;
    for (const auto& signal : scan.signals) {
        const std::string_view source = signalSource(signal);
        if (source != "unknown" && !findDomain(domains, source))
            domains.push_back({std::string(source), 0});
    }
    if (domains.empty()) return {};

    // Only the root cause of a problem is charged.
    for (const auto& problem : scan.problems)
        applyFinding(problem.rootCause, scan, domains);
    for (const auto& diagnosis : scan.ungroupedDiagnoses)
        applyFinding(diagnosis, scan, domains);

    std::vector<DomainHealth> out;
    out.reserve(domains.size());
    for (const auto& domain : domains) {
        // One high and one medium finding leave 100 - 40 = 60, a warning; penalties above 100 stop
        // at 0. A score of exactly 55 is a warning and exactly 90 is healthy.
        const double score = std::clamp(100 - domain.penalty, 0.0, 100.0);
        const std::string_view state =
            score < 55 ? "critical" : (score < 90 ? "warning" : "healthy");
        out.push_back({domain.source, score, state});
    }
    std::stable_sort(out.begin(), out.end(), [](const DomainHealth& a, const DomainHealth& b) {
        if (a.score != b.score) return a.score < b.score;
        return text::collatedLess(a.source, b.source);
    });
    // Cutting after the sort drops the healthiest domains.
    if (out.size() > kShownDomains) out.resize(kShownDomains);
    return out;
}

} // namespace telvora::report
