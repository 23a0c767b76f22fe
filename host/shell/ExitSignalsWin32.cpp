#include "ExitSignals.h"

#include <windows.h>

namespace telvora::shell {
namespace {

// Manual-reset events: the request stays visible to every later wait.
HANDLE exitRequested = nullptr;
HANDLE cleanedUp = nullptr;

// Windows ends the process as soon as the handler of a close, logoff or shutdown returns
// (and after about five seconds regardless), so those wait here for the clean exit.
constexpr DWORD cleanUpAllowanceMs = 4500;

BOOL WINAPI onConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        ::SetEvent(exitRequested);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        ::SetEvent(exitRequested);
        ::WaitForSingleObject(cleanedUp, cleanUpAllowanceMs);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

ExitSignals::ExitSignals() {
    if (exitRequested == nullptr) {
        exitRequested = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        cleanedUp = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    } else {
        ::ResetEvent(exitRequested);
        ::ResetEvent(cleanedUp);
    }
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

// The events stay open: a handler still waiting on them must find them valid, and the
// process is about to end anyway.
ExitSignals::~ExitSignals() {
    ::SetEvent(cleanedUp);
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

bool ExitSignals::waitFor(std::chrono::milliseconds wait) {
    const auto milliseconds = wait.count() < 0 ? 0 : wait.count();
    return ::WaitForSingleObject(exitRequested, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

} // namespace telvora::shell
