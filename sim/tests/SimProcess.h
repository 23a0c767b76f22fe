#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace telvora::sim::testing {

using Json = nlohmann::ordered_json;

struct ProcessResult {
    int exitCode = -1; // -1 when ended by a signal
    int signal = 0;    // the signal that ended it, if any
    std::string out;
    std::string err;
};

// Runs the simulator executable as the host does, with extra environment variables.
ProcessResult runSimulator(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment);

// Starts the simulator without waiting; standard streams go to /dev/null.
pid_t startSimulator(const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment);

// A private world for one test: a runtime folder holding the scripts, a fresh state folder and
// no delays. Removed at the end.
class SimWorld {
public:
    SimWorld();
    ~SimWorld();
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    std::filesystem::path script(const std::string& relative) const;
    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& stateDirectory() const { return state_; }
    std::map<std::string, std::string>& environment() { return environment_; }

    // The launcher's argument list for a script below scripts/, then its own parameters.
    std::vector<std::string> launch(const std::string& relative,
                                    const std::vector<std::string>& parameters) const;
    ProcessResult run(const std::string& relative, const std::vector<std::string>& parameters);

    // Runs a scan of the target and returns the parsed payload (fails the test otherwise).
    Json scan(const std::string& target);
    Json inventory(const std::string& script, const std::string& target);
    Json remediate(const std::string& script, const std::string& target, bool dryRun);

private:
    std::filesystem::path root_;
    std::filesystem::path state_;
    std::map<std::string, std::string> environment_;
};

// The contract data shared with the scripts.
Json contractFile(const std::string& name);

// The signal with that id, or null.
Json signalById(const Json& payload, const std::string& id);

// The profiles the simulator ships with.
std::vector<std::string> shippedProfiles();

} // namespace telvora::sim::testing
