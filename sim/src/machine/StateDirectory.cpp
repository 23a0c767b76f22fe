#include "machine/StateDirectory.h"

#include "machine/SimFailure.h"
#include "platform/CurrentProcess.h"
#include "platform/Utf8Path.h"

namespace telvora::sim {

std::filesystem::path resolveStateDirectory() {
    const std::string overridden = environmentValue("TELVORA_SIM_STATE");
    if (overridden.empty()) return defaultStateDirectory();
    // An explicit choice of the caller: only make sure it exists and is a directory.
    const std::filesystem::path directory = pathFromUtf8(overridden);
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!std::filesystem::is_directory(directory, error))
        throw SimFailure("The simulator state directory is not usable: " + overridden);
    return directory;
}

} // namespace telvora::sim
