/*
 * Holds one process-wide table of layer names, built from the defaults on first use, and turns
 * names into indices and bit masks by linear search.
 */
#include "platform/core/Layers.hpp"

#include <array>

namespace snoozle {
namespace {
std::array<std::string, Layers::kCount> defaults() {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = defaults();
    return n;
}
}  // namespace

const std::string& Layers::nameOf(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? names()[size_t(layer)] : empty;
}

int Layers::indexOf(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[size_t(i)] == name) return i;
    return -1;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names()[size_t(layer)] = std::move(name);
}

uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    // With the default names, "Water" and "UI" set bits 4 and 5, so the mask is 16 + 32 = 48.
    for (std::string_view n : list)
        if (int i = indexOf(n); i >= 0) m |= 1u << i;
    return m;
}

void Layers::resetNames() { names() = defaults(); }

}  // namespace snoozle
