#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::text {

// Milliseconds since the Unix epoch of an ISO 8601 date or date-time text (strict grammar:
// YYYY[-MM[-DD]] or +-YYYYYY, optional Thh:mm[:ss[.fff...]], optional Z or +-hh:mm; a date
// alone is midnight UTC, a date-time without offset is local time). Nothing for anything else.
std::optional<std::int64_t> parseIsoDateTime(std::string_view text);

// The evidence-date test: a non-blank text that parses.
std::optional<std::int64_t> evidenceDate(std::string_view text);

// YYYY-MM-DDTHH:mm:ss.sssZ (years outside 0..9999 as +-YYYYYY), as a script's toISOString.
std::string formatIsoUtc(std::int64_t epochMs);

} // namespace telvora::text
