#include "machine/Machine.h"

#include "machine/AsciiText.h"
#include "machine/BulkLists.h"
#include "machine/SimFailure.h"
#include "platform/CurrentProcess.h"
#include "platform/FileReplacement.h"
#include "platform/Utf8Path.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace telvora::sim {

namespace {

// A saved state is only valid for the profile it was made from: a changed profile starts over.
std::string profileDigest(const Json& profile) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : profile.dump()) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::filesystem::path stateFile(const std::filesystem::path& directory, const std::string& name) {
    return directory / (name + ".json");
}

} // namespace

std::string profileForTarget(const ProfileLibrary& library, const std::string& target,
                             bool& local) {
    const std::string name = lowerAscii(trimmed(target));
    const std::string computerName = lowerAscii(trimmed(environmentValue("COMPUTERNAME")));
    local = name.empty() || name == "." || name == "localhost" || name == "127.0.0.1" ||
            name == "::1" || (!computerName.empty() && name == computerName);
    if (local) {
        const std::string chosen = trimmed(environmentValue("TELVORA_SIM_LOCALHOST"));
        if (chosen.empty()) return "localhost";
        if (!library.hasProfile(chosen))
            throw SimFailure("TELVORA_SIM_LOCALHOST names no simulator profile: " + chosen);
        return chosen;
    }
    for (const std::string& profile : library.profileNames()) {
        if (lowerAscii(profile) == name) return profile;
        const Json model = library.machineProfile(profile);
        if (lowerAscii(model.value("computerName", "")) == name) return profile;
        for (const auto& alias : model.value("names", Json::array()))
            if (alias.is_string() && lowerAscii(alias.get<std::string>()) == name) return profile;
    }
    return "unreachable";
}

Machine openMachine(const ProfileLibrary& library, const std::filesystem::path& stateDirectory,
                    const std::string& target) {
    Machine machine;
    machine.profile = profileForTarget(library, target, machine.local);
    machine.model = library.machineProfile(machine.profile);
    machine.reachable = machine.model.value("reachable", true);
    machine.computerName = machine.model.value("computerName", "");
    if (!machine.reachable) {
        // Nothing answers at an unknown name: it can only be reported as typed.
        machine.computerName = trimmed(target);
        return machine;
    }
    const std::string digest = profileDigest(machine.model);
    std::ifstream in(stateFile(stateDirectory, machine.profile), std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        const Json saved = Json::parse(text.str(), nullptr, false);
        if (saved.is_object() && saved.value("profileDigest", "") == digest &&
            saved.contains("model") && saved["model"].is_object())
            machine.model = saved["model"];
    }
    machine.model["profileDigest"] = digest;
    // After the saved state, which may already hold the grown lists.
    expandBulkLists(machine.model);
    return machine;
}

void saveMachineState(const Machine& machine, const std::filesystem::path& stateDirectory) {
    Json saved = Json::object();
    saved["profileDigest"] = machine.model.value("profileDigest", "");
    saved["model"] = machine.model;
    const auto target = stateFile(stateDirectory, machine.profile);
    if (auto problem = replaceFile(target, saved.dump(2)))
        throw SimFailure("Unable to save the simulator state " + utf8FromPath(target) + ": " +
                         *problem);
}

std::vector<std::string> resetMachineState(const ProfileLibrary& library,
                                           const std::filesystem::path& stateDirectory,
                                           const std::string& profile) {
    std::vector<std::string> names;
    if (profile.empty()) {
        names = library.profileNames();
    } else {
        bool local = false;
        names.push_back(library.hasProfile(profile) ? profile
                                                    : profileForTarget(library, profile, local));
    }
    for (const std::string& name : names) {
        std::error_code error;
        std::filesystem::remove(stateFile(stateDirectory, name), error);
    }
    return names;
}

} // namespace telvora::sim
