/*
 * Counts a job before its thread exists and uncounts it when the body ends or the thread cannot
 * start, so that waitForAll, which the destructor calls, blocks until running_ is back at zero.
 */
#include "DetachedThreads.h"

#include <exception>
#include <thread>

namespace telvora::host {

std::optional<std::string> DetachedThreads::start(std::function<void()> body) {
    {
        std::lock_guard lock(mutex_);
        ++running_;
    }
    try {
        std::thread([this, body = std::move(body)] {
            try {
                body();
            } catch (...) {
            }
            std::lock_guard lock(mutex_);
            // Notified while mutex_ is held, so the waiter cannot return and destroy this object
            // before the thread has finished with ended_.
            if (--running_ == 0) ended_.notify_all();
        }).detach();
    } catch (const std::exception& error) {
        std::lock_guard lock(mutex_);
        --running_;
        return std::string(error.what());
    }
    return std::nullopt;
}

void DetachedThreads::waitForAll() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return running_ == 0; });
}

} // namespace telvora::host
