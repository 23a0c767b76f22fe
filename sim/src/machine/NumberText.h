#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace telvora::sim {

// A number as the descriptions show it: as JSON prints it, without a trailing ".0".
inline std::string numberText(double value) {
    std::string text = nlohmann::json(value).dump();
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.erase(text.size() - 2);
    return text;
}

} // namespace telvora::sim
