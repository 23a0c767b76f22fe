/*
 * Implements the collation, NFKD, lower-casing and date services on Windows through function
 * pointers into the system's ICU. Each service first asks systemIcu for the table, which is loaded
 * once per process and is either complete or null. Text is widened to UTF-16 for normalizing and
 * lower-casing, and results pass through withBuffer, which sizes the output. When the table is
 * null or a call fails, each service has its own plainer answer, so none of them reports an error
 * to the caller.
 */
#include "text/TextServices.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <windows.h>

// Windows carries ICU itself (icu.dll, Windows 10 version 1903 and later), with the C interface
// only. It is loaded at run time from System32, so the executable still starts where it is
// missing: there the text services fall back to plain byte order and say so once.
namespace telvora::text::services {

namespace {

using UChar = wchar_t;
using UErrorCode = int;
using UDate = double;
// These stay incomplete: the code just passes their pointers back to ICU, and separate types keep
// a collator from being given where a formatter is due.
struct UCollator;
struct UNormalizer2;
struct UDateFormat;

// The numbers here must equal those in ICU's own headers, since they cross into the library as
// plain integers.
constexpr UErrorCode kZeroError = 0;
constexpr UErrorCode kBufferOverflow = 15;
constexpr int kDateStyleMedium = 2;
constexpr int kDateStyleShort = 3;

// ICU reports errors as positive codes and warnings as negative ones, so a warning counts as
// success.
bool failed(UErrorCode status) {
    return status > kZeroError;
}

// The entry points used here. Each signature must match ICU's C declaration, because nothing
// checks it when the pointer is bound.
struct Icu {
    UCollator* (*ucolOpen)(const char*, UErrorCode*) = nullptr;
    int (*ucolStrcollUtf8)(const UCollator*, const char*, std::int32_t, const char*, std::int32_t,
                           UErrorCode*) = nullptr;
    const UNormalizer2* (*unorm2GetNfkdInstance)(UErrorCode*) = nullptr;
    std::int32_t (*unorm2Normalize)(const UNormalizer2*, const UChar*, std::int32_t, UChar*,
                                    std::int32_t, UErrorCode*) = nullptr;
    std::int32_t (*uStrToLower)(UChar*, std::int32_t, const UChar*, std::int32_t, const char*,
                                UErrorCode*) = nullptr;
    UDateFormat* (*udatOpen)(int, int, const char*, const UChar*, std::int32_t, const UChar*,
                             std::int32_t, UErrorCode*) = nullptr;
    std::int32_t (*udatFormat)(const UDateFormat*, UDate, UChar*, std::int32_t, void*,
                               UErrorCode*) = nullptr;
};

// Looks up one export and stores it in `slot`; false means the library lacks it and the slot is
// null.
template <typename Function> bool bind(HMODULE library, const char* name, Function& slot) {
    slot = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return slot != nullptr;
}

const Icu* systemIcu() {
    // A static local is initialized once even when several threads arrive together, so the library
    // is loaded a single time and a failed load is not tried again.
    static const std::unique_ptr<Icu> loaded = []() -> std::unique_ptr<Icu> {
        // System32 only: a DLL of the same name beside the executable is never picked up.
        HMODULE library = LoadLibraryExW(L"icu.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (library == nullptr) return nullptr;
        auto icu = std::make_unique<Icu>();
        // The chain stops at the first missing export, leaving later slots null. The whole table
        // is then dropped, so callers that get a non-null table need not test single slots.
        const bool complete = bind(library, "ucol_open", icu->ucolOpen) &&
                              bind(library, "ucol_strcollUTF8", icu->ucolStrcollUtf8) &&
                              bind(library, "unorm2_getNFKDInstance", icu->unorm2GetNfkdInstance) &&
                              bind(library, "unorm2_normalize", icu->unorm2Normalize) &&
                              bind(library, "u_strToLower", icu->uStrToLower) &&
                              bind(library, "udat_open", icu->udatOpen) &&
                              bind(library, "udat_format", icu->udatFormat);
        if (!complete) return nullptr;
        return icu;
    }();
    if (!loaded) {
        static std::once_flag told;
        std::call_once(told, [] {
            std::fputs("Windows' Unicode services (icu.dll, part of Windows 10 version 1903 and "
                       "later) were not found: names are compared and sorted by their raw text "
                       "and dates are written as year-month-day hour:minute.\n",
                       stderr);
        });
    }
    // The table lives until the process ends, and the library is not unloaded, so the bound
    // pointers stay valid.
    return loaded.get();
}

// wchar_t is 16 bits on Windows, so the result can go to ICU as UTF-16. Empty input returns early
// because the conversion call treats a length of zero as an error.
std::wstring toWide(std::string_view text) {
    if (text.empty()) return {};
    // The first call measures, the second fills. An explicit length means that no closing zero is
    // counted or needed.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The reverse of toWide, with the same early return for empty text and the same two calls.
std::string toUtf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

// ICU's preflighting: a call that overflows reports the size it needs and is made again.
template <typename Call> std::wstring withBuffer(std::size_t guess, Call call, bool& ok) {
    // `guess` must be large enough to make the usual case a single call; a wrong guess costs a
    // second call, not the result. `call` may therefore run twice and must give the same answer
    // both times.
    std::wstring out(guess, L'\0');
    UErrorCode status = kZeroError;
    std::int32_t length = call(out.data(), static_cast<std::int32_t>(out.size()), &status);
    if (status == kBufferOverflow) {
        // The retry has exactly the reported length and no room for ICU's closing zero. ICU
        // answers that with a warning, which failed() lets through.
        out.assign(static_cast<std::size_t>(length), L'\0');
        status = kZeroError;
        length = call(out.data(), static_cast<std::int32_t>(out.size()), &status);
    }
    ok = !failed(status) && length >= 0;
    // Cuts the unused tail of the guess, or empties the string on failure so that no partial text
    // is left.
    out.resize(ok ? static_cast<std::size_t>(length) : 0);
    return out;
}

// The fallback format, the same for every locale. An instant that localtime_s refuses gives an
// empty string.
std::string plainDateTime(std::int64_t epochMs) {
    const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm local{};
    if (localtime_s(&local, &seconds) != 0) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

} // namespace

int collate(std::string_view a, std::string_view b) {
    const Icu* icu = systemIcu();
    if (icu != nullptr) {
        // Collators are not safe to share across threads; one per thread, made once.
        thread_local UCollator* root = [icu] {
            UErrorCode status = kZeroError;
            UCollator* opened = icu->ucolOpen("", &status);
            // A failed open is remembered as null for this thread, so later comparisons go
            // straight to byte order.
            return failed(status) ? nullptr : opened;
        }();
        if (root != nullptr) {
            UErrorCode status = kZeroError;
            const int result =
                icu->ucolStrcollUtf8(root, a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                     static_cast<std::int32_t>(b.size()), &status);
            if (!failed(status)) return result < 0 ? -1 : (result > 0 ? 1 : 0);
        }
    }
    // Reached when ICU is absent, the collator could not be opened or the comparison failed.
    // string_view compares bytes as unsigned, so non-ASCII text follows ASCII.
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::string nfkd(std::string_view text) {
    const Icu* icu = systemIcu();
    if (icu == nullptr) return std::string(text);
    UErrorCode status = kZeroError;
    const UNormalizer2* normalizer = icu->unorm2GetNfkdInstance(&status);
    if (failed(status) || normalizer == nullptr) return std::string(text);
    const std::wstring source = toWide(text);
    bool ok = false;
    // Twice the size plus 16 covers ordinary text. Two U+FDFA characters do not fit: each
    // decomposes to 18 units, so 36 are needed against a guess of 20, and the second call is made.
    const std::wstring normalized = withBuffer(
        source.size() * 2 + 16,
        [&](UChar* out, std::int32_t capacity, UErrorCode* code) {
            return icu->unorm2Normalize(normalizer, source.data(),
                                        static_cast<std::int32_t>(source.size()), out, capacity,
                                        code);
        },
        ok);
    return ok ? toUtf8(normalized) : std::string(text);
}

std::string toLowerEnglish(std::string_view text) {
    const Icu* icu = systemIcu();
    if (icu != nullptr) {
        const std::wstring source = toWide(text);
        bool ok = false;
        // Lower-casing can lengthen text: U+0130 becomes two units, so twenty of them need 40
        // against a guess of 36 and take the second call.
        const std::wstring lowered = withBuffer(
            source.size() + 16,
            [&](UChar* out, std::int32_t capacity, UErrorCode* code) {
                return icu->uStrToLower(out, capacity, source.data(),
                                        static_cast<std::int32_t>(source.size()), "en", code);
            },
            ok);
        if (ok) return toUtf8(lowered);
    }
    // Without ICU only A to Z are lowered; other letters keep their case.
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

std::string formatMediumDateTime(std::int64_t epochMs, std::string_view locale) {
    const Icu* icu = systemIcu();
    if (icu == nullptr) return plainDateTime(epochMs);
    const bool french = locale.substr(0, 2) == "fr" && (locale.size() == 2 || locale[2] == '-');
    // One formatter per language and thread, kept until the process ends.
    thread_local UDateFormat* formats[2] = {nullptr, nullptr};
    UDateFormat*& format = formats[french ? 1 : 0];
    if (format == nullptr) {
        UErrorCode status = kZeroError;
        // udat_open takes the time style before the date style, so short belongs first. The null
        // zone selects the default time zone, and the null pattern is unused with these styles.
        format = icu->udatOpen(kDateStyleShort, kDateStyleMedium, french ? "fr_FR" : "en_US",
                               nullptr, -1, nullptr, -1, &status);
        // A null slot makes the next call try again, unlike the collator, whose failure is kept.
        if (failed(status)) format = nullptr;
    }
    if (format == nullptr) return plainDateTime(epochMs);
    bool ok = false;
    std::wstring formatted = withBuffer(
        64,
        [&](UChar* out, std::int32_t capacity, UErrorCode* code) {
            return icu->udatFormat(format, static_cast<UDate>(epochMs), out, capacity, nullptr,
                                   code);
        },
        ok);
    if (!ok) return plainDateTime(epochMs);
    // Swaps one unit for one unit, so the length ICU reported still holds.
    for (wchar_t& c : formatted)
        if (c == 0x202F) c = L' ';
    return toUtf8(formatted);
}

} // namespace telvora::text::services
