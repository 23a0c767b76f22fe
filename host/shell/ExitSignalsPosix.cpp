/*
 * Blocks SIGINT and SIGTERM so that they stay pending until waitFor collects them. Threads started
 * later inherit the blocked mask.
 */
#include "ExitSignals.h"

#include <csignal>
#include <ctime>
#include <pthread.h>

namespace telvora::shell {
namespace {

sigset_t exitSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

ExitSignals::ExitSignals() {
    const sigset_t set = exitSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

ExitSignals::~ExitSignals() {
    const sigset_t set = exitSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool ExitSignals::waitFor(std::chrono::milliseconds wait) {
    const sigset_t set = exitSignalSet();
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(wait.count() / 1000);
    // The nanosecond part must stay below one second: 1500 ms becomes 1 s and 500,000,000 ns.
    timeout.tv_nsec = static_cast<long>(wait.count() % 1000) * 1000000L;
    // Returns the signal number, or -1 on timeout; a collected signal is no longer pending.
    return sigtimedwait(&set, nullptr, &timeout) > 0;
}

} // namespace telvora::shell
