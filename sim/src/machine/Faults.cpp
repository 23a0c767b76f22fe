/*
 * Collects the requested failures from the environment variable and the profile into one list,
 * then answers lookups by name from it.
 */
#include "machine/Faults.h"

#include "platform/CurrentProcess.h"

namespace telvora::sim {

namespace {

// Strips spaces at both ends, drops blank entries and splits at the first colon: "
// collector-timeout:cpu " becomes collector-timeout with the argument cpu.
void addFault(std::vector<std::pair<std::string, std::string>>& faults, std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        faults.emplace_back(text, "");
    } else {
        faults.emplace_back(text.substr(0, colon), text.substr(colon + 1));
    }
}

} // namespace

Faults Faults::active(const Json& model) {
    Faults result;
    if (const std::string list = environmentValue("TELVORA_SIM_FAULT"); !list.empty()) {
        std::size_t start = 0;
        // A trailing comma leaves start equal to the size; that last empty piece is dropped by
        // addFault.
        while (start <= list.size()) {
            const auto comma = list.find(',', start);
            const auto end = comma == std::string::npos ? list.size() : comma;
            addFault(result.faults_, list.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const auto& fault : model.value("faults", Json::array()))
        if (fault.is_string()) addFault(result.faults_, fault.get<std::string>());
    return result;
}

bool Faults::has(const std::string& name) const {
    for (const auto& [fault, argument] : faults_)
        if (fault == name) return true;
    return false;
}

// An entry without an argument is passed over, so a later one of the same name can supply it.
// Environment entries come before the profile's.
std::string Faults::argument(const std::string& name, const std::string& fallback) const {
    for (const auto& [fault, argument] : faults_)
        if (fault == name && !argument.empty()) return argument;
    return fallback;
}

} // namespace telvora::sim
