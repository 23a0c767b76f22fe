/*
 * Grows the lists named by a profile's bulk rules, editing the model in place. Each rule is
 * checked, its list is located by JSON pointer, and the original entries are then copied in turn
 * until the count is reached. A copy is numbered first and then moved back in time as a whole. Bad
 * rules end in a SimFailure, and growth done by earlier rules is not undone.
 */
#include "machine/BulkLists.h"

#include "machine/SimFailure.h"

#include <string>
#include <utility>
#include <vector>

namespace telvora::sim {

namespace {

// A bound on what a profile folder can ask of the simulator's memory.
constexpr std::size_t largestBulkList = 200000;
// 37 min 17 s: a prime number of seconds, so successive copies fall on ever different minutes.
constexpr long long staggerMs = 2237000;

// Walks nested objects and lists and keeps the largest offset, which is the time furthest back.
// The found flag tells "no times at all" from an oldest offset of 0, so callers must start it as
// false.
void findOldestOffset(const Json& value, long long& oldest, bool& found) {
    if (value.is_string()) {
        long long offset = 0;
        if (parseRelativeOffset(value.get_ref<const std::string&>(), offset)) {
            if (!found || offset > oldest) oldest = offset;
            found = true;
        }
    } else if (value.is_structured()) {
        for (const auto& member : value)
            findOldestOffset(member, oldest, found);
    }
}

// Writes an offset back in the profile's notation: 90061000 ms becomes "@-1d1h1m1s". Parts of a
// second are dropped.
std::string relativeText(long long offsetMs) {
    const long long seconds = offsetMs / 1000;
    return "@-" + std::to_string(seconds / 86400) + "d" + std::to_string(seconds / 3600 % 24) +
           "h" + std::to_string(seconds / 60 % 60) + "m" + std::to_string(seconds % 60) + "s";
}

void moveTimesBack(Json& value, long long byMs) {
    if (value.is_string()) {
        long long offset = 0;
        if (parseRelativeOffset(value.get_ref<const std::string&>(), offset))
            value = relativeText(offset + byMs);
    } else if (value.is_structured()) {
        for (auto& member : value)
            moveTimesBack(member, byMs);
    }
}

Json& ruleList(Json& model, const std::string& where) {
    const std::string complaint =
        "The bulk rule for \"" + where + "\" names no list of the profile.";
    try {
        const Json::json_pointer pointer(where);
        // An empty pointer would address the whole model, so it is refused. A malformed pointer
        // throws a Json exception, which ends in the same complaint below.
        if (where.empty() || !model.contains(pointer)) throw SimFailure(complaint);
        Json& list = model.at(pointer);
        if (!list.is_array()) throw SimFailure(complaint);
        return list;
    } catch (const Json::exception&) {
        throw SimFailure(complaint);
    }
}

long long ruleWindowMs(const Json& rule, const Json& list) {
    if (rule.contains("withinDays")) {
        const Json& days = rule["withinDays"];
        if (!days.is_number() || days.get<double>() <= 0)
            throw SimFailure("A bulk rule's withinDays must be a positive number of days.");
        return static_cast<long long>(days.get<double>() * 86400000.0);
    }
    // Must run before copies are added, so the default window comes from the original entries. A
    // list without times gives 0, which moves nothing.
    long long oldest = 0;
    bool found = false;
    findOldestOffset(list, oldest, found);
    return oldest;
}

// The rule's "numbered" member: pointers into an entry, each with the separator before the number.
std::vector<std::pair<Json::json_pointer, std::string>> numberedTexts(const Json& rule,
                                                                      const std::string& where) {
    std::vector<std::pair<Json::json_pointer, std::string>> numbered;
    const auto found = rule.find("numbered");
    if (found == rule.end()) return numbered;
    const std::string complaint = "The bulk rule for \"" + where +
                                  "\" needs \"numbered\" to map pointers into its entries to "
                                  "separator texts.";
    if (!found->is_object()) throw SimFailure(complaint);
    for (const auto& [pointer, separator] : found->items()) {
        if (pointer.empty() || !separator.is_string()) throw SimFailure(complaint);
        try {
            numbered.emplace_back(Json::json_pointer(pointer), separator.get<std::string>());
        } catch (const Json::exception&) {
            throw SimFailure(complaint);
        }
    }
    return numbered;
}

void numberCopy(Json& copy, const std::vector<std::pair<Json::json_pointer, std::string>>& numbered,
                std::size_t round, const std::string& where) {
    for (const auto& [pointer, separator] : numbered) {
        // Checked for each copy, because entries of one list may differ in shape.
        if (!copy.contains(pointer) || !copy.at(pointer).is_string())
            throw SimFailure("The bulk rule for \"" + where + "\" numbers \"" +
                             pointer.to_string() + "\", which is no text of its entries.");
        Json& text = copy.at(pointer);
        text = text.get<std::string>() + separator + std::to_string(round + 1);
    }
}

void applyRule(Json& model, const Json& rule) {
    if (!rule.is_object()) throw SimFailure("A bulk rule must be an object.");
    const std::string where = rule.value("list", "");
    Json& list = ruleList(model, where);
    const Json& countValue = rule.value("count", Json());
    // The unsigned test turns away a missing, negative or fractional count as well as a text.
    if (!countValue.is_number_unsigned() || countValue.get<std::size_t>() > largestBulkList)
        throw SimFailure("The bulk rule for \"" + where + "\" needs a count from 0 to " +
                         std::to_string(largestBulkList) + ".");
    const std::size_t count = countValue.get<std::size_t>();
    const auto numbered = numberedTexts(rule, where);
    const std::size_t original = list.size();
    // An empty list has nothing to copy and would make the remainder below divide by zero. The
    // numbering map has been checked by now, so a malformed one fails even when the list needs no
    // growth.
    if (original == 0 || original >= count) return;

    const long long windowMs = ruleWindowMs(rule, list);
    list.get_ref<Json::array_t&>().reserve(count);
    // With 3 originals and a count of 8, indexes 3 to 7 copy entries 0, 1, 2, 0, 1 in rounds 1, 1,
    // 1, 2, 2, which numberCopy writes as 2, 2, 2, 3, 3.
    for (std::size_t index = original; index < count; ++index) {
        Json copy = list[index % original];
        const std::size_t round = index / original;
        numberCopy(copy, numbered, round, where);
        long long oldest = 0;
        bool timed = false;
        findOldestOffset(copy, oldest, timed);
        // The whole entry moves by one amount, so its own times keep their order.
        if (timed && windowMs > oldest) {
            // The remainder keeps the entry's oldest time inside the window. With a 7-day window
            // and an oldest time of 1 day there are 518400000 ms of room: round 1 moves by 37 min
            // 17 s, and round 232 wraps around to 9 min 44 s. An entry already at the window's
            // edge has no room and stays put, which also avoids a division by zero.
            moveTimesBack(copy, static_cast<long long>(round) * staggerMs % (windowMs - oldest));
        }
        list.push_back(std::move(copy));
    }
}

} // namespace

void expandBulkLists(Json& model) {
    const auto found = model.find("bulk");
    if (found == model.end()) return;
    if (!found->is_array()) throw SimFailure("A profile's bulk rules must be a list.");
    // A copy: a rule may name any list, the rules' own included.
    const Json rules = *found;
    // Rules run in list order, so a later rule sees a list as the earlier ones left it.
    for (const auto& rule : rules)
        applyRule(model, rule);
}

} // namespace telvora::sim
