/*
 * Turns a path into a file URL in one pass over its bytes.
 */
#include "FileUrl.h"

namespace telvora::host {

std::string fileUrlOf(std::string_view pathText) {
    std::string url = "file:///";
    // A POSIX absolute path brings its own root slash.
    if (pathText.starts_with('/')) pathText.remove_prefix(1);
    for (const char c : pathText) {
        switch (c) {
        case '\\':
            url += '/';
            break;
        case '%':
            url += "%25";
            break;
        case ' ':
            url += "%20";
            break;
        case '#':
            url += "%23";
            break;
        default:
            url += c;
        }
    }
    return url;
}

} // namespace telvora::host
