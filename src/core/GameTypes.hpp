#pragma once
#include <string_view>

namespace snoozle {

/// The decoration environments.
enum class EnvironmentType { None = 0, Garden = 1, Beach = 2 };

/// The decorations: four in the garden, four on the beach.
enum class Decor {
    Decor1 = 0,
    Decor2,
    Decor3,
    Decor4,
    BeachDecor1,
    BeachDecor2,
    BeachDecor3,
    BeachDecor4,
};

/// The member name of an environment ("Garden"), as stored keys spell it.
std::string_view memberName(EnvironmentType type);
/// The member name of a decoration ("BeachDecor2"), as stored keys spell it.
std::string_view memberName(Decor decor);

}  // namespace snoozle
