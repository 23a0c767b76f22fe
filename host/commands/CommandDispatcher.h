#pragma once

#include "../jobs/DetachedThreads.h"
#include "CommandTable.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace telvora::host {

// Runs commands by their mode: synchronous ones in order on one executor thread,
// asynchronous ones each on a thread of the blocking pool (no limit on how many).
class CommandDispatcher {
public:
    explicit CommandDispatcher(const CommandTable& table);
    CommandDispatcher(const CommandDispatcher&) = delete;
    CommandDispatcher& operator=(const CommandDispatcher&) = delete;
    // Finishes queued synchronous commands and waits for running tasks.
    ~CommandDispatcher();

    std::future<CommandOutcome> submit(std::string name, nlohmann::ordered_json arguments);

private:
    struct Call {
        std::string name;
        nlohmann::ordered_json arguments;
        std::promise<CommandOutcome> outcome;
    };
    void runExecutor();

    const CommandTable& table_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Call> calls_;
    bool stopping_ = false;
    DetachedThreads blockingPool_;
    std::thread executor_;
};

} // namespace telvora::host
