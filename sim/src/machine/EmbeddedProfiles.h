#pragma once

#include <cstddef>
#include <string_view>

namespace telvora::sim {

// The profile files of sim/profiles, compiled into the executable so that the simulator
// works wherever it is installed.
struct EmbeddedProfileFile {
    std::string_view path; // relative to sim/profiles, with forward slashes
    std::string_view text;
};

const EmbeddedProfileFile* embeddedProfileFiles();
std::size_t embeddedProfileFileCount();

} // namespace telvora::sim
