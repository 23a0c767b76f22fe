#pragma once

#include "jobs/EventSink.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace telvora::shell {

// Job events to every connected event stream. Emitting only queues the frame, so a slow or
// dead listener never holds up a job; one that falls too far behind is dropped.
class EventBroadcaster final : public host::EventSink {
public:
    struct Listener {
        std::deque<std::string> frames;
        bool closed = false;
    };
    static constexpr std::size_t maxQueuedFrames = 4096;

    std::shared_ptr<Listener> subscribe();
    void unsubscribe(const std::shared_ptr<Listener>& listener);

    void emit(std::string_view name, const nlohmann::ordered_json& payload) override;

    // The next frame; nothing when `wait` passed without one or the listener is closed.
    std::optional<std::string> next(Listener& listener, std::chrono::milliseconds wait);
    bool isClosed(const Listener& listener);

    // Ends every stream (at exit).
    void closeAll();

    std::size_t listenerCount();
    // Since when no listener is connected, once one has been and left.
    std::optional<std::chrono::steady_clock::time_point> emptySince();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    std::optional<std::chrono::steady_clock::time_point> emptySince_;
    bool closing_ = false;
};

} // namespace telvora::shell
