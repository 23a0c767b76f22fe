#pragma once

#include <string>
#include <string_view>

namespace telvora::shell {

// 128 random bits as 32 hex digits: the window's proof that a request comes from it.
std::string makeSessionToken();

// Compares in time independent of where the texts first differ.
bool tokenMatches(std::string_view expected, std::string_view offered);

} // namespace telvora::shell
