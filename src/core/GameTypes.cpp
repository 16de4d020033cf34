/*
 * Turns enum values into names by using the value as an array index, so each table must keep its
 * enum's order and length.
 */
#include "core/GameTypes.hpp"

#include <array>

namespace snoozle {

std::string_view memberName(EnvironmentType type) {
    constexpr std::array<std::string_view, 3> kNames = {"None", "Garden", "Beach"};
    // The index is unchecked, so type must be 0 to 2.
    return kNames[size_t(type)];
}

std::string_view memberName(Decor decor) {
    constexpr std::array<std::string_view, 8> kNames = {"Decor1",      "Decor2",      "Decor3",
                                                        "Decor4",      "BeachDecor1", "BeachDecor2",
                                                        "BeachDecor3", "BeachDecor4"};
    // BeachDecor1 follows Decor4, which is 3, so it picks index 4.
    return kNames[size_t(decor)];
}

}  // namespace snoozle
