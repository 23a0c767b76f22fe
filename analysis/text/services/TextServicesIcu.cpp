/*
 * Implements collation, NFKD, English lower-casing and date formatting with ICU's C++ interface.
 * Text arrives as UTF-8, is converted to ICU's UTF-16 strings where a call needs them, and goes
 * back as UTF-8. The collator and the two date formatters are kept per thread and built on first
 * use.
 */
#include "text/TextServices.h"

#include <cstdlib>
#include <memory>
#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

namespace telvora::text::services {

namespace {

icu::Collator& rootCollator() {
    // Collators are not safe to share across threads; one per thread, made once.
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(
            icu::Collator::createInstance(icu::Locale::getRoot(), status));
        // Without a collator there is no order to offer, so the process stops; a failure in a
        // single comparison is handled in collate instead.
        if (U_FAILURE(status) || !made) std::abort();
        return made;
    }();
    return *collator;
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Malformed UTF-8 becomes U+FFFD here, so text that went through ICU may differ from its input
// even where no rule applied.
icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

// Slot 1 is French, slot 0 English; each is filled the first time its language is asked for on
// this thread.
icu::DateFormat& mediumDateTimeFormat(bool french) {
    thread_local std::unique_ptr<icu::DateFormat> formats[2];
    auto& slot = formats[french ? 1 : 0];
    if (!slot) {
        slot.reset(icu::DateFormat::createDateTimeInstance(
            icu::DateFormat::kMedium, icu::DateFormat::kShort,
            french ? icu::Locale("fr", "FR") : icu::Locale("en", "US")));
        if (!slot) std::abort();
    }
    return *slot;
}

} // namespace

int collate(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = rootCollator().compareUTF8(
        icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
    // Plain byte order stands in when the comparison fails, so callers still get -1, 0 or 1.
    if (U_FAILURE(status)) return a < b ? -1 : (b < a ? 1 : 0);
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

// On an ICU failure the text comes back as it was, not normalized.
std::string nfkd(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFKDInstance(status);
    if (U_FAILURE(status) || normalizer == nullptr) return std::string(text);
    const icu::UnicodeString normalized = normalizer->normalize(fromUtf8(text), status);
    if (U_FAILURE(status)) return std::string(text);
    return toUtf8(normalized);
}

std::string toLowerEnglish(std::string_view text) {
    icu::UnicodeString value = fromUtf8(text);
    value.toLower(icu::Locale::getEnglish());
    return toUtf8(value);
}

std::string formatMediumDateTime(std::int64_t epochMs, std::string_view locale) {
    icu::UnicodeString formatted;
    // The third character is checked so that "fr" and "fr-CA" count as French but "fra" does not.
    const bool french = locale.substr(0, 2) == "fr" && (locale.size() == 2 || locale[2] == '-');
    mediumDateTimeFormat(french).format(static_cast<UDate>(epochMs), formatted);
    formatted.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x202F)),
                             icu::UnicodeString(static_cast<UChar32>(0x20)));
    return toUtf8(formatted);
}

} // namespace telvora::text::services
