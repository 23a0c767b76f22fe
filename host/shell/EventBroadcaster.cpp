/*
 * Fans each job event out to a queue per listener, from which the stream's own thread takes
 * frames. One mutex guards the queues, the closed flags and the idle time, and one condition
 * variable wakes all waiting readers. Each subscribe needs a matching unsubscribe, even after a
 * listener was closed, because a closed one still counts as connected.
 */
#include "EventBroadcaster.h"

#include <algorithm>

namespace telvora::shell {

std::shared_ptr<EventBroadcaster::Listener> EventBroadcaster::subscribe() {
    auto listener = std::make_shared<Listener>();
    std::lock_guard lock(mutex_);
    // A stream that arrives after closeAll starts out closed, so it cannot hold up the exit.
    listener->closed = closing_;
    listeners_.push_back(listener);
    emptySince_.reset();
    return listener;
}

void EventBroadcaster::unsubscribe(const std::shared_ptr<Listener>& listener) {
    std::lock_guard lock(mutex_);
    std::erase(listeners_, listener);
    if (listeners_.empty()) emptySince_ = std::chrono::steady_clock::now();
}

void EventBroadcaster::emit(std::string_view name, const nlohmann::ordered_json& payload) {
    const std::string frame = "event: " + std::string(name) + "\ndata: " + payload.dump() + "\n\n";
    {
        std::lock_guard lock(mutex_);
        for (const auto& listener : listeners_) {
            if (listener->closed) continue;
            // With 4096 frames waiting, the next one closes the listener and frees its backlog.
            if (listener->frames.size() >= maxQueuedFrames) {
                listener->closed = true;
                listener->frames.clear();
                continue;
            }
            listener->frames.push_back(frame);
        }
    }
    changed_.notify_all();
}

std::optional<std::string> EventBroadcaster::next(Listener& listener,
                                                  std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return listener.closed || !listener.frames.empty(); });
    // Closing wins over queued frames. Nothing is also the answer to a timeout, so callers need
    // isClosed to tell the two apart.
    if (listener.closed || listener.frames.empty()) return std::nullopt;
    std::string frame = std::move(listener.frames.front());
    listener.frames.pop_front();
    return frame;
}

bool EventBroadcaster::isClosed(const Listener& listener) {
    std::lock_guard lock(mutex_);
    return listener.closed;
}

void EventBroadcaster::closeAll() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        for (const auto& listener : listeners_)
            listener->closed = true;
    }
    changed_.notify_all();
}

std::size_t EventBroadcaster::listenerCount() {
    std::lock_guard lock(mutex_);
    return listeners_.size();
}

std::optional<std::chrono::steady_clock::time_point> EventBroadcaster::emptySince() {
    std::lock_guard lock(mutex_);
    return emptySince_;
}

} // namespace telvora::shell
