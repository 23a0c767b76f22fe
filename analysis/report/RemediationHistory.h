#pragma once

#include "report/RemediationSession.h"

#include <vector>

namespace telvora::report {

// The real runs worth showing: executed (not previews), newest first, the latest of each
// remediation, at most five.
std::vector<const RemediationSession*>
remediationHistory(const std::vector<RemediationSession>& sessions);

} // namespace telvora::report
