#pragma once

#include "platform/ChildProcess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace telvora::shell {

// The app window is the installed browser in app mode: Edge on Windows; elsewhere
// TELVORA_APP_BROWSER, else Chromium or Chrome on PATH. Nothing without a display.
std::optional<std::filesystem::path> findWindowBrowser();

std::vector<std::string> windowBrowserArguments(const std::string& url,
                                                const std::filesystem::path& profile);

host::Result<host::ChildProcess> openWindow(const std::filesystem::path& browser,
                                            const std::string& url,
                                            const std::filesystem::path& profile);

} // namespace telvora::shell
