#include "temporal/TriggerDurationText.h"

#include "text/NumberText.h"
#include "text/Rounding.h"

namespace telvora::temporal {

std::string triggerDurationText(double minutes) {
    if (minutes < 60) return text::numberText(minutes) + " min";
    // Divide the rounded tenths by 10 rather than scale by 0.1, so 25 h stays exactly 25.
    const double hours = text::roundHalfUp(minutes / 6) / 10;
    if (hours < 48) return text::numberText(hours) + " h";
    const double days = text::roundHalfUp(hours / 2.4) / 10;
    return text::numberText(days) + " days";
}

} // namespace telvora::temporal
