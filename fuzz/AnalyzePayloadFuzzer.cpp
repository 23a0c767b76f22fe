// Any text given to the scan entry ends in a result or one of its messages: no crash, no hang,
// no sanitizer report. The result is also read back and analysed again with a signal.
#include "api/EngineApi.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto analysed = telvora::api::analyzePayloadText(text, "pc-01", "2024-05-01T10:00:00Z");
    if (analysed.ok) {
        telvora::api::analyzeAgainWithSignalText(analysed.text, R"({"id":"system.sfc.verifyOnly"})",
                                                 "2024-05-01T11:00:00Z");
    }
    return 0;
}
