/*
 * Pins down how findings turn into health scores by domain. Each domain starts at 100 and loses a
 * weight per active finding, which depends on severity and tags. The helpers build minimal signals
 * and diagnoses, because a domain exists only if some signal has it as source. The tests then
 * cover weights, the choice of domain, the lower bound, and the order and number of domains.
 */
#include "report/DomainHealth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace telvora::report {
namespace {

model::Signal signal(std::string id, std::string source) {
    model::Signal s;
    s.id = json::Value(std::move(id));
    s.source = json::Value(std::move(source));
    s.status = json::Value("ok");
    return s;
}

// The defaults describe an active finding without tags; an empty tag list leaves the optional
// field unset.
model::Diagnosis finding(std::string severity, std::optional<std::string> category,
                         std::vector<std::string> tags = {}, std::string status = "problem") {
    model::Diagnosis d;
    d.id = "diagnosis.test";
    d.status = std::move(status);
    d.severity = std::move(severity);
    d.category = std::move(category);
    if (!tags.empty()) d.tags = std::move(tags);
    return d;
}

// Offers three real domains, plus a signal with source "unknown" that must not become one.
model::AnalysisResult scanWithDomains(std::vector<model::Diagnosis> ungrouped) {
    model::AnalysisResult scan;
    scan.signals = {signal("storage.systemDrive", "storage"), signal("network.adapter", "network"),
                    signal("devices.problem", "devices"), signal("other.thing", "unknown")};
    scan.ungroupedDiagnoses = std::move(ungrouped);
    return scan;
}

// A missing domain fails the test and yields -1, which no expected score equals.
double scoreOf(const std::vector<DomainHealth>& domains, std::string_view source) {
    for (const auto& d : domains)
        if (d.source == source) return d.score;
    ADD_FAILURE() << "no domain " << source;
    return -1;
}

struct WeightCase {
    model::Diagnosis finding;
    double weight;
};

TEST(DomainHealth, WeightsBySeverityAndTags) {
    // "recovered" and "superseded" bring the weight down to 3 whatever the severity. "historical"
    // keeps 40 %, so high goes from 25 to 10. With both "historical" and "recovered", the 3 wins
    // over the 14 that 40 % of 35 would give.
    const WeightCase cases[] = {
        {finding("critical", "storage"), 35},
        {finding("high", "storage"), 25},
        {finding("medium", "storage"), 15},
        {finding("low", "storage"), 8},
        {finding("info", "storage"), 0},
        {finding("high", "storage", {"recovered"}), 3},
        {finding("low", "storage", {"superseded"}), 3},
        {finding("high", "storage", {"historical"}), 10},
        // 40 % of 8 is 3.2; of 0 it is raised to 1.
        {finding("low", "storage", {"historical"}), 3},
        {finding("info", "storage", {"historical"}), 1},
        {finding("critical", "storage", {"historical", "recovered"}), 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domainWeight(c.finding), c.weight)
            << c.finding.severity << " " << (c.finding.tags ? c.finding.tags->size() : 0);
}

TEST(DomainHealth, RecoveredAndHistoricalFindingsLowerTheirDomainLess) {
    auto domains = domainHealth(scanWithDomains(
        {finding("high", "storage", {"recovered"}), finding("high", "network", {"historical"})}));
    EXPECT_EQ(scoreOf(domains, "storage"), 97);
    EXPECT_EQ(scoreOf(domains, "network"), 90);
    EXPECT_EQ(scoreOf(domains, "devices"), 100);
}

TEST(DomainHealth, FindingWithoutCategoryLowersTheDomainsOfItsSignalsOnly) {
    model::Problem problem;
    problem.rootCause = finding("high", std::nullopt);
    // The repeated id must be charged once: 100 - 25 is 75, not 50. The id that matches no signal
    // is ignored.
    problem.rootCause.relatedSignalIds = {"storage.systemDrive", "storage.systemDrive", "missing"};
    auto scan = scanWithDomains({});
    scan.problems = {problem};
    const auto domains = domainHealth(scan);
    EXPECT_EQ(scoreOf(domains, "storage"), 75);
    EXPECT_EQ(scoreOf(domains, "network"), 100);
    EXPECT_EQ(scoreOf(domains, "devices"), 100);
}

TEST(DomainHealth, CategoryMappingAndInactiveFindings) {
    auto other = finding("medium", "other");
    other.relatedSignalIds = {"network.adapter"};
    // Drivers and hardware both fall on devices, 100 - 35 - 35 = 30. The category "other" names no
    // domain, so its related signal sends it to network, 100 - 15 = 85. The resolved finding costs
    // storage nothing.
    const auto domains = domainHealth(scanWithDomains({
        finding("critical", "drivers"), finding("critical", "hardware"), other,
        finding("critical", "storage", {}, "resolved"),
        finding("critical", "security"), // no security signal: counts nowhere
    }));
    ASSERT_EQ(domains.size(), 3u); // "unknown" is not a domain
    // Weakest domain first, so the positions are part of the expectation.
    EXPECT_EQ(domains[0].source, "devices");
    EXPECT_EQ(domains[0].score, 30);
    EXPECT_EQ(domains[0].state, "critical");
    EXPECT_EQ(domains[1].source, "network");
    EXPECT_EQ(domains[1].score, 85);
    EXPECT_EQ(domains[1].state, "warning");
    EXPECT_EQ(domains[2].source, "storage");
    EXPECT_EQ(domains[2].state, "healthy");
}

TEST(DomainHealth, ScoresStayAtZeroOrMoreAndTheWeakestEightAreShownInOrder) {
    model::AnalysisResult scan;
    // Ten sources, two more than are shown.
    for (const char* source : {"wmi", "Apps", "apps", "b", "c", "d", "e", "f", "g", "h"})
        scan.signals.push_back(signal(std::string(source) + ".x", source));
    // Four times 35 is 140, which would put the score at -40 without the lower bound.
    for (int i = 0; i < 4; ++i)
        scan.ungroupedDiagnoses.push_back(finding("critical", "wmi"));
    // Puts h at 92, ahead of the eight sources that stay at 100.
    scan.ungroupedDiagnoses.push_back(finding("low", "h"));
    const auto domains = domainHealth(scan);
    ASSERT_EQ(domains.size(), 8u);
    EXPECT_EQ(domains[0].source, "wmi");
    EXPECT_EQ(domains[0].score, 0);
    EXPECT_EQ(domains[1].source, "h");
    // Equal scores in collated order: lower case before upper case only as a last resort.
    EXPECT_EQ(domains[2].source, "apps");
    EXPECT_EQ(domains[3].source, "Apps");
    // The last place goes to e, so f and g are the ones cut.
    EXPECT_EQ(domains[7].source, "e");
}

TEST(DomainHealth, NoSignalsNoDomains) {
    model::AnalysisResult scan;
    // A finding alone does not create a domain; a signal has to exist for it.
    scan.ungroupedDiagnoses = {finding("critical", "storage")};
    EXPECT_TRUE(domainHealth(scan).empty());
}

} // namespace
} // namespace telvora::report
