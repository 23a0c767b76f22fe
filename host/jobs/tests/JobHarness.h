#pragma once

#include "EventSink.h"
#include "HostTesting.h"
#include "RemediationJobRegistry.h"
#include "ScanJobRegistry.h"

#include <memory>

namespace telvora::host::testing {

class RecordingSink final : public EventSink, public RecordingEvents {
public:
    void emit(std::string_view name, const nlohmann::ordered_json& payload) override {
        record(name, payload);
    }
};

// A runtime of test scripts (shell bodies run by the PowerShell stand-in) in its own folder.
struct JobHarness {
    using Scripts = std::initializer_list<std::pair<const std::string, std::string>>;
    explicit JobHarness(Scripts scripts)
        : table(std::map<std::string, std::string>(scripts)),
          runtime(table.entries(),
                  [this]() -> Result<std::filesystem::path> { return folder.path() / "runtime"; }) {
        installPowerShellStandIn();
    }

    // A file the scripts wait for, so tests decide when a script moves on.
    std::string gate(const std::string& name) const { return (folder.path() / name).string(); }
    void open(const std::string& name) const { writeFile(folder.path() / name, "go"); }

    TemporaryFolder folder;
    ScriptTable table;
    RuntimeMaterializer runtime;
    RecordingSink events;
};

inline std::string waitFor(const std::string& gate) {
    return "while [ ! -f '" + gate + "' ]; do sleep 0.02; done\n";
}

} // namespace telvora::host::testing
