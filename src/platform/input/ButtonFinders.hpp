#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "platform/math/Math.hpp"

namespace snoozle {

/// Finds on-screen buttons by object name or label text, so that automation can press them
/// without knowing where the layout put them. The UI registers its finders here; the engine
/// itself knows no buttons.
class ButtonFinders {
  public:
    /// Returns the screen point (fractions, origin bottom left) to tap for the named button,
    /// or nothing when this finder knows no pressable button of that name.
    using Finder = std::function<std::optional<Vec2>(std::string_view name)>;

    /// Adds a finder; returns its id for remove.
    static int add(Finder finder);
    /// Removes a finder by id.
    static void remove(int id);
    /// Number of registered finders.
    static size_t count();
    /// Asks the finders in registration order; the first answer wins.
    static std::optional<Vec2> find(std::string_view name);
};

}  // namespace snoozle
