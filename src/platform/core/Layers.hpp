#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace snoozle {

/// The 32 named object layers. Layer 2 is "Ignore Raycast"; the build may name the others.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    /// Name of a layer ("" when unnamed or out of range).
    static const std::string& nameOf(int layer);
    /// Index of a named layer, or -1.
    static int indexOf(std::string_view name);
    /// Names a layer (empty name clears it).
    static void setName(int layer, std::string name);
    /// Bit mask of the named layers; unknown names add nothing.
    static uint32_t mask(std::initializer_list<std::string_view> names);
    /// Restores the engine's default names.
    static void resetNames();
};

}  // namespace snoozle
