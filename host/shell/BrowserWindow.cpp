/*
 * Finds a browser for the app window and starts it as a child process with its own profile. The
 * caller first picks the executable, then passes it with the URL and profile folder to openWindow,
 * which builds the argument list and returns the running child or a failure.
 */
#include "BrowserWindow.h"

#include "platform/Environment.h"
#include "platform/ExecutableSearch.h"
#include "platform/PathText.h"
#include "platform/PdfBrowser.h"

namespace telvora::shell {

std::optional<std::filesystem::path> findWindowBrowser() {
    // A named browser wins before the display check, and if it cannot be resolved no other
    // candidate is tried.
    if (auto named = host::environmentVariable("TELVORA_APP_BROWSER"); named && !named->empty())
        return host::resolveExecutable(host::pathFromUtf8(*named));
#ifdef _WIN32
    return host::findInstalledEdge();
#else
    const bool display = host::environmentVariable("DISPLAY").has_value() ||
                         host::environmentVariable("WAYLAND_DISPLAY").has_value();
    if (!display) return std::nullopt;
    // Order is preference: the first name that resolves is used.
    const char* candidates[] = {"chromium", "chromium-browser", "google-chrome",
                                "google-chrome-stable", "microsoft-edge"};
    for (const char* candidate : candidates)
        if (auto found = host::resolveExecutable(candidate)) return found;
    return std::nullopt;
#endif
}

std::vector<std::string> windowBrowserArguments(const std::string& url,
                                                const std::filesystem::path& profile) {
    // A private profile keeps the window its own process, so its end is the app's end.
    return {"--app=" + url,
            "--user-data-dir=" + host::utf8FromPath(profile),
            "--window-size=1600,1000",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-extensions",
            "--disable-sync"};
}

host::Result<host::ChildProcess> openWindow(const std::filesystem::path& browser,
                                            const std::string& url,
                                            const std::filesystem::path& profile) {
    host::ChildSpec spec;
    spec.executable = browser;
    // The arguments stay separate strings, so a profile path with spaces needs no quoting here.
    spec.arguments = windowBrowserArguments(url, profile);
    spec.lowerPriority = false;
    spec.captureOutput = false;
    return host::ChildProcess::start(spec);
}

} // namespace telvora::shell
