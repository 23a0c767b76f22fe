/*
 * Resolves a target name to a profile or a fleet computer and builds the model that a script run
 * works on. openMachine loads the profile, makes it a fleet computer's own if needed, replaces it
 * with the saved state when the digests agree, and finally grows the bulk lists. saveMachineState
 * writes that model back with the digest openMachine put in it, and resetMachineState deletes the
 * files. All of them name the state file through stateFile, so they must agree on the state name.
 */
#include "machine/Machine.h"

#include "machine/AsciiText.h"
#include "machine/BulkLists.h"
#include "machine/FleetMachines.h"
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
    // Hashes the serialized profile, so a change to any value in it gives a different digest and
    // the saved state is passed over.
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

struct ResolvedTarget {
    std::string profile;
    bool local = false;
    std::string fleet; // the fleet name, for a fleet computer
};

// Tries the local names first, then the profiles in library order, then the fleet names; the first
// match wins, and what is left is unreachable.
ResolvedTarget resolveTarget(const ProfileLibrary& library, const std::string& target) {
    const std::string name = lowerAscii(trimmed(target));
    const std::string computerName = lowerAscii(trimmed(environmentValue("COMPUTERNAME")));
    ResolvedTarget resolved;
    resolved.local = name.empty() || name == "." || name == "localhost" || name == "127.0.0.1" ||
                     name == "::1" || (!computerName.empty() && name == computerName);
    if (resolved.local) {
        const std::string chosen = trimmed(environmentValue("TELVORA_SIM_LOCALHOST"));
        // A mistyped profile name stops the run here instead of quietly falling back to localhost.
        if (!chosen.empty() && !library.hasProfile(chosen))
            throw SimFailure("TELVORA_SIM_LOCALHOST names no simulator profile: " + chosen);
        resolved.profile = chosen.empty() ? "localhost" : chosen;
        return resolved;
    }
    for (const std::string& profile : library.profileNames()) {
        // Set before the comparisons so that each return in the loop already carries the right
        // profile.
        resolved.profile = profile;
        if (lowerAscii(profile) == name) return resolved;
        const Json model = library.machineProfile(profile);
        // The name cannot be empty here, since an empty one is local, so a profile without a
        // computer name does not match by accident.
        if (lowerAscii(model.value("computerName", "")) == name) return resolved;
        for (const auto& alias : model.value("names", Json::array()))
            if (alias.is_string() && lowerAscii(alias.get<std::string>()) == name) return resolved;
    }
    // A profile that names itself like a fleet computer keeps the name.
    if (const auto fleet = fleetName(name)) {
        resolved.fleet = *fleet;
        resolved.profile = fleetProfile(*fleet);
        return resolved;
    }
    resolved.profile = "unreachable";
    return resolved;
}

} // namespace

std::string profileForTarget(const ProfileLibrary& library, const std::string& target,
                             bool& local) {
    const ResolvedTarget resolved = resolveTarget(library, target);
    local = resolved.local;
    return resolved.profile;
}

Machine openMachine(const ProfileLibrary& library, const std::filesystem::path& stateDirectory,
                    const std::string& target) {
    const ResolvedTarget resolved = resolveTarget(library, target);
    Machine machine;
    machine.profile = resolved.profile;
    machine.local = resolved.local;
    // Fleet computers share profiles but not repairs, so each keeps its state under its own name.
    machine.stateName = resolved.fleet.empty() ? resolved.profile : resolved.fleet;
    machine.model = library.machineProfile(machine.profile);
    machine.reachable = machine.model.value("reachable", true);
    if (machine.reachable && !resolved.fleet.empty())
        makeFleetMachine(machine.model, resolved.fleet);
    machine.computerName = machine.model.value("computerName", "");
    if (!machine.reachable) {
        // Nothing answers at an unknown name: it can only be reported as typed.
        machine.computerName = trimmed(target);
        return machine;
    }
    // Taken after the fleet changes, so the digest covers the computer's own figures, and before
    // the saved state or the grown lists could alter it.
    const std::string digest = profileDigest(machine.model);
    std::ifstream in(stateFile(stateDirectory, machine.stateName), std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        // Parsing without exceptions: a damaged file gives a value that is not an object, and the
        // machine starts from its profile.
        const Json saved = Json::parse(text.str(), nullptr, false);
        if (saved.is_object() && saved.value("profileDigest", "") == digest &&
            saved.contains("model") && saved["model"].is_object())
            machine.model = saved["model"];
    }
    // Stored in the model so that saveMachineState can write it without loading the profile again.
    machine.model["profileDigest"] = digest;
    // After the saved state, which may already hold the grown lists.
    expandBulkLists(machine.model);
    return machine;
}

void saveMachineState(const Machine& machine, const std::filesystem::path& stateDirectory) {
    Json saved = Json::object();
    saved["profileDigest"] = machine.model.value("profileDigest", "");
    saved["model"] = machine.model;
    // A machine without a state name is saved under its profile.
    const auto target =
        stateFile(stateDirectory, machine.stateName.empty() ? machine.profile : machine.stateName);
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
        // With an error code, a state directory that does not exist gives an empty loop instead of
        // an exception.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(stateDirectory, error)) {
            const std::string stem = utf8FromPath(entry.path().stem());
            // Only files named exactly as fleetName would write them are taken; other JSON files
            // in the directory are left alone.
            if (entry.path().extension() == ".json" && fleetName(stem) == stem)
                names.push_back(stem);
        }
    } else if (library.hasProfile(profile)) {
        names.push_back(profile);
    } else {
        // Resolved as openMachine does, so an alias or FLEET-0042 reaches the file that was saved
        // for it.
        const ResolvedTarget resolved = resolveTarget(library, profile);
        names.push_back(resolved.fleet.empty() ? resolved.profile : resolved.fleet);
    }
    for (const std::string& name : names) {
        std::error_code error;
        // A machine that has no saved state is no error, and its name is still returned.
        std::filesystem::remove(stateFile(stateDirectory, name), error);
    }
    return names;
}

} // namespace telvora::sim
