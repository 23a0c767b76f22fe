#pragma once

#include <string_view>

namespace telvora::report {

// The sentence under the title of a report whose scan the endpoint simulator answered: the
// words `telvora scan` prints for such a scan.
std::string_view simulatedEndpointNote(bool french);

} // namespace telvora::report
