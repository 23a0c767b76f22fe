#pragma once

#include "machine/RelativeTime.h"

#include <map>
#include <string>
#include <vector>

namespace telvora::sim {

// Machine profiles and the inventory catalogs they draw from. A profile may name another in
// "extends" and then only states how it differs.
class ProfileLibrary {
public:
    // The embedded profiles, then those of the folder named by TELVORA_SIM_PROFILES, which add
    // to or replace them by profile name.
    static ProfileLibrary load();

    void addFile(const std::string& path, const std::string& text);

    std::vector<std::string> profileNames() const;
    bool hasProfile(const std::string& name) const;
    // The profile with everything it extends merged in.
    Json machineProfile(const std::string& name) const;
    const Json& catalog(const std::string& name) const;

private:
    std::map<std::string, Json> profiles_;
    std::map<std::string, Json> catalogs_;
};

// Objects merge member by member, everything else in the overlay replaces the base; a null
// member removes the base's.
Json mergeProfile(const Json& base, const Json& overlay);

} // namespace telvora::sim
