/*
 * Turns a targets file or typed names into the computers of a fleet scan. readTargetLines() only
 * splits and strips text; collectFleetTargets() trims names, drops repeats and passes the rest
 * through refuseComputerName(). The checking functions answer with a sentence when something is
 * wrong and with nothing when all is well, so a set optional means refusal.
 */
#include "FleetTargets.h"

#include "ComputerName.h"
#include "text/TextCase.h"

#include <cctype>
#include <set>

namespace telvora::host {
namespace {

constexpr std::size_t nameLengthLimit = 255;
constexpr std::size_t labelLengthLimit = 63;
// Characters no computer name, address or domain name may hold.
constexpr std::string_view forbiddenCharacters = "\\/*?\"<>|,;~!@#$%^&'(){}[]=+`";

bool isIpv6Address(std::string_view name) {
    if (name.find(':') == std::string_view::npos) return false;
    for (char c : name)
        if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return false;
    return true;
}

std::string refusal(std::string_view name, std::string_view why) {
    return "The computer name \"" + std::string(name) + "\" is not valid: " + std::string(why);
}

} // namespace

std::vector<std::string> readTargetLines(std::string_view fileText) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // With <= a text ending in a newline gives one more, empty line, which is dropped. For "a\nb",
    // size 3, start goes 0, 2, 4 and the loop ends.
    while (start <= fileText.size()) {
        std::size_t end = fileText.find('\n', start);
        if (end == std::string_view::npos) end = fileText.size();
        std::string_view line = fileText.substr(start, end - start);
        if (const auto comment = line.find('#'); comment != std::string_view::npos)
            line = line.substr(0, comment);
        // Trimming also removes the "\r" left by Windows line endings.
        line = text::trimText(line);
        if (!line.empty()) names.emplace_back(line);
        start = end + 1;
    }
    return names;
}

std::optional<std::string> refuseComputerName(std::string_view name) {
    if (name.empty()) return refusal(name, "it is empty.");
    // Only the first 40 bytes are quoted, to keep the message short.
    if (name.size() > nameLengthLimit)
        return refusal(name.substr(0, 40), "it is longer than 255 characters.");
    if (name.front() == '-') return refusal(name, "a computer name cannot begin with \"-\".");
    // "." and IPv6 addresses must pass before the checks below, which would refuse the one for its
    // empty parts and the other for its colons.
    if (name == ".") return std::nullopt;
    if (isIpv6Address(name)) return std::nullopt;
    // Read as unsigned, so the bytes of non-ASCII letters are above 0x7f and not mistaken for
    // control characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == ' ')
            return refusal(name, "it contains a space or a control character.");
        if (forbiddenCharacters.find(static_cast<char>(c)) != std::string_view::npos || c == ':')
            return refusal(name, "it contains \"" + std::string(1, static_cast<char>(c)) +
                                     "\", which no computer name holds.");
    }
    std::size_t start = 0;
    // Measures each part between dots. In "a..b" the first is 1 long, then start is 2, where the
    // next dot stands, so the length is 0 and the name is refused; a leading or trailing dot fails
    // the same way.
    for (;;) {
        const std::size_t dot = name.find('.', start);
        const std::size_t length = (dot == std::string_view::npos ? name.size() : dot) - start;
        if (length == 0) return refusal(name, "it has an empty part between dots.");
        if (length > labelLengthLimit)
            return refusal(name, "a part between dots is longer than 63 characters.");
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return std::nullopt;
}

std::optional<std::string> collectFleetTargets(const std::vector<std::string>& given,
                                               FleetTargets& targets) {
    std::set<std::string> seen;
    for (const auto& typed : given) {
        const std::string name(text::trimText(typed));
        if (name.empty()) continue;
        // Names are noted before they are checked, so a repeated invalid name counts as a
        // duplicate and is refused only once.
        if (!seen.insert(normalizeComputerName(name)).second) {
            ++targets.duplicates;
            continue;
        }
        // Counts distinct names, refused ones included. On this failure `targets` keeps what was
        // gathered so far.
        if (seen.size() > fleetTargetLimit)
            return std::string("At most 10,000 computers can be scanned at once.");
        if (auto why = refuseComputerName(name))
            targets.refused.push_back({name, *why});
        else
            targets.names.push_back(name);
    }
    if (targets.names.empty())
        return targets.refused.empty() ? std::string("Name at least one computer to scan.")
                                       : std::string("No valid computer name was given.");
    return std::nullopt;
}

std::optional<std::string> refuseParallelCount(long long parallel) {
    if (parallel >= 1 && parallel <= fleetParallelMax) return std::nullopt;
    return "The number of scans at once must be between 1 and " + std::to_string(fleetParallelMax) +
           ".";
}

} // namespace telvora::host
