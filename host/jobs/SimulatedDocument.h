#pragma once

#include <string_view>

namespace telvora::host {

// Whether a script's JSON document was answered by the endpoint simulator: its top level
// carries "simulated": true. Windows PowerShell never writes the member; a document that is
// not JSON is not simulated.
bool isSimulatedDocument(std::string_view documentText);

} // namespace telvora::host
