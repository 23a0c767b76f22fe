/*
 * Brings the spellings of a computer's name to one form, so that " PC-7 " and "pc-7" share a key.
 */
#include "ComputerName.h"

#include "text/TextCase.h"

namespace telvora::host {

std::string normalizeComputerName(std::string_view name) {
    std::string normalized = text::lowerForDisplay(text::trimText(name));
    if (normalized.empty() || normalized == "." || normalized == "127.0.0.1") return "localhost";
    return normalized;
}

} // namespace telvora::host
