/*
 * Decides which folder holds the store and makes sure it exists. chosenFolder picks the path from
 * environment variables or the home directory, storeFolder creates it when missing, and storeFile
 * appends the database name; the database itself is created later, when it is opened.
 */
#include "StoreFolder.h"

#include "../platform/Environment.h"
#include "../platform/PathText.h"

namespace telvora::host {
namespace {

std::optional<std::filesystem::path> nonEmptyVariable(const char* name) {
    auto value = environmentVariable(name);
    // A variable set to nothing counts as unset, so the next candidate gets its turn.
    if (!value || value->empty()) return std::nullopt;
    return pathFromUtf8(*value);
}

Result<std::filesystem::path> chosenFolder() {
    // The first match wins. This variable names the folder itself, while the others name a base
    // directory that gets a subfolder.
    if (auto chosen = nonEmptyVariable("TELVORA_DATA_DIR")) return *chosen;
#ifdef _WIN32
    if (auto local = nonEmptyVariable("LOCALAPPDATA")) return *local / "TelvoraVuze";
#else
    if (auto data = nonEmptyVariable("XDG_DATA_HOME")) return *data / "telvora-vuze";
    if (auto home = userProfileDirectory()) return *home / ".local" / "share" / "telvora-vuze";
#endif
    return Failure{"No folder for the Telvora store was found: set TELVORA_DATA_DIR."};
}

} // namespace

Result<std::filesystem::path> storeFolder() {
    auto folder = chosenFolder();
    if (!folder) return folder;
    std::error_code error;
    // An existing folder is returned with its permissions unchanged.
    if (std::filesystem::is_directory(*folder, error)) return folder;
    if (folder->has_parent_path())
        std::filesystem::create_directories(folder->parent_path(), error);
    // create_directory returns true only if this call made the folder, so only a new one is
    // restricted to its owner. Parents created above keep the default permissions.
    if (!error && std::filesystem::create_directory(*folder, error))
        std::filesystem::permissions(*folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    std::error_code ignored;
    // Another process may have created the folder in the meantime, so an error counts only if the
    // folder is still not there.
    if (error && !std::filesystem::is_directory(*folder, ignored))
        return Failure{"Unable to create the Telvora store folder " + folder->string() + ": " +
                       error.message()};
    return folder;
}

Result<std::filesystem::path> storeFile() {
    auto folder = storeFolder();
    if (!folder) return folder;
    return *folder / "telvora.db";
}

} // namespace telvora::host
