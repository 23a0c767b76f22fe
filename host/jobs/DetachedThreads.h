#pragma once

#include "../platform/Result.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace telvora::host {

// Starts detached threads (nothing waits for a job) while counting them, so that an owner
// with a shorter life than the process can wait for the last one before it goes away.
class DetachedThreads {
public:
    DetachedThreads() = default;
    DetachedThreads(const DetachedThreads&) = delete;
    DetachedThreads& operator=(const DetachedThreads&) = delete;
    ~DetachedThreads() { waitForAll(); }

    // The error text when the thread cannot be started.
    std::optional<std::string> start(std::function<void()> body);
    void waitForAll();

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    std::size_t running_ = 0;
};

} // namespace telvora::host
