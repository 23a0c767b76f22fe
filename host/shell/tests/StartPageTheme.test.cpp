/*
 * Checks that the stored preference changes the root element's theme attributes and nothing else,
 * that unknown values count as light, and which paths are entry pages.
 */
#include "StartPageTheme.h"

#include <gtest/gtest.h>

namespace telvora::shell {
namespace {

// The paragraph repeats the root's attributes on purpose: an edit that went beyond the first match
// would change the body and fail the test.
const std::string page =
    "<!doctype html><html lang=\"fr\" data-theme=\"light\" "
    "data-theme-preference=\"light\" style=\"color-scheme: light\"><body>"
    "<p data-theme=\"light\" data-theme-preference=\"light\"></p></body></html>";

// No edited page means that the original is served, so the comparison falls back to it.
std::string rootOf(const std::optional<std::string>& edited) {
    const std::string& html = edited ? *edited : page;
    return html.substr(0, html.find("<body>"));
}

TEST(StartPageTheme, RootElementCarriesTheStoredPreference) {
    struct Case {
        std::optional<std::string> stored;
        const char* root;
    };
    // "Dark" shows that case matters, and the value with markup shows that foreign text does not
    // reach the page. "system" is first drawn light but keeps its own preference.
    const std::vector<Case> cases{
        {"dark", R"(data-theme="dark" data-theme-preference="dark")"},
        {"system", R"(data-theme="light" data-theme-preference="system")"},
        {"light", R"(data-theme="light" data-theme-preference="light")"},
        {std::nullopt, R"(data-theme="light" data-theme-preference="light")"},
        {"Dark", R"(data-theme="light" data-theme-preference="light")"},
        {"\"><script>", R"(data-theme="light" data-theme-preference="light")"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        const auto edited = withStoredTheme(page, c.stored);
        EXPECT_EQ(rootOf(edited), std::string("<!doctype html><html lang=\"fr\" ") + c.root +
                                      " style=\"color-scheme: light\">");
        // Only the root element changes.
        const std::string& html = edited ? *edited : page;
        EXPECT_EQ(html.substr(html.find("<body>")), page.substr(page.find("<body>")));
    }
}

TEST(StartPageTheme, PageWithoutTheAttributesIsLeftAlone) {
    // One attribute alone is not the expected pair, so there is nothing to replace.
    EXPECT_FALSE(withStoredTheme("<html data-theme=\"dark\"></html>", "dark"));
    EXPECT_TRUE(isEntryPage("dashboard/index.html"));
    // The whole path is compared, so an index.html in another folder does not count.
    EXPECT_FALSE(isEntryPage("assets/index.html"));
}

} // namespace
} // namespace telvora::shell
