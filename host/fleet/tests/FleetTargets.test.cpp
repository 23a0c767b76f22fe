/*
 * Checks how target names are read, compared and refused, and where the limits lie. Several
 * expectations quote whole sentences, so a change of wording in the code must be made here as
 * well.
 */
#include "FleetTargets.h"

#include <gtest/gtest.h>

namespace telvora::host {
namespace {

// Seven lines give three names: comment-only and blank lines vanish, a trailing comment and "\r"
// are cut off, and the last line counts without a newline.
TEST(FleetTargets, ATargetsFileGivesOneNameALineWithoutBlanksOrComments) {
    EXPECT_EQ(
        readTargetLines("# the lab\n\nfleet-0001\n  fleet-0002  # second floor\r\n\t\n#x\nPC-3"),
        (std::vector<std::string>{"fleet-0001", "fleet-0002", "PC-3"}));
    EXPECT_TRUE(readTargetLines("").empty());
}

TEST(FleetTargets, NamesAreCheckedOnceEachWithoutRegardToCase) {
    FleetTargets targets;
    EXPECT_EQ(collectFleetTargets({"fleet-0001", " FLEET-0001", "localhost", ".", "127.0.0.1",
                                   "bad;name", "-ComputerName", "srv.corp.example", "fe80::1", ""},
                                  targets),
              std::nullopt);
    EXPECT_EQ(targets.names,
              (std::vector<std::string>{"fleet-0001", "localhost", "srv.corp.example", "fe80::1"}));
    EXPECT_EQ(targets.duplicates, 3u);
    ASSERT_EQ(targets.refused.size(), 2u);
    EXPECT_EQ(targets.refused[0].name, "bad;name");
    EXPECT_EQ(targets.refused[0].reason,
              "The computer name \"bad;name\" is not valid: it contains \";\", which no computer "
              "name holds.");
    EXPECT_EQ(targets.refused[1].reason, "The computer name \"-ComputerName\" is not valid: a "
                                         "computer name cannot begin with \"-\".");
}

TEST(FleetTargets, InvalidNamesAreRefusedWithTheirReason) {
    for (const char* name :
         {"two words", "a..b", ".lead", "semi;colon", "quote\"d", "pipe|d", "c:\\x", "tab\there"})
        EXPECT_TRUE(refuseComputerName(name).has_value()) << name;
    // The first part is one character over the limit of 63, while the whole name, at 72, is well
    // within 255.
    EXPECT_TRUE(refuseComputerName(std::string(64, 'a') + ".example").has_value());
    EXPECT_TRUE(refuseComputerName(std::string(256, 'a')).has_value());
    for (const char* name : {"PC-01", "pc_01", "10.0.0.7", "srv.corp.example", "ÉCOLE-PC", "."})
        EXPECT_EQ(refuseComputerName(name), std::nullopt) << name;
}

TEST(FleetTargets, LimitsOnTheNumberOfComputersAndOfScansAtOnce) {
    std::vector<std::string> many;
    for (int i = 0; i < 10001; ++i)
        many.push_back("pc-" + std::to_string(i));
    FleetTargets targets;
    EXPECT_EQ(collectFleetTargets(many, targets),
              "At most 10,000 computers can be scanned at once.");
    // Leaves 10,000 distinct names. "PC-0" then makes the list 10,001 long but repeats "pc-0",
    // showing that the limit counts distinct computers and not entries.
    many.pop_back();
    many.push_back("PC-0");
    FleetTargets exactly;
    EXPECT_EQ(collectFleetTargets(many, exactly), std::nullopt);
    EXPECT_EQ(exactly.names.size(), 10000u);

    FleetTargets none;
    // Blank entries are skipped without being refused, so this gives a different sentence from a
    // list that held only invalid names.
    EXPECT_EQ(collectFleetTargets({"", "  "}, none), "Name at least one computer to scan.");
    FleetTargets onlyBad;
    EXPECT_EQ(collectFleetTargets({"a b"}, onlyBad), "No valid computer name was given.");

    EXPECT_EQ(refuseParallelCount(1), std::nullopt);
    EXPECT_EQ(refuseParallelCount(32), std::nullopt);
    // 0 and 33 lie just outside the two ends accepted above.
    for (long long parallel : {0LL, 33LL, -4LL})
        EXPECT_EQ(refuseParallelCount(parallel),
                  "The number of scans at once must be between 1 and 32.");
}

} // namespace
} // namespace telvora::host
