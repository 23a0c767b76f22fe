/*
 * Builds the key by which repeated evidence items are recognised, writing values of different
 * types as text so that they can be compared.
 */
#include "rootcause/evidence/RepeatedEvidence.h"

#include "text/NormalizedText.h"
#include "text/NumberText.h"
#include "text/TextCase.h"

#include <variant>

namespace telvora::rootcause {

namespace {

std::string valueText(const model::EvidenceItem& item) {
    if (!item.value) return "";
    if (const auto* text = std::get_if<std::string>(&*item.value)) return *text;
    if (const auto* number = std::get_if<double>(&*item.value)) return text::numberText(*number);
    // By now the value must be a bool; std::get throws if it holds another type. The text " TRUE "
    // and the bool true end up with the same key part, "true".
    return std::get<bool>(*item.value) ? "true" : "false";
}

} // namespace

EvidenceKey evidenceKey(const model::EvidenceItem& item) {
    return {item.signalId, text::normalizedText(item.label),
            text::lowerForDisplay(text::trimText(valueText(item)))};
}

} // namespace telvora::rootcause
