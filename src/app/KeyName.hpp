#pragma once
#include <string_view>

namespace snoozle {

/// Key names as the window reports them ("Escape", "F5"), compared without regard to case.
struct KeyName {
    /// Whether a and b name the same key.
    static bool same(std::string_view a, std::string_view b);
};

}  // namespace snoozle
