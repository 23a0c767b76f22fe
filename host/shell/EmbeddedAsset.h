#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace telvora::shell {

// One page asset as the build stored it: Brotli-compressed bytes under its URL path.
struct EmbeddedAsset {
    std::string_view path;
    std::span<const unsigned char> compressed;
    std::size_t size;
};

// The table generated from the page build folder, in path order.
std::span<const EmbeddedAsset> embeddedAssets();

} // namespace telvora::shell
