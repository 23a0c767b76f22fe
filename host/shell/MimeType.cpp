/*
 * Finds the Content-Type for a path by comparing its extension with a fixed table, and falls back
 * to a generic binary type.
 */
#include "MimeType.h"

#include <array>
#include <utility>

namespace telvora::shell {

std::string_view mimeTypeFor(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> types{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".webp", "image/webp"},
        {".ico", "image/x-icon"},
        {".wasm", "application/wasm"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".txt", "text/plain; charset=utf-8"},
        {".map", "application/json"},
    }};
    // The last dot counts and stays in the extension, so "app.min.js" gives ".js". In
    // "v1.2/readme" it gives ".2/readme", which matches no entry and takes the fallback.
    const auto dot = path.rfind('.');
    if (dot != std::string_view::npos) {
        const auto extension = path.substr(dot);
        // The match is exact, so ".PNG" in capitals takes the fallback too.
        for (const auto& [known, type] : types)
            if (known == extension) return type;
    }
    return "application/octet-stream";
}

} // namespace telvora::shell
