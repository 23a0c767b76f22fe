/*
 * Checks how expandBulkLists grows lists inside a machine model according to the rules stored
 * under its "bulk" key. The tests build a small model, expand it in place and read the lists back,
 * using relativeAgeDays to turn texts such as "@-5d" into ages that can be compared. They cover
 * where the copies fall in time, how copies are numbered, that a second expansion adds nothing,
 * and which rules end in a SimFailure. Most of them start from the same two-event, two-application
 * model, so the expected ages and counts follow from its four entries.
 */
#include "machine/BulkLists.h"
#include "machine/SimFailure.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using telvora::sim::expandBulkLists;
using telvora::sim::Json;
using telvora::sim::relativeAgeDays;
using telvora::sim::SimFailure;

namespace {

// The ages here are what the assertions count on: events 1 and 5 days old, one application seen
// from 3 to 2 days ago, and one whose two times coincide at 6 days. Changing one means reworking
// the bounds in the tests.
Json machineWithLog(const Json& rules) {
    Json model = Json::parse(R"({
        "eventLog": { "errorEvents": [
            { "id": 7011, "timeCreated": "@-1d", "message": "A" },
            { "id": 10010, "timeCreated": "@-5d", "message": "B" }
        ] },
        "reliability": { "applications": [
            { "applicationName": "app.exe", "firstObservedAt": "@-3d", "latestObservedAt": "@-2d" },
            { "applicationName": "old.exe", "firstObservedAt": "@-6d", "latestObservedAt": "@-6d" }
        ] }
    })");
    // The rules go in as they are, even when malformed, so that a refusal comes from
    // expandBulkLists and not from this helper.
    model["bulk"] = rules;
    return model;
}

} // namespace

TEST(BulkLists, CopiesSpreadOverTheWindowAndKeepTheirOwnOrder) {
    Json model = machineWithLog(Json::parse(R"([
        { "list": "/eventLog/errorEvents", "count": 500, "withinDays": 6 },
        { "list": "/reliability/applications", "count": 40 }
    ])"));
    expandBulkLists(model);

    // A count is the size of the whole list, originals included: 500 means the 2 events plus 498
    // copies. The originals stay first with their times untouched.
    const Json& events = model["eventLog"]["errorEvents"];
    ASSERT_EQ(events.size(), 500u);
    EXPECT_EQ(events[0]["timeCreated"], "@-1d");
    EXPECT_EQ(events[1]["timeCreated"], "@-5d");
    std::set<std::string> instants;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Copies take the originals in turn and change nothing but their times.
        EXPECT_EQ(events[i]["id"], i % 2 == 0 ? 7011 : 10010) << i;
        const double age = relativeAgeDays(events[i]["timeCreated"]);
        const double originalAge = i % 2 == 0 ? 1 : 5;
        // A copy is never younger than its original nor older than the 6-day window: copies of
        // event 7011 lie between 1 and 6 days, those of 10010 between 5 and 6.
        EXPECT_GE(age, originalAge) << i;
        EXPECT_LE(age, 6) << i;
        instants.insert(events[i]["timeCreated"].get<std::string>());
    }
    // Some coincidences are tolerated, since only more than 400 of the 500 time texts must differ.
    EXPECT_GT(instants.size(), 400u) << "copies pile onto the same instants";

    // Without withinDays the list's own oldest time bounds the copies; an entry with two times
    // moves as a whole, so it never ends before it began.
    std::set<std::string> firstTimes;
    const Json& applications = model["reliability"]["applications"];
    ASSERT_EQ(applications.size(), 40u);
    for (const auto& application : applications) {
        const double first = relativeAgeDays(application["firstObservedAt"]);
        const double latest = relativeAgeDays(application["latestObservedAt"]);
        EXPECT_LE(first, 6);
        if (application["applicationName"] == "app.exe") {
            // The original spans 3 to 2 days ago, so each copy must keep a gap of one day. The
            // tolerance absorbs rounding from working in fractions of a day.
            EXPECT_NEAR(first - latest, 1, 1e-9);
            firstTimes.insert(application["firstObservedAt"].get<std::string>());
        }
    }
    // Two originals taken in turn over 40 entries give 20 of app.exe, and all 20 must start at
    // different times.
    EXPECT_EQ(firstTimes.size(), 20u);
}

TEST(BulkLists, ExpandingAgainChangesNothing) {
    Json model = machineWithLog(Json::parse(R"([
        { "list": "/eventLog/errorEvents", "count": 50 },
        { "list": "/reliability/applications", "count": 1 }
    ])"));
    expandBulkLists(model);
    const Json once = model;
    expandBulkLists(model);
    EXPECT_EQ(model, once);
    // A count below the current size does not trim: asking for 1 leaves both applications in
    // place.
    EXPECT_EQ(model["reliability"]["applications"].size(), 2u);
}

// "numbered" maps a pointer inside an entry to the separator written before the copy's number.
// Rows that are arrays are addressed by position ("/0"), objects by key ("/deviceName").
TEST(BulkLists, NumberedCopiesStayDistinct) {
    Json model = Json::parse(R"({
        "services": { "extra": [
            ["ContosoAgent", "Contoso Agent", "Auto"],
            ["FabrikamBridge", "Fabrikam Bridge", "Manual"]
        ] },
        "devices": { "extra": [ { "deviceName": "Contoso Sensor", "version": "2.4" } ] }
    })");
    model["bulk"] = Json::parse(R"([
        { "list": "/services/extra", "count": 7, "numbered": { "/0": "_", "/1": " " } },
        { "list": "/devices/extra", "count": 3, "numbered": { "/deviceName": " #" } }
    ])");
    expandBulkLists(model);

    std::vector<std::string> names;
    std::set<std::string> shortNames;
    for (const auto& row : model["services"]["extra"]) {
        names.push_back(row[1].get<std::string>());
        shortNames.insert(row[0].get<std::string>());
        // Searching backwards from position 0 makes this a prefix test. The third column is not
        // numbered, so it must still match the original the row was copied from.
        EXPECT_EQ(row[2], row[1].get<std::string>().rfind("Contoso", 0) == 0 ? "Auto" : "Manual");
    }
    // Seven rows from two originals: numbering runs per original and starts at 2 on the first
    // copy, so Contoso reaches 4 while Fabrikam stops at 3.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Contoso Agent", "Fabrikam Bridge", "Contoso Agent 2", "Fabrikam Bridge 2",
                         "Contoso Agent 3", "Fabrikam Bridge 3", "Contoso Agent 4"}));
    EXPECT_EQ(shortNames.size(), 7u);
    EXPECT_EQ(shortNames.count("FabrikamBridge_3"), 1u);
    // With a single original, the entry at index 2 is its second copy and so carries number 3.
    EXPECT_EQ(model["devices"]["extra"][2]["deviceName"], "Contoso Sensor #3");
    EXPECT_EQ(model["devices"]["extra"][2]["version"], "2.4");

    // Numbering is part of the copies: expanding the grown list again changes nothing.
    const Json once = model;
    expandBulkLists(model);
    EXPECT_EQ(model, once);
}

TEST(BulkLists, RulesThatCannotApplyAreRefused) {
    // Each rule fails for a reason of its own, such as a list that is absent or no array, a
    // pointer without its leading slash, a count that is missing, negative, textual or huge, or a
    // numbered field that is absent or not text.
    for (const char* rule : {
             R"({ "list": "/eventLog/missing", "count": 10 })",
             R"({ "list": "/eventLog", "count": 10 })",
             R"({ "list": "eventLog/errorEvents", "count": 10 })",
             R"({ "list": "", "count": 10 })",
             R"({ "list": "/eventLog/errorEvents" })",
             R"({ "list": "/eventLog/errorEvents", "count": -1 })",
             R"({ "list": "/eventLog/errorEvents", "count": "many" })",
             R"({ "list": "/eventLog/errorEvents", "count": 100000000 })",
             R"({ "list": "/eventLog/errorEvents", "count": 10, "withinDays": 0 })",
             R"("/eventLog/errorEvents")",
             R"({ "list": "/eventLog/errorEvents", "count": 10, "numbered": ["/message"] })",
             R"({ "list": "/eventLog/errorEvents", "count": 10, "numbered": { "/message": 2 } })",
             R"({ "list": "/eventLog/errorEvents", "count": 10, "numbered": { "message": " " } })",
             R"({ "list": "/eventLog/errorEvents", "count": 10, "numbered": { "/id": " " } })",
             R"({ "list": "/eventLog/errorEvents", "count": 10, "numbered": { "/nothing": " " } })",
         }) {
        SCOPED_TRACE(rule);
        // A fresh model for each rule keeps one refusal from affecting the next.
        Json model = machineWithLog(Json::array({Json::parse(rule)}));
        EXPECT_THROW(expandBulkLists(model), SimFailure);
    }
    // Here the container is wrong and not a rule in it: "bulk" holds an object where the other
    // tests give an array.
    Json notAList = machineWithLog(Json::object());
    EXPECT_THROW(expandBulkLists(notAList), SimFailure);
}
