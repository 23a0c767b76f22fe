#include "rootcause/WindowsRootCauseRules.h"

namespace telvora::rootcause {

std::vector<RootCauseRule> windowsRootCauseRules() {
    return {};
}

} // namespace telvora::rootcause
