#include "LocalTarget.h"

#include "../platform/Environment.h"
#include "../platform/Utf8Text.h"

#include <algorithm>

namespace telvora::host {
namespace {

// Trims first, then drops trailing dots, then lowers A to Z: " PC1. " becomes "pc1". A name made
// of dots alone becomes empty and so counts as local.
std::string comparable(std::string_view name) {
    std::string text = trimWhiteSpace(name);
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

} // namespace

// The size test must come first, because std::equal reads as many characters from right as left
// has. Bytes outside A to Z are compared unchanged.
bool equalsIgnoringAsciiCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(a) == lower(b);
           });
}

bool isLocalTarget(std::string_view name, const std::string& computerName,
                   const std::string& dnsDomain) {
    const std::string target = comparable(name);
    if (target.empty() || target == "localhost" || target == "127.0.0.1" || target == "::1")
        return true;
    const std::string computer = comparable(computerName);
    if (!computer.empty() && target == computer) return true;
    const std::string domain = comparable(dnsDomain);
    // With computer "PC1" and domain "corp.example", the target "pc1.Corp.Example." matches. The
    // emptiness tests keep a missing part from building a name such as ".corp.example".
    return !computer.empty() && !domain.empty() && target == computer + "." + domain;
}

bool isLocalTarget(std::string_view name) {
#ifdef _WIN32
    // An unset variable becomes an empty string, which switches off the comparisons that need it.
    return isLocalTarget(name, environmentVariable("COMPUTERNAME").value_or(""),
                         environmentVariable("USERDNSDOMAIN").value_or(""));
#else
    return isLocalTarget(name, localComputerName(), localDnsDomain());
#endif
}

} // namespace telvora::host
