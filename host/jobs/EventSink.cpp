/*
 * Passes a job event to its sink and drops whatever the sink throws, so that a failed emission
 * does not disturb the job that reports it.
 */
#include "EventSink.h"

namespace telvora::host {

void emitIgnoringFailure(EventSink& sink, std::string_view name,
                         const nlohmann::ordered_json& payload) {
    try {
        sink.emit(name, payload);
    } catch (...) {
    }
}

} // namespace telvora::host
