/*
 * Implements the text services for WebAssembly by calling the page's JavaScript. Strings cross as
 * a pointer and a byte length, and the page decodes them from the module's memory. Results that
 * vary in size come back in a block from telvora_text_alloc, which takeText copies and frees. The
 * decoder, encoder, collator and date formatters live on Module.telvoraText and are shared by the
 * calls that need them. Wall times are turned into instants from the local fields that the page's
 * Date reports.
 */
#include "text/TextServices.h"

#include "text/CivilDate.h"
#include "text/LocalWallTime.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

// Results come back as UTF-8 in memory the page's side takes from this allocator; C++ frees it.
extern "C" EMSCRIPTEN_KEEPALIVE void* telvora_text_alloc(int size) {
    // The page calls this by its exported name, so KEEPALIVE must stay or the linker may drop it.
    // It has to remain malloc, because takeText releases the block with std::free.
    return std::malloc(static_cast<std::size_t>(size));
}

namespace {

// The page's Intl objects are costly to build: they are made once and kept on the module.
EM_JS(int, telvoraJsCollate, (const char* a, int aLength, const char* b, int bLength), {
    var t = Module.telvoraText ||
            (Module.telvoraText = {decoder : new TextDecoder(), encoder : new TextEncoder()});
    if (!t.collator) t.collator = new Intl.Collator("und");
    var left = t.decoder.decode(HEAPU8.subarray(a, a + aLength));
    var right = t.decoder.decode(HEAPU8.subarray(b, b + bLength));
    return t.collator.compare(left, right);
});

// operation 0: NFKD, 1: lower case.
EM_JS(char*, telvoraJsTransform, (int operation, const char* text, int length, int* outLength), {
    var t = Module.telvoraText ||
            (Module.telvoraText = {decoder : new TextDecoder(), encoder : new TextEncoder()});
    var value = t.decoder.decode(HEAPU8.subarray(text, text + length));
    var result = operation == 0 ? value.normalize("NFKD") : value.toLowerCase();
    var bytes = t.encoder.encode(result);
    var out = _telvora_text_alloc(bytes.length + 1);
    if (!out) return 0;
    HEAPU8.set(bytes, out);
    HEAPU8[out + bytes.length] = 0;
    HEAP32[outLength >> 2] = bytes.length;
    return out;
});

// The local calendar fields of an instant, as the page's Date reads them in its zone.
EM_JS(void, telvoraJsLocalFields, (double epochMs, int* fields), {
    var date = new Date(epochMs);
    var values = [
        date.getFullYear(), date.getMonth() + 1, date.getDate(), date.getHours(), date.getMinutes(),
        date.getSeconds()
    ];
    for (var i = 0; i < 6; i++)
        HEAP32[(fields >> 2) + i] = values[i];
});

// Returns null, with outLength untouched, when the allocation fails. The length written excludes
// the closing zero byte.
EM_JS(char*, telvoraJsFormatDate, (double epochMs, int french, int* outLength), {
    var t = Module.telvoraText ||
            (Module.telvoraText = {decoder : new TextDecoder(), encoder : new TextEncoder()});
    var key = french ? "dateFr" : "dateEn";
    if (!t[key])
        t[key] = new Intl.DateTimeFormat(french ? "fr-FR" : "en-US",
                                         {dateStyle : "medium", timeStyle : "short"});
    var result = t[key].format(new Date(epochMs)).split(String.fromCharCode(0x202F)).join(" ");
    var bytes = t.encoder.encode(result);
    var out = _telvora_text_alloc(bytes.length + 1);
    if (!out) return 0;
    HEAPU8.set(bytes, out);
    HEAPU8[out + bytes.length] = 0;
    HEAP32[outLength >> 2] = bytes.length;
    return out;
});

// String(x) of a double is ASCII and at most 25 characters.
EM_JS(int, telvoraJsNumberText, (double value, char* out, int capacity), {
    var text = String(value);
    var n = Math.min(text.length, capacity);
    for (var i = 0; i < n; i++)
        HEAPU8[out + i] = text.charCodeAt(i);
    return n;
});

// Offsets are computed from the local fields rather than getTimezoneOffset(), which drops the
// seconds of local mean time offsets.
std::int64_t offsetAt(std::int64_t epochMs) {
    // Year, month 1..12, day, hour, minute and second, in the order the page writes them.
    int fields[6] = {};
    telvoraJsLocalFields(static_cast<double>(epochMs), fields);
    // Rounding down matters before the epoch: -1 ms lies in second -1, where the local fields read
    // 59 seconds, so truncating to 0 would put the offset one second out.
    const std::int64_t seconds = telvora::text::floorDiv(epochMs, 1000);
    const std::int64_t localSeconds =
        telvora::text::daysFromCivil(fields[0], fields[1], fields[2]) * 86400 + fields[3] * 3600 +
        fields[4] * 60 + fields[5];
    // Local time minus UTC, so zones east of Greenwich are positive: at instant 0 in a zone one
    // hour ahead the fields give 3600 seconds, hence 3600000.
    return (localSeconds - seconds) * 1000;
}

// Takes ownership of a block from the page and frees it after copying. A null block, from a failed
// allocation, becomes an empty string, which callers cannot tell from an empty result.
std::string takeText(char* text, int length) {
    if (text == nullptr) return std::string();
    std::string out(text, static_cast<std::size_t>(length));
    std::free(text);
    return out;
}

} // namespace

namespace telvora::text::services {

int collate(std::string_view a, std::string_view b) {
    const int result = telvoraJsCollate(a.data(), static_cast<int>(a.size()), b.data(),
                                        static_cast<int>(b.size()));
    // The page's compare promises just the sign of its result, so it is reduced to -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

std::string nfkd(std::string_view text) {
    int length = 0;
    char* out = telvoraJsTransform(0, text.data(), static_cast<int>(text.size()), &length);
    return takeText(out, length);
}

// The page's toLowerCase follows no locale, so the browser's language does not alter the result.
std::string toLowerEnglish(std::string_view text) {
    int length = 0;
    char* out = telvoraJsTransform(1, text.data(), static_cast<int>(text.size()), &length);
    return takeText(out, length);
}

std::int64_t localWallTimeToEpochMs(int year, int month, int day, int hour, int minute, int second,
                                    int millisecond) {
    // The wall time counted in milliseconds as if it were UTC: one day after the epoch at 01:00
    // gives 86400000 + 3600000 = 90000000. The LL factors keep the sums in 64 bits.
    const std::int64_t wall = telvora::text::daysFromCivil(year, month, day) * 86400000 +
                              hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond;
    // offsetAt is passed as a function because the offset depends on the instant being looked for,
    // and may differ on either side of a clock change.
    return instantOfWallTime(wall, offsetAt);
}

std::string formatMediumDateTime(std::int64_t epochMs, std::string_view locale) {
    const bool french = locale.substr(0, 2) == "fr" && (locale.size() == 2 || locale[2] == '-');
    int length = 0;
    // The instant crosses as a double, which holds whole milliseconds exactly up to 2^53.
    char* out = telvoraJsFormatDate(static_cast<double>(epochMs), french ? 1 : 0, &length);
    return takeText(out, length);
}

std::string shortestNumberText(double value) {
    char buffer[40];
    // The page writes no closing zero byte, so the returned length alone marks the end of the
    // text.
    const int length = telvoraJsNumberText(value, buffer, static_cast<int>(sizeof buffer));
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace telvora::text::services
