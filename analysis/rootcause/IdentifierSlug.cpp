#include "rootcause/IdentifierSlug.h"

#include "text/TextCase.h"

namespace telvora::rootcause {

namespace {

bool isSlugCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Runs of other characters become one separator; none at either end. Works on bytes: a
// multi-byte character is a run of non-slug bytes, so it becomes one separator as it should.
std::string collapseRuns(std::string_view lowered, char separator) {
    std::string out;
    out.reserve(lowered.size());
    bool pending = false;
    for (const char c : lowered) {
        if (!isSlugCharacter(c)) {
            pending = true;
            continue;
        }
        if (pending && !out.empty()) out.push_back(separator);
        pending = false;
        out.push_back(c);
    }
    return out;
}

} // namespace

std::string identifierSlug(std::string_view text) {
    return collapseRuns(text::trimmedLower(text), '-');
}

std::string problemKey(std::string_view diagnosisId) {
    std::string lowered = text::trimmedLower(diagnosisId);
    constexpr std::string_view prefix = "diagnosis";
    if (lowered.size() > prefix.size() && lowered.compare(0, prefix.size(), prefix) == 0 &&
        (lowered[prefix.size()] == '.' || lowered[prefix.size()] == '-'))
        lowered.erase(0, prefix.size() + 1);
    return collapseRuns(lowered, '.');
}

} // namespace telvora::rootcause
