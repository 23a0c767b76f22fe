/*
 * Makes the session token and compares an offered one with it.
 */
#include "SessionToken.h"

#include <array>
#include <random>

namespace telvora::shell {

std::string makeSessionToken() {
    std::random_device device; // the operating system's random source
    static constexpr char digits[] = "0123456789abcdef";
    std::string token;
    for (int word = 0; word < 4; ++word) {
        // Each draw gives eight digits, lowest nibble first: 0x1234abcd becomes "dcba4321".
        auto value = static_cast<std::uint32_t>(device());
        for (int nibble = 0; nibble < 8; ++nibble, value >>= 4)
            token += digits[value & 0xF];
    }
    return token;
}

bool tokenMatches(std::string_view expected, std::string_view offered) {
    // An empty expected token matches nothing, not even an empty offer. Equal sizes keep the
    // indexing below in range.
    if (expected.empty() || offered.size() != expected.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ offered[i]);
    return difference == 0;
}

} // namespace telvora::shell
