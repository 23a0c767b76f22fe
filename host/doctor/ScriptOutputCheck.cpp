/*
 * Judges one finished script run: first the exit code, then that standard output is a single JSON
 * document, then the document's content according to the kind of script. The checks do not stop at
 * the first fault; they add sentences to a shared Problems collector and go on as far as the data
 * allows. Limitations the script reported are gathered separately, because they do not count as
 * faults. Any problem makes the outcome Failed, limitations alone make it Limited, and neither
 * makes it Completed.
 */
#include "ScriptOutputCheck.h"

#include "ContractCatalog.h"
#include "RawDataTypes.h"

#include "../platform/Utf8Text.h"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

namespace telvora::doctor {
namespace {

using host::decodeUtf8Lossy;
using host::trimWhiteSpace;

// Counted per script run, since checkScriptOutput makes a new collector each time. It keeps a
// document with one fault repeated over many fields or entries from flooding the report.
constexpr std::size_t problemLimit = 20;

// Problems in the order found, each once, at most problemLimit.
class Problems {
public:
    // Duplicates are found by their full text. Several checks count on this: each field below a
    // missing group reports the same group, and a list with 500 bad entries yields one line. The
    // size is tested first, so once 20 lines are held the 21st is dropped. The insert copies the
    // text, which leaves the original free to be moved into the list.
    void add(std::string problem) {
        if (list_.size() < problemLimit && seen_.insert(problem).second)
            list_.push_back(std::move(problem));
    }
    bool empty() const { return list_.empty(); }
    // Moves the lines out, so empty() has to be asked before this call.
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::vector<std::string> list_;
    std::set<std::string> seen_;
};

// A piece of a script's text short enough for one line.
std::string excerpt(std::string_view text) {
    // Cuts at the first line break before trimming, so text that starts with a line break gives an
    // empty excerpt; firstNonBlankLine avoids that by passing in a line that has content.
    std::string line = trimWhiteSpace(text.substr(0, text.find('\n')));
    // Sizes are in bytes: a line of 100 becomes its first 77 plus three dots, 80 in all, while a
    // line of exactly 80 stays whole.
    if (line.size() > 80) line = line.substr(0, 77) + "...";
    return line;
}

// An empty result means that no line had content, and callers read it as "nothing was written".
std::string firstNonBlankLine(std::string_view text) {
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);)
        if (!trimWhiteSpace(line).empty()) return excerpt(line);
    return {};
}

// Only an object or a list counts as a document, so a bare value such as 42 is reported as text
// before the JSON document.
bool isJsonStart(char c) {
    return c == '{' || c == '[';
}

// Exactly one JSON document, nothing before or after it but white space.
std::optional<Json> parseSingleDocument(std::string_view output, Problems& problems) {
    // Tested on the raw bytes, before the start character is looked at; otherwise the mark would
    // be taken for stray text and the message would hide the real cause.
    if (output.substr(0, 3) == "\xEF\xBB\xBF") {
        problems.add("Standard output begins with a byte order mark.");
        return std::nullopt;
    }
    const std::string text = trimWhiteSpace(output);
    if (text.empty()) {
        problems.add("It printed nothing on standard output.");
        return std::nullopt;
    }
    if (!isJsonStart(text.front())) {
        problems.add("Standard output has text before the JSON document: \"" + excerpt(text) +
                     "\".");
        return std::nullopt;
    }
    // Reading from a stream stops after the first complete value and leaves the rest unread.
    // Json::parse on the whole string would instead fail on trailing text, and the more exact
    // messages below would be lost.
    std::istringstream stream(text);
    Json document;
    try {
        stream >> document;
    } catch (const Json::exception& error) {
        // The parser's words without its "[json.exception...]" tag.
        std::string message = error.what();
        if (const auto tag = message.find("] "); tag != std::string::npos)
            message.erase(0, tag + 2);
        problems.add("Standard output is not valid JSON: " + message);
        return std::nullopt;
    }
    // Takes what the parser left in the stream. For {"a":1} {"b":2} that is the second object,
    // which starts like JSON and is reported as a second document; for {"a":1} done it is reported
    // as text after the document.
    std::string rest((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    rest = trimWhiteSpace(rest);
    if (!rest.empty()) {
        problems.add(isJsonStart(rest.front())
                         ? "Standard output holds more than one JSON document."
                         : "Standard output has text after the JSON document: \"" + excerpt(rest) +
                               "\".");
        return std::nullopt;
    }
    return document;
}

// Null means the member is absent or is not a string, JSON null included, so callers handle all of
// these in one test. The pointer refers into the object and holds only as long as the document
// lives and that member is not changed.
const std::string* textMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? &found->get_ref<const std::string&>()
                                                       : nullptr;
}

// An absent member, a wrong type and a malformed time all give the same sentence; owner is its
// subject, a signal id or a phrase such as "A limitation".
void requireIsoTime(const Json& object, const char* key, const std::string& owner,
                    Problems& problems) {
    const std::string* text = textMember(object, key);
    if (text == nullptr || !isIsoDateTime(*text))
        problems.add(owner + " has no ISO date-time " + key + ".");
}

// For a bad time the type word would only say "text, expected an ISO date-time text", so the
// string itself is quoted, as in "yesterday". Other mismatches name the type found.
std::string describeMismatch(const Json& value, FieldType type) {
    if (type == FieldType::Time && value.is_string())
        return "\"" + excerpt(value.get<std::string>()) + "\"";
    return std::string(describeValue(value));
}

// One catalog field path below rawData, in every list entry it names: present with its type,
// except inside list entries, where only the type of what is there is checked.
void checkRawDataField(const std::string& signalId, const Json& rawData, const std::string& path,
                       Problems& problems) {
    // All objects that the path walked so far leads to. It starts with rawData alone and fans out
    // at each list: for "interfaces[].ipv4Addresses[].prefixLength" with two interfaces of three
    // addresses each, it holds 1, then 2, then 6 objects.
    std::vector<const Json*> containers{&rawData};
    std::string walked = "rawData";
    bool inList = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        // For "interfaces[].dhcp" the first dot is at 12, so the segment is "interfaces[]", cut to
        // "interfaces" for the lookup. On the last segment dot is npos, and substr runs to the end
        // of the path.
        std::string segment = path.substr(start, dot == std::string::npos ? dot : dot - start);
        const bool list = segment.size() > 2 && segment.ends_with("[]");
        if (list) segment.resize(segment.size() - 2);
        walked += "." + segment;
        if (dot == std::string::npos) {
            // A path without a type in the table is still checked for presence.
            const auto type = rawDataFieldType(path);
            for (const Json* container : containers) {
                const auto found = container->find(segment);
                // Entries of a list name only what they know: a hang has no faulting module.
                if (found == container->end()) {
                    if (!inList) problems.add(signalId + ": " + walked + " is missing.");
                } else if (type && !hasFieldType(*found, *type)) {
                    problems.add(signalId + ": " + walked + " is " +
                                 describeMismatch(*found, *type) + ", expected " +
                                 std::string(describeFieldType(*type)) + ".");
                }
            }
            return;
        }
        std::vector<const Json*> next;
        for (const Json* container : containers) {
            const auto found = container->find(segment);
            // A named group or list reports its own absence or type; only unnamed groups here.
            if (found == container->end()) {
                // For "firmware.biosVersion" the prefix "firmware" has no type of its own, so its
                // absence is reported here. Every other field below firmware adds the same
                // sentence, which Problems keeps once.
                if (!inList && !rawDataFieldType(path.substr(0, dot)))
                    problems.add(signalId + ": " + walked + " is missing.");
                continue;
            }
            // Only objects can be walked further; a null group therefore ends the walk for this
            // container without a problem.
            if (!list) {
                if (found->is_object()) next.push_back(&*found);
                continue;
            }
            // Silent here, because the list's own path, such as "interfaces", reports a wrong
            // type.
            if (!found->is_array()) continue;
            for (const Json& entry : *found) {
                // Reached only when the path goes on below the entries, so each entry has to be an
                // object to hold the next member.
                if (entry.is_object())
                    next.push_back(&entry);
                else
                    problems.add(signalId + ": " + walked + " has an entry that is not an object.");
            }
        }
        // Added after the messages above, so that they name the list itself, and later ones read
        // "rawData.interfaces[].dhcp".
        if (list) walked += "[]";
        // Stays true once set: whatever lies deeper than a list entry is optional too.
        inList = inList || list;
        // May be empty, for example after an empty list. The remaining segments then find nothing
        // to check, so an empty list passes.
        containers = std::move(next);
        start = dot + 1;
    }
}

constexpr std::array<std::string_view, 4> statuses{"ok", "warning", "critical", "unknown"};

// The Signal record; its rawData against the catalog when the fact was established.
void checkSignal(const Json& signal, const CatalogSignal& catalog, Problems& problems) {
    // Messages use the catalog's id, which the callers have already matched with the signal's own.
    const std::string& id = catalog.id;
    const std::string* source = textMember(signal, "source");
    if (source == nullptr || *source != catalog.source)
        problems.add(id + ": source is not \"" + catalog.source + "\".");
    const std::string* name = textMember(signal, "name");
    if (name == nullptr || name->empty()) problems.add(id + ": it has no name.");
    const std::string* status = textMember(signal, "status");
    if (status == nullptr ||
        std::find(statuses.begin(), statuses.end(), *status) == statuses.end()) {
        // Stops here because the status decides whether rawData is needed at all.
        problems.add(id + ": status is not ok, warning, critical or unknown.");
        return;
    }
    if (textMember(signal, "description") == nullptr) problems.add(id + ": it has no description.");
    requireIsoTime(signal, "collectedAt", id, problems);
    // An unknown status means the fact was not established, so rawData is not looked at; source,
    // name, description and time were still required above.
    if (*status == "unknown") return;
    const auto rawData = signal.find("rawData");
    if (rawData == signal.end() || !rawData->is_object()) {
        problems.add(id + ": rawData is not an object although the status is " + *status + ".");
        return;
    }
    for (const auto& field : catalog.rawDataFields)
        checkRawDataField(id, *rawData, field, problems);
}

void checkLimitations(const Json& document, const std::string& collector, Json& limitations,
                      Problems& problems) {
    const auto list = document.find("limitations");
    if (list == document.end() || !list->is_array()) {
        problems.add("The document has no limitations list.");
        return;
    }
    for (const Json& limitation : *list) {
        if (!limitation.is_object()) {
            problems.add("A limitation is not an object.");
            continue;
        }
        // Copied before its members are checked, so a limitation with faults still shows up in the
        // record beside the problems about it.
        limitations.push_back(limitation);
        const std::string* owner = textMember(limitation, "collector");
        if (owner == nullptr || *owner != collector)
            problems.add("A limitation does not name the " + collector + " collector.");
        const std::string* category = textMember(limitation, "category");
        if (category == nullptr || !isDocumentedLimitationCategory(*category))
            problems.add("A limitation has the undocumented category \"" +
                         (category ? *category : std::string("(none)")) + "\".");
        if (textMember(limitation, "message") == nullptr)
            problems.add("A limitation has no message.");
        requireIsoTime(limitation, "observedAt", "A limitation", problems);
    }
}

void checkCollectorResult(const std::string& collector, const Json& document, Json& limitations,
                          Problems& problems) {
    const std::string* named = textMember(document, "collector");
    if (named == nullptr || *named != collector)
        problems.add("The document does not name the " + collector + " collector.");
    // Stays null when the catalog does not know the collector. Each signal it reports then counts
    // as foreign, and no missing signals can be listed.
    const CatalogCollector* entry = nullptr;
    for (const auto& candidate : scanCollectorCatalog())
        if (candidate.name == collector) entry = &candidate;
    const auto signals = document.find("signals");
    if (signals == document.end() || !signals->is_array()) {
        problems.add("The document has no signals list.");
    } else {
        std::set<std::string> seen;
        for (const Json& signal : *signals) {
            const std::string* id = signal.is_object() ? textMember(signal, "id") : nullptr;
            if (id == nullptr) {
                problems.add("A signal has no id.");
                continue;
            }
            // The signal has to be in this collector's own list as well as in the catalog; a known
            // signal reported by the wrong collector is refused.
            const bool own = entry && std::find(entry->signalIds.begin(), entry->signalIds.end(),
                                                *id) != entry->signalIds.end();
            const CatalogSignal* catalog = findCatalogSignal(*id);
            if (!own || catalog == nullptr) {
                problems.add("It reports the signal " + *id + ", which is not one of its own.");
                continue;
            }
            // Only the first report of a signal is checked in detail. The set also feeds the
            // search for missing signals below, so an id enters it only after passing the
            // ownership test.
            if (!seen.insert(*id).second) {
                problems.add("It reports the signal " + *id + " twice.");
                continue;
            }
            checkSignal(signal, *catalog, problems);
        }
        if (entry)
            for (const auto& id : entry->signalIds)
                if (!seen.contains(id)) problems.add("The signal " + id + " is missing.");
    }
    // Runs even when the signals list is absent, so that the limitations, which may explain the
    // gap, still reach the record.
    checkLimitations(document, collector, limitations, problems);
}

// A deep analysis reports its own failure inside the signal, as a state.
void checkDeepAnalysis(const ScriptUnderCheck& script, const Json& document, Json& limitations,
                       Problems& problems) {
    // The whole document is one signal here, not a list of them. With the wrong id the catalog
    // entry would not fit, so nothing more is checked.
    const std::string* id = textMember(document, "id");
    if (id == nullptr || *id != script.expects) {
        problems.add("The signal's id is not " + script.expects + ".");
        return;
    }
    const std::string* collectedAt = textMember(document, "collectedAt");
    if (collectedAt == nullptr || collectedAt->empty())
        problems.add(script.expects + ": collectedAt is empty.");
    const CatalogSignal* catalog = findCatalogSignal(script.expects);
    if (catalog) checkSignal(document, *catalog, problems);
    const auto rawData = document.find("rawData");
    const std::string* state =
        rawData != document.end() && rawData->is_object() ? textMember(*rawData, "state") : nullptr;
    // Required whatever the status, while checkSignal skips rawData when the status is unknown.
    if (state == nullptr || state->empty()) {
        problems.add(script.expects + ": rawData.state is missing.");
        return;
    }
    // Both states are also documented limitation categories, so the state serves as the category
    // unchanged. Unless something else is wrong, such a run ends as Limited and not as Failed. The
    // description becomes the message, with the state itself standing in when there is none.
    if (*state == "timeout" || *state == "executionFailed") {
        const std::string* description = textMember(document, "description");
        limitations.push_back(Json{{"collector", script.name},
                                   {"category", *state},
                                   {"message", description ? *description : *state},
                                   {"observedAt", collectedAt ? *collectedAt : ""}});
    }
}

// One member of an inventory entry and the rule for it. An optional member may be absent or null;
// a required one may be neither.
struct InventoryMember {
    const char* name;
    FieldType type;
    bool required;
    // Fill this only for Text members: checkInventory reads the value as a string to compare it.
    std::vector<std::string> allowed; // the only values, when the contract lists them
};

// Keyed by the name of the list in the document, which inventoryOf supplies through the script's
// expects. The tables are static, so the returned pointer stays valid; null means there is no such
// inventory.
const std::vector<InventoryMember>* inventoryMembers(const std::string& list) {
    using F = FieldType;
    static const std::vector<InventoryMember> applications{
        {"id", F::Text, true, {}},
        {"name", F::Text, true, {}},
        {"version", F::Text, false, {}},
        {"publisher", F::Text, false, {}},
        {"installDate", F::Text, false, {}},
        {"architecture", F::Text, false, {"x64", "x86"}},
        {"scope", F::Text, false, {"machine", "user"}},
        {"userSid", F::Text, false, {}},
        {"productCode", F::Text, false, {}},
        {"registryKey", F::Text, false, {}},
    };
    static const std::vector<InventoryMember> services{
        {"name", F::Text, true, {}},
        {"displayName", F::Text, true, {}},
        {"state", F::Text, false, {"Running", "Stopped", "Paused"}},
        {"startMode", F::Text, false, {"Auto", "Manual", "Disabled"}},
        {"delayedAutoStart", F::Boolean, false, {}},
        {"processId", F::Number, false, {}},
        {"startName", F::Text, false, {}},
        {"pathName", F::Text, false, {}},
        {"serviceType", F::Text, false, {}},
        {"description", F::Text, false, {}},
        {"exitCode", F::Number, false, {}},
        {"requiredServices", F::List, false, {}},
        {"dependentServices", F::List, false, {}},
        {"isTelvoraCritical", F::Boolean, false, {}},
    };
    static const std::vector<InventoryMember> drivers{
        {"id", F::Text, true, {}},
        {"deviceName", F::Text, true, {}},
        {"deviceId", F::Text, false, {}},
        {"deviceClass", F::Text, false, {}},
        {"classGuid", F::Text, false, {}},
        {"manufacturer", F::Text, false, {}},
        {"provider", F::Text, false, {}},
        {"version", F::Text, false, {}},
        {"driverDate", F::Text, false, {}},
        {"infName", F::Text, false, {}},
        {"driverName", F::Text, false, {}},
        {"signer", F::Text, false, {}},
        {"pnpStatus", F::Text, false, {}},
        {"isSigned", F::Boolean, false, {}},
        {"hardwareIds", F::List, false, {}},
        {"configManagerErrorCode", F::Integer, false, {}},
        {"assessment", F::Text, false, {"healthy", "deviceError", "unsignedReview", "disabled"}},
    };
    if (list == "applications") return &applications;
    if (list == "services") return &services;
    if (list == "drivers") return &drivers;
    return nullptr;
}

void checkInventory(const std::string& list, const Json& document, Problems& problems) {
    const std::string* schema = textMember(document, "schemaVersion");
    if (schema == nullptr || *schema != "1.0") problems.add("schemaVersion is not \"1.0\".");
    const std::string* computer = textMember(document, "computerName");
    if (computer == nullptr || computer->empty()) problems.add("It names no computer.");
    requireIsoTime(document, "collectedAt", "The document", problems);
    const auto entries = document.find(list);
    const auto* members = inventoryMembers(list);
    // An unknown list name ends the same way as an absent list, since there are no rules to check
    // entries against.
    if (entries == document.end() || !entries->is_array() || members == nullptr) {
        problems.add("The document has no " + list + " list.");
        return;
    }
    std::set<std::string> ids;
    for (const Json& entry : *entries) {
        if (!entry.is_object()) {
            problems.add("An entry of " + list + " is not an object.");
            continue;
        }
        for (const auto& member : *members) {
            const std::string where = list + "[]." + member.name;
            const auto found = entry.find(member.name);
            // Null has to be caught here: hasFieldType would let it pass, a required member would
            // then seem present, and reading it as a string below would throw.
            if (found == entry.end() || found->is_null()) {
                if (member.required) problems.add(where + " is missing.");
                continue;
            }
            if (!hasFieldType(*found, member.type)) {
                problems.add(where + " is " + std::string(describeValue(*found)) + ", expected " +
                             std::string(describeFieldType(member.type)) + ".");
            } else if (!member.allowed.empty() &&
                       std::find(member.allowed.begin(), member.allowed.end(),
                                 found->get<std::string>()) == member.allowed.end()) {
                problems.add(where + " has the undocumented value \"" +
                             excerpt(found->get<std::string>()) + "\".");
            }
        }
        // Only application ids have to be unique. A missing id has already been reported above and
        // is left out of the comparison.
        if (list == "applications") {
            const std::string* id = textMember(entry, "id");
            if (id && !ids.insert(*id).second)
                problems.add("The application id \"" + excerpt(*id) + "\" appears twice.");
        }
    }
}

} // namespace

// Fixed identifiers, not prose: they are spelled like the enumerators with a small first letter.
// The empty text answers only a value outside the enumeration.
std::string_view kindWord(ScriptKind kind) {
    switch (kind) {
    case ScriptKind::ScanCollector:
        return "scanCollector";
    case ScriptKind::Inventory:
        return "inventory";
    case ScriptKind::DeepAnalysis:
        return "deepAnalysis";
    }
    return "";
}

std::string_view outcomeWord(Outcome outcome) {
    switch (outcome) {
    case Outcome::Completed:
        return "completed";
    case Outcome::Limited:
        return "limited";
    case Outcome::Failed:
        return "failed";
    }
    return "";
}

// The match is exact and case-sensitive. "timeout" and "executionFailed" have to stay in the list,
// because checkDeepAnalysis creates limitations with those two categories.
bool isDocumentedLimitationCategory(std::string_view category) {
    static constexpr std::array<std::string_view, 7> categories{
        "missing",       "timeout",         "accessDenied",          "unavailable",
        "invalidOutput", "executionFailed", "collectorReportedError"};
    return std::find(categories.begin(), categories.end(), category) != categories.end();
}

ScriptCheck checkScriptOutput(const ScriptUnderCheck& script, const host::CompletedRun& run) {
    ScriptCheck check;
    Problems problems;
    // After a non-zero exit code standard output is not read at all. The first line with content
    // on standard error gives the reason, when there is one.
    if (run.exitCode != 0) {
        const std::string error = firstNonBlankLine(decodeUtf8Lossy(run.standardError));
        problems.add("It exited with code " + std::to_string(run.exitCode) +
                     (error.empty() ? "." : ": " + error));
    } else if (auto document = parseSingleDocument(run.standardOutput, problems)) {
        // Kept before its content is checked, so a document with faults is still available to the
        // caller.
        check.document = std::move(*document);
        // Any text on standard error is a problem for a scan collector even with exit code 0; for
        // the other two kinds it is ignored then.
        if (script.kind == ScriptKind::ScanCollector) {
            const std::string error = firstNonBlankLine(decodeUtf8Lossy(run.standardError));
            if (!error.empty()) problems.add("It wrote on standard error: " + error);
        }
        // The parser also accepts a list at the top level, while the checks below look for named
        // members.
        if (!check.document.is_object()) {
            problems.add("The JSON document is not an object.");
        } else if (script.kind == ScriptKind::ScanCollector) {
            checkCollectorResult(script.expects, check.document, check.limitations, problems);
        } else if (script.kind == ScriptKind::DeepAnalysis) {
            // Takes the whole script description, because it needs the name for a limitation as
            // well as the expected id.
            checkDeepAnalysis(script, check.document, check.limitations, problems);
        } else {
            // Inventories have no limitations, so they end as Completed or Failed.
            checkInventory(script.expects, check.document, problems);
        }
    }
    // Problems outweigh limitations: a run with both is Failed, though its limitations are still
    // returned. This has to come before take(), which empties the collector.
    check.outcome = !problems.empty()           ? Outcome::Failed
                    : check.limitations.empty() ? Outcome::Completed
                                                : Outcome::Limited;
    check.problems = problems.take();
    return check;
}

} // namespace telvora::doctor
