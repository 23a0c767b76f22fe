/*
 * Renders one before-and-after metric as a line of text, translating known labels and component
 * store states for French readers. Labels and values are translated separately, and whatever is
 * not recognised falls back to its recorded text. With French chosen, a component store metric
 * going from "repairable" to "healthy" reads "État du magasin de composants: réparable → sain".
 */
#include "report/RemediationMetricText.h"

#include "text/NumberText.h"
#include "text/TextCase.h"

#include <string_view>

namespace telvora::report {
namespace {

bool isLineTerminator(std::string_view text, std::size_t at) {
    if (text[at] == '\n' || text[at] == '\r') return true;
    // U+2028 and U+2029.
    return text.substr(at, 2) == "\xE2\x80" && at + 2 < text.size() &&
           (text[at + 2] == '\xA8' || text[at + 2] == '\xA9');
}

// Byte length of the UTF-8 character at `at` when it is one UTF-16 unit (outside the astral
// planes); 0 for a four-byte character, which the pattern's single character cannot match.
std::size_t singleUnitLength(std::string_view text, std::size_t at) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // pass the first test.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 0;
    if (lead >= 0xE0) return 3;
    return 2;
}

// "component", at most one character that is not a line end, then "store", any ASCII case.
bool namesComponentStore(std::string_view metricId) {
    const std::string id = text::upperAscii(metricId);
    constexpr std::string_view component = "COMPONENT";
    constexpr std::string_view store = "STORE";
    // Moving on by one byte lets a later "COMPONENT" match when an earlier one is not followed by
    // "STORE".
    for (std::size_t at = id.find(component); at != std::string::npos;
         at = id.find(component, at + 1)) {
        const std::size_t next = at + component.size();
        // "componentStore" matches here with no separator, "component-store" matches below with
        // one, and two separators never match.
        if (id.compare(next, store.size(), store) == 0) return true;
        if (next >= id.size() || isLineTerminator(id, next)) continue;
        const std::size_t length = singleUnitLength(id, next);
        if (length != 0 && id.compare(next + length, store.size(), store) == 0) return true;
    }
    return false;
}

// Only two metrics have a French label. Each is recognised by either form of its id or by a phrase
// within its label.
std::string metricLabel(const MetricComparison& metric, bool french) {
    if (!french) return metric.label;
    const std::string_view id = metric.metricId;
    if (id == "componentStore.healthState" || id == "componentStoreHealthState" ||
        text::containsIgnoringAsciiCase(metric.label, "component store health state"))
        return "État du magasin de composants";
    if (id == "storage.systemDriveFreeSpace" || id == "systemDriveFreeSpace" ||
        text::containsIgnoringAsciiCase(metric.label, "system drive free space did not decrease"))
        return "Espace libre du disque système";
    return metric.label;
}

// Text, number and bool are tried in turn; std::get would throw if the value held none of them.
std::string recordedValue(const model::EvidenceValue& value) {
    if (const auto* textValue = std::get_if<std::string>(&value)) return *textValue;
    if (const auto* number = std::get_if<double>(&value)) return text::numberText(*number);
    return std::get<bool>(value) ? "true" : "false";
}

std::string metricValue(const std::optional<model::EvidenceValue>& value, std::string_view metricId,
                        bool french) {
    if (!value) return "—";
    const auto* textValue = std::get_if<std::string>(&*value);
    // Only text values of component store metrics are translated, so the word "healthy" in another
    // metric stays as recorded.
    if (french && textValue && namesComponentStore(metricId)) {
        const std::string_view v = *textValue;
        if (text::equalsIgnoringAsciiCase(v, "healthy")) return "sain";
        if (text::equalsIgnoringAsciiCase(v, "repairable")) return "réparable";
        if (text::equalsIgnoringAsciiCase(v, "nonrepairable") ||
            text::equalsIgnoringAsciiCase(v, "non-repairable"))
            return "non réparable";
        if (text::equalsIgnoringAsciiCase(v, "unknown")) return "indéterminé";
    }
    return recordedValue(*value);
}

} // namespace

std::string metricChangeText(const MetricComparison& metric, bool french) {
    // Both values are looked up with the same metricId, so either both sides are open to
    // translation or neither is.
    return metricLabel(metric, french) + ": " +
           metricValue(metric.before, metric.metricId, french) + " → " +
           metricValue(metric.after, metric.metricId, french);
}

} // namespace telvora::report
