/*
 * Condenses the servicing log into one reading. Each line passes a time filter and then an
 * actionable filter; what survives is cut to length and searched for codes, packages, articles and
 * files, and reduced to a signature. The collected values are then counted and ranked by one
 * shared routine, and signatures seen often enough are reported as recurring. Corruption makes the
 * reading critical, any other actionable line makes it a warning.
 */
#include "collectors/Collectors.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <utility>

namespace telvora::sim {

namespace {

// The servicing log's lines (cbs.lines: at, level, component, text) read as the cbs-recent
// collector reads CBS.log: the actionable lines of the last week, and what they name.
constexpr int windowDays = 7;
constexpr std::size_t maxRelevantLines = 2000;
constexpr std::size_t maxTextLength = 500;
constexpr std::size_t maxValues = 20;
// A signature needs at least three lines to be reported as recurring.
constexpr long long recurringCount = 3;
constexpr std::size_t maxRecurringSignatures = 10;

std::string lowerAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upperAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool contains(const std::string& text, const std::regex& pattern) {
    return std::regex_search(text, pattern);
}

// Group 0 returns the whole match; a higher number returns only that parenthesised part of the
// pattern.
std::vector<std::string> matches(const std::string& text, const std::regex& pattern,
                                 int group = 0) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[group].str());
    return found;
}

// Counted without regard to case (the first spelling kept), most frequent first, ties in
// ordinal order.
Json valueCounts(const std::vector<std::string>& values) {
    std::vector<std::pair<std::string, long long>> counts;
    for (const auto& value : values) {
        if (value.empty()) continue;
        const auto key = lowerAscii(value);
        const auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) {
            return lowerAscii(entry.first) == key;
        });
        if (found == counts.end())
            counts.emplace_back(value, 1);
        else
            ++found->second;
    }
    // Two passes make the order: the first sorts by value, and the stable second one sorts by
    // count without disturbing values of equal count. Counts of b 2, a 2, c 5 come out as c, a, b.
    std::sort(counts.begin(), counts.end());
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    Json list = Json::array();
    for (std::size_t i = 0; i < counts.size() && i < maxValues; ++i)
        list.push_back(Json{{"value", counts[i].first}, {"count", counts[i].second}});
    return list;
}

// A line's text without its numbers and codes, so that retries of one failure match.
std::string signatureOf(const std::string& text) {
    static const std::regex code("0x[0-9a-f]+", std::regex::icase);
    static const std::regex number("[0-9]+");
    static const std::regex space("\\s+");
    // Codes must go before numbers, or the digits inside a code would be replaced piecemeal and
    // differing codes would leave differing remains. "Failed 0x800f081f at 12" becomes "Failed 0x?
    // at 12" and then "Failed #x? at #".
    std::string signature = std::regex_replace(text, code, "0x?");
    signature = std::regex_replace(signature, number, "#");
    signature = std::regex_replace(signature, space, " ");
    const auto first = signature.find_first_not_of(' ');
    // Text of nothing but white space gives an empty signature, which valueCounts skips.
    if (first == std::string::npos) return "";
    return signature.substr(first, signature.find_last_not_of(' ') - first + 1);
}

} // namespace

std::vector<Reading> collectCbsRecent(const ScanContext& context) {
    static const std::regex actionable("Failed.*0x8|Cannot repair|corrupt|source files could not "
                                       "be found|0x800f081f|0x800f0906|0x800f0950",
                                       std::regex::icase);
    static const std::regex corruptionText("corrupt|0x80073712|STATUS_SXS_COMPONENT_STORE_CORRUPT",
                                           std::regex::icase);
    static const std::regex sourceMissingText(
        "source files could not be found|0x800f081f|0x800f0906|0x800f0950", std::regex::icase);
    static const std::regex repairFailureText("Cannot repair", std::regex::icase);
    static const std::regex code("0x[0-9A-Fa-f]{8}");
    static const std::regex package("Package_[^\\s,;\"]+~31bf3856ad364e35~[^\\s,;\"]*");
    static const std::regex article("KB[0-9]{6,8}");
    // Captures the quoted name after a length mark: [l:11]"example.dll" yields example.dll.
    static const std::regex file("\\[l:[0-9]+\\]\"([^\"]+)\"");

    const Json log = context.section("cbs");
    // The log keeps whole seconds; a line counts when it is no older than the window.
    const std::string since = isoUtc(context.now - std::chrono::hours(24 * windowDays));
    std::vector<std::string> codes, packages, articles, files, signatures;
    bool corruption = false, sourceMissing = false, repairFailure = false;
    std::string latest;
    std::size_t count = 0;
    for (const auto& line : log.value("lines", Json::array())) {
        const std::string at = line.value("at", "");
        // Shorter stamps lack a full date and time to the second and cannot be compared, so the
        // line is skipped.
        if (at.size() < 19) continue;
        // Brings the stamp to a fixed layout so that comparing the strings also compares the
        // times, here and for the latest line.
        const std::string time = at.substr(0, 19) + ".000Z";
        if (time < since) continue;
        std::string text = line.value("text", "");
        // For blank text the search returns npos, and the erase then empties the string.
        text.erase(0, text.find_first_not_of(" \t"));
        // An error line counts whatever it says; a line of another level, or of none, needs
        // actionable wording.
        if (lowerAscii(line.value("level", "Info")) != "error" && !contains(text, actionable))
            continue;
        // The cut comes after the actionable test, so wording further along can still qualify a
        // line, but everything below sees only the first 500 bytes.
        if (text.size() > maxTextLength) text.resize(maxTextLength);
        ++count;
        // Keeps the maximum, so the lines need not be in time order.
        if (time > latest) latest = time;
        for (const auto& value : matches(text, code))
            codes.push_back("0x" + upperAscii(value.substr(2)));
        for (const auto& value : matches(text, package))
            packages.push_back(value);
        for (const auto& value : matches(text, article))
            articles.push_back(upperAscii(value));
        for (const auto& value : matches(text, file, 1))
            files.push_back(value);
        corruption = corruption || contains(text, corruptionText);
        sourceMissing = sourceMissing || contains(text, sourceMissingText);
        repairFailure = repairFailure || contains(text, repairFailureText);
        signatures.push_back(signatureOf(text));
        // Reading stops here, so the reported line count never exceeds 2000 and later lines add
        // nothing.
        if (count >= maxRelevantLines) break;
    }

    Json recurring = Json::array();
    // valueCounts returns the most frequent signatures first, so the limit of ten drops the rarer
    // ones.
    for (const auto& entry : valueCounts(signatures))
        if (entry["count"].get<long long>() >= recurringCount &&
            recurring.size() < maxRecurringSignatures)
            recurring.push_back(entry);

    Json data = Json::object();
    data["state"] = count > 0 ? "recentFailures" : "healthy";
    data["relevantLineCount"] = count;
    // Null, not an empty string, when no line counted.
    data["latestRelevantAt"] = latest.empty() ? Json() : Json(latest);
    data["corruptionIndicators"] = corruption;
    data["repairSourceMissing"] = sourceMissing;
    data["systemFileRepairFailure"] = repairFailure;
    data["recurringErrors"] = !recurring.empty();
    data["errorCodes"] = valueCounts(codes);
    data["packages"] = valueCounts(packages);
    data["kbArticles"] = valueCounts(articles);
    data["affectedFiles"] = valueCounts(files);
    data["recurringSignatures"] = recurring;
    data["logFound"] = true;
    if (count == 0) return {{"ok", "CBS.log shows no recent actionable servicing failures.", data}};
    return {
        {corruption ? "critical" : "warning",
         std::to_string(count) + " actionable line(s) in CBS.log in the recent analysis window.",
         data}};
}

} // namespace telvora::sim
