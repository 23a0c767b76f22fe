/*
 * Reads JSON documents into two maps, catalogs and profiles, and works out a complete machine
 * profile on request. load() passes the embedded files and then the extra ones through addFile(),
 * which tells the two kinds apart and rejects bad documents. The maps keep profiles as written;
 * machineProfile() follows the "extends" names and folds the chain together with mergeProfile() at
 * each call, so a parent may be loaded after its child.
 */
#include "machine/ProfileLibrary.h"

#include "machine/EmbeddedProfiles.h"
#include "machine/SimFailure.h"
#include "platform/CurrentProcess.h"
#include "platform/Utf8Path.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace telvora::sim {

// Recurses only where both sides are objects: {"a":{"x":1,"y":2}} overlaid with
// {"a":{"x":null,"y":3}} gives {"a":{"y":3}}. An array in the overlay replaces the base's array
// whole.
Json mergeProfile(const Json& base, const Json& overlay) {
    if (!base.is_object() || !overlay.is_object()) return overlay;
    Json merged = base;
    for (const auto& [key, value] : overlay.items()) {
        if (value.is_null()) {
            merged.erase(key);
        } else if (merged.contains(key)) {
            merged[key] = mergeProfile(merged[key], value);
        } else {
            merged[key] = value;
        }
    }
    return merged;
}

void ProfileLibrary::addFile(const std::string& path, const std::string& text) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const std::exception& error) {
        throw SimFailure("The simulator profile " + path + " is not valid JSON: " + error.what());
    }
    const std::filesystem::path filePath = pathFromUtf8(path);
    // The folder decides the kind: "catalog/services.json" becomes the catalog "services", while a
    // file elsewhere has to be a profile that names itself.
    if (filePath.parent_path().filename() == "catalog") {
        catalogs_[utf8FromPath(filePath.stem())] = std::move(document);
        return;
    }
    if (!document.is_object() || !document.contains("profile") || !document["profile"].is_string())
        throw SimFailure("The simulator profile " + path + " has no profile name.");
    const std::string name = document["profile"].get<std::string>();
    // The name becomes a state file name: nothing that could leave the state folder.
    const bool plain = !name.empty() && name[0] != '.' &&
                       name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              "0123456789._-") == std::string::npos;
    if (!plain) throw SimFailure("The simulator profile " + path + " has an unusable name.");
    // The key is the name inside the document, not the file name, so a later document with the
    // same name replaces the earlier one.
    profiles_[name] = std::move(document);
}

ProfileLibrary ProfileLibrary::load() {
    ProfileLibrary library;
    const EmbeddedProfileFile* files = embeddedProfileFiles();
    for (std::size_t i = 0; i < embeddedProfileFileCount(); ++i)
        library.addFile(std::string(files[i].path), std::string(files[i].text));
    if (const std::string extraText = environmentValue("TELVORA_SIM_PROFILES");
        !extraText.empty()) {
        const std::filesystem::path extra = pathFromUtf8(extraText);
        // With an error code, a folder that cannot be opened gives an empty loop instead of an
        // exception, and the embedded profiles stand alone.
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(extra, error)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // addFile() looks at the parent folder's name, so the path must start below the extra
            // folder; otherwise an extra folder called "catalog" would turn its profiles into
            // catalogs.
            const auto relative = std::filesystem::relative(entry.path(), extra);
            library.addFile(genericUtf8FromPath(relative), text.str());
        }
    }
    return library;
}

std::vector<std::string> ProfileLibrary::profileNames() const {
    std::vector<std::string> names;
    for (const auto& [name, profile] : profiles_)
        names.push_back(name);
    return names;
}

bool ProfileLibrary::hasProfile(const std::string& name) const {
    return profiles_.count(name) != 0;
}

Json ProfileLibrary::machineProfile(const std::string& name) const {
    std::vector<const Json*> chain;
    std::string current = name;
    while (!current.empty()) {
        const auto found = profiles_.find(current);
        if (found == profiles_.end()) throw SimFailure("Unknown simulator profile: " + current);
        // A chain of nine profiles passes and the tenth step throws, which also stops a profile
        // that extends itself.
        if (chain.size() > 8) throw SimFailure("Simulator profiles extend each other in a loop.");
        chain.push_back(&found->second);
        const Json& parent = found->second.value("extends", Json());
        current = parent.is_string() ? parent.get<std::string>() : std::string();
    }
    Json merged = Json::object();
    // The chain runs from the requested profile up to its root, so it is merged backwards and the
    // nearer profile wins.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        merged = mergeProfile(merged, **it);
    merged["profile"] = name;
    merged.erase("extends");
    // Which names reach a machine is its own business, never inherited.
    merged["names"] = chain.front()->value("names", Json::array());
    return merged;
}

const Json& ProfileLibrary::catalog(const std::string& name) const {
    const auto found = catalogs_.find(name);
    if (found == catalogs_.end()) throw SimFailure("Missing simulator catalog: " + name);
    return found->second;
}

} // namespace telvora::sim
