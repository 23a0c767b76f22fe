/*
 * Puts the calling thread to sleep for a number of work units, reading the length of one unit from
 * the environment on each call.
 */
#include "machine/Pace.h"

#include "platform/CurrentProcess.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace telvora::sim {

void pace(int units) {
    long delay = 150;
    if (const std::string text = environmentValue("TELVORA_SIM_DELAY_MS"); !text.empty()) {
        char* end = nullptr;
        const long parsed = std::strtol(text.c_str(), &end, 10);
        // The whole text must be a non-negative number: "20ms" or "-5" leaves 150.
        if (end != text.c_str() && *end == '\0' && parsed >= 0) delay = parsed;
    }
    if (delay > 0 && units > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay * units));
}

} // namespace telvora::sim
