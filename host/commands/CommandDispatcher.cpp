/*
 * Hands each submitted command to a thread by its mode and gives the caller a future for the
 * outcome. Synchronous calls pass through calls_, guarded by mutex_, to the executor; asynchronous
 * ones go straight to the pool. Both paths end in table_.invoke, which turns a handler's
 * exceptions into error texts.
 */
#include "CommandDispatcher.h"

#include <memory>

namespace telvora::host {

// executor_ is declared last, so the mutex, queue and flag it uses exist before its thread starts.
CommandDispatcher::CommandDispatcher(const CommandTable& table)
    : table_(table), executor_([this] { runExecutor(); }) {}

CommandDispatcher::~CommandDispatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    executor_.join();
    blockingPool_.waitForAll();
}

std::future<CommandOutcome> CommandDispatcher::submit(std::string name,
                                                      nlohmann::ordered_json arguments) {
    // Looked up before name is moved from. An unknown name is queued like a synchronous one and
    // gets its error text from invoke.
    const Command* command = table_.find(name);
    if (command != nullptr && command->mode == CommandMode::asynchronous) {
        auto promise = std::make_shared<std::promise<CommandOutcome>>();
        auto outcome = promise->get_future();
        auto failure = blockingPool_.start(
            [this, promise, name = std::move(name), arguments = std::move(arguments)] {
                promise->set_value(table_.invoke(name, arguments));
            });
        if (failure) {
            // The task did not start, so the promise is fulfilled here; otherwise the caller would
            // meet a broken promise instead of an error text.
            promise->set_value(
                Failure{std::string(command->taskLabel) + " task failed: " + *failure});
        }
        return outcome;
    }
    Call call{std::move(name), std::move(arguments), {}};
    auto outcome = call.outcome.get_future();
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    queued_.notify_one();
    return outcome;
}

void CommandDispatcher::runExecutor() {
    for (;;) {
        Call call;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
            // Tests the queue, not stopping_: if two calls are still queued at the stop, both run
            // before the loop ends.
            if (calls_.empty()) return;
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        // Runs outside the lock, so submit can queue more calls while a command is working.
        call.outcome.set_value(table_.invoke(call.name, call.arguments));
    }
}

} // namespace telvora::host
