/*
 * These tests feed small JSON signals to the field helpers and the signal readers and pin what
 * survives: values of the wrong type read as absent, and absent ones take a default or stay empty.
 * A model::Signal goes into a SignalSet, which each reader queries for its own signal and which
 * also stores the readings made from it. The expectations separate a missing signal, which gives
 * no reading, from a signal with unusable raw data, which still gives one.
 */
#include "signals/CbsRecentErrorsReader.h"
#include "signals/PantherAnalysisReader.h"
#include "signals/RawFields.h"
#include "signals/RecentChangesReader.h"
#include "signals/SystemDriveReader.h"
#include "signals/SystemEventsReader.h"
#include "signals/UpdateServiceReader.h"
#include "signals/WmiHealthReader.h"
#include "json/JsonParse.h"

#include <gtest/gtest.h>

namespace telvora::signals {
namespace {

// Status and name are the same for each signal, so tests can check that the header comes through.
// Empty `raw` leaves rawData as the model default.
model::Signal signal(std::string id, std::string_view raw) {
    model::Signal s;
    s.id = json::Value(std::move(id));
    s.status = json::Value("warning");
    s.name = json::Value("Signal name");
    if (!raw.empty()) s.rawData = json::parse(raw);
    return s;
}

TEST(RawFields, ReadOnlyTheCatalogType) {
    // Each member probes one near miss: a number as text, a true flag, a null, and 1e400, which is
    // beyond the range of a double and so reads as no number.
    json::Value raw = json::parse(
        R"({"n":2.5,"text":"8","flag":true,"one":1,"nul":null,"big":1e400,"list":[1,"a",null,"b"],"obj":{"x":1}})");
    EXPECT_EQ(numberAt(raw, "n"), 2.5);
    EXPECT_FALSE(numberAt(raw, "text"));
    EXPECT_FALSE(numberAt(raw, "flag"));
    EXPECT_FALSE(numberAt(raw, "nul"));
    EXPECT_FALSE(numberAt(raw, "big"));
    EXPECT_FALSE(numberAt(raw, "missing"));
    EXPECT_EQ(textAt(raw, "text"), "8");
    EXPECT_FALSE(textAt(raw, "n"));
    EXPECT_TRUE(isTrueAt(raw, "flag"));
    // The number 1 is not taken as true, nor null below as false, so "not true" and "false" remain
    // different answers.
    EXPECT_FALSE(isTrueAt(raw, "one"));
    EXPECT_FALSE(isFalseAt(raw, "nul"));
    // Entries that are not text are dropped rather than converted, so four entries leave two.
    EXPECT_EQ(textListAt(raw, "list"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(arrayAt(raw, "obj").empty());
    EXPECT_TRUE(objectAt(raw, "obj"));
    EXPECT_FALSE(objectAt(raw, "list"));
    // An array is not searched by index, even when the name looks like one.
    EXPECT_FALSE(numberAt(json::parse("[1]"), "0"));
}

TEST(SignalReaders, LookupDefaultsAndHeader) {
    // The first two signals share an id to show which one is used, and "[]" is valid JSON but not
    // the object a reader needs.
    std::vector<model::Signal> signals = {
        signal("storage.systemDrive.freeSpace", R"({"freeSpaceGb":"12","volumes":{"drive":"D:"}})"),
        signal("storage.systemDrive.freeSpace", R"({"freeSpaceGb":99})"),
        signal("wmi.health", "[]")};
    SignalSet set(signals, 0);
    auto drive = readSystemDrive(set);
    ASSERT_TRUE(drive);
    EXPECT_TRUE(drive->hasRawData);
    EXPECT_EQ(drive->status, "warning");
    // The drive letter is nested where a list belongs, so it is not picked up: the default stands
    // and volumes is empty.
    EXPECT_EQ(drive->drive, "C:");
    EXPECT_EQ(drive->freeSpaceGb, 0); // the first signal wins, and text is no number
    // An absent percentage stays empty, while the absent size above becomes 0.
    EXPECT_FALSE(drive->freeSpacePercent);
    EXPECT_TRUE(drive->volumes.empty());

    auto wmi = readWmiHealth(set);
    ASSERT_TRUE(wmi);
    EXPECT_FALSE(wmi->hasRawData);
    EXPECT_EQ(wmi->namespaceFailureCount, 0);
    // No signal with this reader's id is in the set, so there is no reading at all, unlike the WMI
    // one above.
    EXPECT_FALSE(readSystemEvents(set));
}

// Counts how often the reader below really runs, which its result alone could not show.
int signalCountReads = 0;
std::optional<int> countSignals(const SignalSet& set) {
    ++signalCountReads;
    return static_cast<int>(set.all().size());
}
// Has the same function type as countSignals but returns 0, so a store that told readers apart by
// type alone would hand back 2 here.
std::optional<int> readNothing(const SignalSet&) {
    return 0;
}

TEST(SignalSet, RulesThatReadTheSameSignalShareOneReading) {
    std::vector<model::Signal> signals = {signal("a", "{}"), signal("b", "{}")};
    SignalSet set(signals, 0);
    // The counter outlives a single run of the test, so it starts from zero here.
    signalCountReads = 0;
    EXPECT_EQ(set.remember(countSignals), 2);
    // Equal addresses prove that both calls return the one stored object, not equal copies.
    EXPECT_EQ(&set.remember(countSignals), &set.remember(countSignals));
    EXPECT_EQ(set.remember(readNothing), 0); // another reader of the same type reads its own
    EXPECT_EQ(signalCountReads, 1);
    SignalSet again(signals, 0);
    EXPECT_EQ(again.remember(countSignals), 2);
    EXPECT_EQ(signalCountReads, 2); // a new set reads anew
    // The rule holds for an absent signal too: this set holds only "a" and "b", yet both calls
    // give the same object.
    EXPECT_EQ(&readSystemEvents(set), &readSystemEvents(set));
}

TEST(SignalReaders, ListsKeepPositionsAndCleanValues) {
    std::vector<model::Signal> signals = {
        signal(
            "eventLog.system.recentCriticalErrors",
            R"({"errorEvents":[null,{"providerName":"Tcpip","id":"4199","message":5}],"days":null})"),
        signal(
            "servicing.cbs.recentErrors",
            R"({"errorCodes":[{"value":" A ","count":3.7},{"value":"B","count":0.5},{"value":"C","count":-2},
                                 {"value":"  "},{"value":4},{"value":"D","count":"3"}]})"),
        signal("upgrade.panther.analysis",
               R"({"phases":[{"value":" SafeOS "},{"value":""},"x",{"value":null}],
                                                "analyzedLogs":[{"path":"a.log","lastWriteTime":"nope"}]})"),
        signal("windowsUpdate.service.bits", R"({"exists":false,"mustExist":"true"})"),
        signal("windowsUpdate.serviceX", "{}"),
        signal(
            "system.recentChanges",
            R"({"changes":[{"kind":"windowsUpdate"},{"kind":"restart","observedAt":"2024-05-01T10:00:00Z","eventId":"12"}]})"),
    };
    // One set serves five readers, so each must pick out its own signal by id.
    SignalSet set(signals, 0);
    auto events = readSystemEvents(set);
    ASSERT_TRUE(events);
    EXPECT_EQ(events->days, 7);
    // The null entry is kept as an event without fields, so later events keep their list
    // positions.
    ASSERT_EQ(events->errorEvents.size(), 2u);
    EXPECT_FALSE(events->errorEvents[0].providerName);
    EXPECT_EQ(events->errorEvents[1].providerName, "Tcpip");
    EXPECT_FALSE(events->errorEvents[1].id);
    EXPECT_FALSE(events->errorEvents[1].message);

    auto cbs = readCbsRecentErrors(set);
    ASSERT_TRUE(cbs);
    // Six entries go in; the blank value and the numeric value are dropped, the rest are trimmed
    // and kept.
    ASSERT_EQ(cbs->errorCodes.size(), 4u);
    EXPECT_EQ(cbs->errorCodes[0].value, "A");
    // Fractions are cut off, so 3.7 gives 3 and 0.5 gives 0, whereas -2 and the text "3" both
    // count as 1.
    EXPECT_EQ(cbs->errorCodes[0].count, 3);
    EXPECT_EQ(cbs->errorCodes[1].count, 0);
    EXPECT_EQ(cbs->errorCodes[2].count, 1);
    EXPECT_EQ(cbs->errorCodes[3].value, "D");
    EXPECT_EQ(cbs->errorCodes[3].count, 1);

    auto panther = readPantherAnalysis(set);
    ASSERT_TRUE(panther);
    EXPECT_EQ(panther->phases, std::vector<std::string>{"SafeOS"});
    ASSERT_EQ(panther->analyzedLogs.size(), 1u);
    // The time is carried as written; the reader does not check that it is a date.
    EXPECT_EQ(panther->analyzedLogs[0].lastWriteTime, "nope");

    auto services = readUpdateServices(set);
    // The id must continue with a dot after "service", so "windowsUpdate.serviceX" is left out.
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0].id, "windowsUpdate.service.bits");
    EXPECT_EQ(services[0].name, "Signal name");
    EXPECT_EQ(services[0].exists, false);
    EXPECT_FALSE(services[0].mustExist);

    auto changes = readRecentChanges(set);
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->observationWindowDays, 14);
    // The first change has no observedAt and is dropped; the second stays although its text event
    // id is discarded.
    ASSERT_EQ(changes->changes.size(), 1u);
    EXPECT_EQ(changes->changes[0].kind, "restart");
    EXPECT_FALSE(changes->changes[0].eventId);
}

} // namespace
} // namespace telvora::signals
