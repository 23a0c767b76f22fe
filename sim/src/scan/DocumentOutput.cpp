#include "scan/DocumentOutput.h"

#include <ostream>

namespace telvora::sim {

void writeDocument(std::ostream& out, const Json& document, const Faults& faults) {
    std::string text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (faults.has("malformed-json")) {
        // A document cut short with a console message in the middle: what a script that mixes
        // Write-Host with its JSON prints.
        text = text.substr(0, text.size() / 2) + "\nWARNING: output truncated\n";
    }
    out << text << "\n";
    out.flush();
}

} // namespace telvora::sim
