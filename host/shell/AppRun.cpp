#include "AppRun.h"

#include "AssetStore.h"
#include "BrowserWindow.h"
#include "EventBroadcaster.h"
#include "ExitSignals.h"
#include "ShellServer.h"
#include "WindowLaunchPage.h"
#include "commands/CommandDispatcher.h"
#include "commands/HostServices.h"
#include "platform/Environment.h"
#include "platform/PrivateDirectory.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

namespace telvora::shell {
namespace {

constexpr int defaultIdleExitWithWindow = 30;
constexpr auto pollInterval = std::chrono::milliseconds(200);

// The window's profile sits beside the runtime directory, not in it: a rebuild of the
// runtime directory removes everything in it, and the browser must not lose its profile.
std::optional<std::filesystem::path> windowProfile() {
    auto base = host::privateWorkingBase();
    if (!base) return std::nullopt;
    auto profile = *base / ("TelvoraVuze-window-" + std::to_string(host::currentProcessId()));
    std::error_code error;
    std::filesystem::create_directories(profile, error);
    if (error) return std::nullopt;
    return profile;
}

} // namespace

int runApp(const AppOptions& options) {
    ExitSignals signals;
    EventBroadcaster events;
    host::HostServices services(events);
    host::CommandTable table(services);
    host::CommandDispatcher dispatcher(table);
    AssetStore assets;
    ShellServer server(table, dispatcher, events, assets, services);

    if (auto started = server.start(options.port); !started) {
        std::cerr << "telvora: " << started.error() << '\n';
        return 1;
    }
    const std::string url = server.url();
    // The page's first request reads the stored theme: opening (or creating) the store now,
    // while the window or browser starts, keeps that out of the page's start. A store that
    // cannot be opened is reported by the command that needs it.
    std::thread storeOpening([&services] { (void)services.store(); });

    std::optional<host::ChildProcess> window;
    std::optional<std::filesystem::path> profile;
    if (options.openWindow) {
        if (auto browser = findWindowBrowser()) {
            profile = windowProfile();
            if (profile) {
                auto launchPage = writeWindowLaunchPage(*profile, url);
                auto opened =
                    launchPage
                        ? openWindow(*browser, fileUrlOf(*launchPage), *profile)
                        : host::Result<host::ChildProcess>(host::Failure{launchPage.error()});
                if (opened)
                    window.emplace(std::move(*opened));
                else
                    std::cerr << "telvora: the window could not be opened: " << opened.error()
                              << '\n';
            }
        }
    }
    std::cout << "Telvora Vuze is running at " << url << std::endl;

    std::optional<int> idleSeconds = options.idleExitSeconds;
    if (!idleSeconds && window) idleSeconds = defaultIdleExitWithWindow;
    for (;;) {
        if (signals.waitFor(pollInterval)) break;
        if (window) {
            auto ended = window->tryWait();
            if (!ended || ended->has_value()) break;
        }
        if (idleSeconds) {
            const auto since = events.emptySince();
            if (since &&
                std::chrono::steady_clock::now() - *since >= std::chrono::seconds(*idleSeconds))
                break;
        }
    }

    storeOpening.join();
    server.stop();
    services.shutdown();
    if (window) window->kill();
    if (profile) {
        std::error_code ignored;
        std::filesystem::remove_all(*profile, ignored);
    }
    std::cout.flush();
    // Jobs still running are not waited for: their workers and children are left as they are.
    std::_Exit(0);
}

} // namespace telvora::shell
