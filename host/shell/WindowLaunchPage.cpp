/*
 * Writes a small page that forwards the browser to the given address, and turns the path of such a
 * page into a file URL for opening it.
 */
#include "WindowLaunchPage.h"

#include <fstream>

namespace telvora::shell {

host::Result<std::filesystem::path> writeWindowLaunchPage(const std::filesystem::path& folder,
                                                          const std::string& url) {
    const auto page = folder / "telvora-launch.html";
    // The address is the shell's own: digits, a loopback host and a hexadecimal token, nothing
    // that needs escaping in HTML or script.
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    // The script replaces the launch page in the history, so going back does not return to it; the
    // refresh covers a browser that runs no script.
    out << "<!doctype html><meta charset=\"utf-8\"><title>Telvora Vuze</title>"
        << "<meta http-equiv=\"refresh\" content=\"0;url=" << url << "\">"
        << "<script>location.replace(\"" << url << "\");</script>\n";
    // Closing flushes the buffer, so the check after it also catches a late write error, as well
    // as a file that never opened.
    out.close();
    if (!out) return host::Failure{"Unable to write the window launch page " + page.string() + "."};
    std::error_code ignored;
    std::filesystem::permissions(
        page, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    return page;
}

std::string fileUrlOf(const std::filesystem::path& page) {
    std::string url = "file://";
#ifdef _WIN32
    // A Windows path starts with its drive, as in "C:/", and needs a third slash; an absolute path
    // elsewhere brings its own.
    url += '/';
#endif
    for (const char c : page.generic_string()) {
        // A plain char may be negative, which would index outside the digit table below.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' ||
                           c == '.' || c == '~' || c == ':';
        if (plain) {
            url += c;
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            // A space, byte 0x20, becomes "%20".
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0xF];
        }
    }
    return url;
}

} // namespace telvora::shell
