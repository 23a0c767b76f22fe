/*
 * Looks up embedded page assets by URL path and unpacks them on request. The lookup returns a
 * pointer into the table, so the table's storage must outlive the result.
 */
#include "AssetStore.h"

#include <brotli/decode.h>

namespace telvora::shell {

AssetStore::AssetStore(std::span<const EmbeddedAsset> table) : table_(table) {}

const EmbeddedAsset* AssetStore::find(std::string_view urlPath) const {
    while (!urlPath.empty() && urlPath.front() == '/')
        urlPath.remove_prefix(1);
    // "/" becomes "index.html" and "/dashboard/" becomes "dashboard/index.html"; "/dashboard"
    // without the final slash gets no such ending.
    std::string path(urlPath);
    if (path.empty() || path.back() == '/') path += "index.html";
    for (const auto& asset : table_)
        if (asset.path == path) return &asset;
    // The entry pages are the start page until a build provides pages of their own.
    if (path == "dashboard/index.html" || path == "diagnostics/index.html")
        return find("index.html");
    return nullptr;
}

std::optional<std::string> AssetStore::decompress(const EmbeddedAsset& asset) {
    std::string bytes(asset.size, '\0');
    // Goes in as the buffer's capacity and comes back as the decoded length, so output longer or
    // shorter than recorded is refused.
    std::size_t size = bytes.size();
    if (BrotliDecoderDecompress(asset.compressed.size(), asset.compressed.data(), &size,
                                reinterpret_cast<uint8_t*>(bytes.data())) !=
            BROTLI_DECODER_RESULT_SUCCESS ||
        size != asset.size)
        return std::nullopt;
    return bytes;
}

} // namespace telvora::shell
