#pragma once
#include <string>
#include <variant>

namespace snoozle {

/// The one optional argument of an operation that is called by name (scene bindings, invoke).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace snoozle
