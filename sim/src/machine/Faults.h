#pragma once

#include "machine/RelativeTime.h"

#include <string>
#include <vector>

namespace telvora::sim {

// Failures on demand for tests and demos, named in TELVORA_SIM_FAULT (comma-separated) or in
// the profile's "faults" list. A fault may carry an argument after a colon, such as
// "collector-timeout:cpu".
//   collector-timeout[:name]  one scan collector exceeds its time limit (default event-log)
//   malformed-json            the document on standard output is not valid JSON
//   exit-nonzero              the script writes an error and exits with code 1
//   odd-progress              the scan runner also writes malformed progress lines
//   crash-mid-scan            the scan runner dies half-way, without a payload
//   validation-fails          a repair runs but its validation shows nothing changed
//   repair-hangs              a repair stops responding until it is killed
class Faults {
public:
    static Faults active(const Json& model);

    bool has(const std::string& name) const;
    // The argument given with the fault, or the fallback when it has none.
    std::string argument(const std::string& name, const std::string& fallback) const;

private:
    std::vector<std::pair<std::string, std::string>> faults_;
};

} // namespace telvora::sim
