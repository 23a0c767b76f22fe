/*
 * Checks that the newest and oldest times of a diagnosis come only from evidence whose text parses
 * as a date, and that the result is empty when none does. The tests fill a Diagnosis through the
 * item helper and take expected instants from parseIsoDateTime, so texts are never compared.
 */
#include "text/EvidenceTimes.h"

#include "text/IsoDate.h"

#include <gtest/gtest.h>

namespace telvora::text {
namespace {

model::EvidenceItem item(std::optional<std::string> observedAt) {
    model::EvidenceItem e;
    e.signalId = "signal.test";
    e.label = "Fact";
    e.observedAt = std::move(observedAt);
    return e;
}

TEST(EvidenceTimes, NewestAndOldestCompareInstantsNotTexts) {
    model::Diagnosis d;
    // The missing, unparsable and empty times are skipped without ending the search, and the
    // date-only item counts as midnight UTC.
    d.evidence = {
        item("2024-05-01T10:00:00+02:00"), item(std::nullopt), item("not a date"), item(""),
        item("2024-05-01T09:00:00Z"),      item("2024-04-30")};
    // 09:00Z is later than 10:00+02:00 (08:00Z), though its text sorts first.
    EXPECT_EQ(newestEvidenceTime(d), parseIsoDateTime("2024-05-01T09:00:00Z"));
    EXPECT_EQ(oldestEvidenceTime(d), parseIsoDateTime("2024-04-30T00:00:00Z"));
}

TEST(EvidenceTimes, NothingWithoutADatedItem) {
    model::Diagnosis d;
    EXPECT_FALSE(newestEvidenceTime(d));
    d.evidence = {item(" "), item("yesterday"), item(std::nullopt)};
    EXPECT_FALSE(newestEvidenceTime(d));
    EXPECT_FALSE(oldestEvidenceTime(d));
}

} // namespace
} // namespace telvora::text
