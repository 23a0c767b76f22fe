#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace telvora::rules {

// The latest of several date texts by parsed instant. Texts that are not dates are ignored;
// on equal instants the first text met is kept, as written.
class NewestTime {
public:
    void consider(const std::optional<std::string>& text);
    const std::optional<std::string>& text() const { return text_; }
    const std::optional<std::int64_t>& instant() const { return instant_; }

private:
    std::optional<std::string> text_;
    std::optional<std::int64_t> instant_;
};

} // namespace telvora::rules
