#pragma once

#include <string>

namespace telvora::host {

// The system's own wording for a Windows error code (GetLastError), as UTF-8.
std::string systemErrorText(unsigned long code);

} // namespace telvora::host
