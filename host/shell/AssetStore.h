#pragma once

#include "EmbeddedAsset.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace telvora::shell {

// The embedded page assets by URL path; "/" and the entry folders lead to their index.html.
class AssetStore {
public:
    explicit AssetStore(std::span<const EmbeddedAsset> table = embeddedAssets());

    const EmbeddedAsset* find(std::string_view urlPath) const;

    // The original bytes; nothing when the stored data is damaged.
    static std::optional<std::string> decompress(const EmbeddedAsset& asset);

private:
    std::span<const EmbeddedAsset> table_;
};

} // namespace telvora::shell
