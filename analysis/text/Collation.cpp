#include "text/Collation.h"

#include "text/TextServices.h"

#include <algorithm>
#include <array>

namespace telvora::text {

namespace {

// Root collation order of the printable ASCII characters (each letter pair shares a primary
// weight, lower case first).
constexpr std::string_view kRootAsciiOrder = " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789"
                                             "aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ";

struct AsciiWeights {
    std::array<unsigned char, 128> primary{};
    std::array<bool, 128> upper{};
};

constexpr AsciiWeights makeAsciiWeights() {
    AsciiWeights weights;
    unsigned char next = 1;
    for (const char c : kRootAsciiOrder) {
        const auto index = static_cast<unsigned char>(c);
        if (c >= 'A' && c <= 'Z') {
            weights.primary[index] = weights.primary[index - 'A' + 'a'];
            weights.upper[index] = true;
        } else {
            weights.primary[index] = next++;
        }
    }
    return weights;
}

constexpr AsciiWeights kAsciiWeights = makeAsciiWeights();

bool isPrintableAscii(std::string_view text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// For printable ASCII the root collation has no contractions, no ignorables and no accents:
// primary weights decide over the whole string, then case from left to right.
int compareAsciiCollated(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int pa = kAsciiWeights.primary[static_cast<unsigned char>(a[i])];
        const int pb = kAsciiWeights.primary[static_cast<unsigned char>(b[i])];
        if (pa != pb) return pa < pb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < common; ++i) {
        const bool ua = kAsciiWeights.upper[static_cast<unsigned char>(a[i])];
        const bool ub = kAsciiWeights.upper[static_cast<unsigned char>(b[i])];
        if (ua != ub) return ua ? 1 : -1;
    }
    return 0;
}

// UTF-8 byte order is code-point order; UTF-16 puts the surrogates of U+10000 and above (lead
// bytes F0..F4) before U+E000..U+FFFF (lead bytes EE, EF).
int codeUnitRank(unsigned char byte) {
    if (byte >= 0xF0) return 0xED * 8 + 1 + (byte - 0xF0);
    return byte * 8;
}

} // namespace

int compareCollated(std::string_view a, std::string_view b) {
    if (isPrintableAscii(a) && isPrintableAscii(b)) return compareAsciiCollated(a, b);
    return services::collate(a, b);
}

int compareCodeUnits(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i]) continue;
        // Equal prefixes of well-formed text put both bytes at the same place in a sequence:
        // two lead bytes, or two continuation bytes under the same lead (code-point order).
        const int ra = codeUnitRank(static_cast<unsigned char>(a[i]));
        const int rb = codeUnitRank(static_cast<unsigned char>(b[i]));
        return ra < rb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

void sortCollated(std::vector<std::string>& values) {
    std::stable_sort(values.begin(), values.end(),
                     [](const std::string& a, const std::string& b) { return collatedLess(a, b); });
}

void sortCodeUnits(std::vector<std::string>& values) {
    std::stable_sort(values.begin(), values.end(),
                     [](const std::string& a, const std::string& b) { return codeUnitLess(a, b); });
}

} // namespace telvora::text
