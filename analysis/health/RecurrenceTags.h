#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace telvora::health {

// The seven tags that say a problem keeps coming back, compared lower-cased.
bool isRecurrenceTag(std::string_view tag);
bool hasRecurrenceTag(const std::vector<std::string>& tags);

} // namespace telvora::health
