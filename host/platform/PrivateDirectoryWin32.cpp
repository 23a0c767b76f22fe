#include "PrivateDirectory.h"

#include "Environment.h"
#include "SystemErrorText.h"
#include "WideText.h"

#include <string>
#include <windows.h>

namespace telvora::host {

// The temporary folder is already the user's own on Windows; what is left to rule out is a
// link (a junction or symbolic link) planted where our folder should be.
std::optional<std::string> checkPrivateDirectory(const std::filesystem::path& directory) {
    const DWORD attributes = ::GetFileAttributesW(directory.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return systemErrorText(::GetLastError());
    const std::string shown = utf8FromPath(directory);
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return "the private folder " + shown + " is a link";
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return "the private folder " + shown + " is not a directory";
    return std::nullopt;
}

// The runtime directory, progress files and browser profiles sit right in the user's
// temporary folder, as Windows programs expect.
Result<std::filesystem::path> privateWorkingBase() {
    const auto base = temporaryDirectory();
    if (auto problem = checkPrivateDirectory(base))
        return Failure{"Unsafe private folder: " + *problem};
    return base;
}

} // namespace telvora::host
