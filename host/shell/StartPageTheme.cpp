/*
 * Recognises the entry pages and writes the stored theme into their root element by replacing one
 * fixed piece of text.
 */
#include "StartPageTheme.h"

namespace telvora::shell {
namespace {

// Must match the built pages character for character. With another order or spacing the search
// finds nothing and the page keeps its light theme.
constexpr std::string_view builtAttributes = R"(data-theme="light" data-theme-preference="light")";

} // namespace

bool isEntryPage(std::string_view assetPath) {
    return assetPath == "index.html" || assetPath == "dashboard/index.html" ||
           assetPath == "diagnostics/index.html";
}

std::optional<std::string> withStoredTheme(std::string_view page,
                                           const std::optional<std::string>& storedTheme) {
    std::string preference = storedTheme.value_or("light");
    // Only three fixed words get past this line, so stored text itself is never written into the
    // markup.
    if (preference != "dark" && preference != "system") preference = "light";
    if (preference == "light") return std::nullopt;
    // Only the first occurrence is replaced, so the root element must come before any other with
    // the same attributes.
    const auto at = page.find(builtAttributes);
    if (at == std::string_view::npos) return std::nullopt;
    // "system" follows the operating system, which only the page can ask: light until then.
    const std::string resolved = preference == "dark" ? "dark" : "light";
    std::string edited(page.substr(0, at));
    edited += "data-theme=\"" + resolved + "\" data-theme-preference=\"" + preference + "\"";
    edited += page.substr(at + builtAttributes.size());
    return edited;
}

} // namespace telvora::shell
