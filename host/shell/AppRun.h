#pragma once

#include <optional>

namespace telvora::shell {

struct AppOptions {
    int port = 0;
    bool openWindow = true;
    // Seconds without a connected page before exiting; by default 30 with a window, never
    // without one.
    std::optional<int> idleExitSeconds;
};

// Runs the application until its window closes, a SIGINT/SIGTERM arrives or it idles out;
// removes the runtime directory and the window profile at exit. Returns the exit code.
int runApp(const AppOptions& options);

} // namespace telvora::shell
