#pragma once

namespace telvora::health {

// 2 percent more per diagnosis beyond the root cause, at most 6 percent.
double consequenceFactor(double affectedDiagnosisCount);

} // namespace telvora::health
