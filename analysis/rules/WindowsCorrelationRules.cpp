#include "rules/WindowsCorrelationRules.h"

namespace telvora::rules {

std::vector<pipeline::CorrelationRule> windowsCorrelationRules() {
    return {};
}

} // namespace telvora::rules
