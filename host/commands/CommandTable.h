#pragma once

#include "../platform/Result.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::host {

class HostServices;
class CommandArguments;

// Synchronous commands run one after another on one executor; asynchronous ones each run
// as one task of a blocking pool.
enum class CommandMode { synchronous, asynchronous };

// The JSON result, or the error text that rejects the page's call.
using CommandOutcome = Result<nlohmann::ordered_json>;

struct Command {
    std::string_view name;
    CommandMode mode;
    // For asynchronous commands: the {task} of "{task} task failed: {error}".
    std::string_view taskLabel;
    std::function<CommandOutcome(HostServices&, const CommandArguments&)> handler;
};

// The host's commands, free of any transport: name → handler(JSON arguments) → JSON
// result or error text.
class CommandTable {
public:
    explicit CommandTable(HostServices& services);

    const std::vector<Command>& commands() const { return commands_; }
    const Command* find(std::string_view name) const;

    // Runs the command on the calling thread (the dispatcher picks the thread by mode).
    // An unknown name, bad arguments or a handler that throws come back as error texts.
    CommandOutcome invoke(std::string_view name, const nlohmann::ordered_json& arguments) const;

private:
    HostServices& services_;
    std::vector<Command> commands_;
};

} // namespace telvora::host
