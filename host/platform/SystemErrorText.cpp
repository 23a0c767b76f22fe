/*
 * Asks Windows for the wording of an error code and falls back to the number when there is none.
 */
#include "SystemErrorText.h"

#include "Utf8Text.h"
#include "WideText.h"

#include <windows.h>

namespace telvora::host {

std::string systemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    // Inserts are ignored because no arguments are passed for marks such as %1.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    // System messages usually end in a line break, which the trim removes.
    if (length > 0 && buffer != nullptr) text = trimWhiteSpace(utf8FromWide({buffer, length}));
    if (buffer != nullptr) ::LocalFree(buffer);
    if (text.empty()) text = "Windows error " + std::to_string(code);
    return text;
}

} // namespace telvora::host
