/*
 * Reads the window and port options into AppOptions and hands them to the shell, whose return
 * value becomes the exit code. Options not given keep their defaults, and a bad one stops with a
 * usage error before anything starts.
 */
#include "AppCommand.h"

#include "AppRun.h"

#include <charconv>

namespace telvora::cli {
namespace {

std::optional<int> parseWhole(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: 80x parses as 80 but stops before the x. Empty text and
    // overflow come back as an error code.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

CliCommand appCommand() {
    CliCommand command{"app", "[--port N] [--no-window] [--idle-exit SECONDS]",
                       "Open the application window (the default command); --no-window only "
                       "prints the address to open.",
                       nullptr};
    command.run = [command](const std::vector<std::string>& args) {
        shell::AppOptions options;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--no-window") {
                options.openWindow = false;
            } else if (arg == "--port" || arg == "--idle-exit") {
                if (i + 1 >= args.size()) return usageError(command, arg + " needs a value.");
                // The index moves to the value here, so args[i] in the message below is the
                // rejected value. Port 0 is accepted, but an idle time must be at least one
                // second.
                const auto value = arg == "--port" ? parseWhole(args[++i], 0, 65535)
                                                   : parseWhole(args[++i], 1, 86400);
                if (!value) return usageError(command, arg + " has an invalid value: " + args[i]);
                (arg == "--port" ? options.port : options.idleExitSeconds.emplace()) = *value;
            } else {
                return usageError(command, "unknown argument " + arg + ".");
            }
        }
        return shell::runApp(options);
    };
    return command;
}

} // namespace telvora::cli
