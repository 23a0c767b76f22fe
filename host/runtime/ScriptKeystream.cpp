#include "ScriptKeystream.h"

#include "Fnv1a.h"

#include <cstdint>

namespace telvora::host {
namespace {

constexpr std::uint64_t scramblingConstant = 0x5445'4C56'4F52'4131ULL;

} // namespace

std::string applyScriptKeystream(std::string_view relativePath, std::string_view bytes) {
    std::uint64_t state = fnv1a64(relativePath) ^ scramblingConstant;
    // xorshift never leaves zero; the constant stands in for that one unlucky seed.
    if (state == 0) state = scramblingConstant;
    std::string out(bytes);
    for (char& c : out) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^
                              static_cast<std::uint8_t>(state >> 32));
    }
    return out;
}

} // namespace telvora::host
