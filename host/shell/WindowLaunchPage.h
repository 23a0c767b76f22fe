#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <string>

namespace telvora::shell {

// A browser's command line can be read by every local user, so the window is not given the
// address with its token: it opens this page, kept in the window's private profile folder,
// which sends it on to the address.
host::Result<std::filesystem::path> writeWindowLaunchPage(const std::filesystem::path& folder,
                                                          const std::string& url);

// The file:// address of such a page.
std::string fileUrlOf(const std::filesystem::path& page);

} // namespace telvora::shell
