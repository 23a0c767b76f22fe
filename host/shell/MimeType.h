#pragma once

#include <string_view>

namespace telvora::shell {

// The Content-Type of a page asset, by its extension.
std::string_view mimeTypeFor(std::string_view path);

} // namespace telvora::shell
