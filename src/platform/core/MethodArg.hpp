#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>

namespace snoozle {

/// The one optional argument of an operation that is called by name (scene bindings, invoke).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

namespace detail {
template <class V, class... Ts>
constexpr size_t indexIn(std::variant<Ts...>*) {
    size_t i = 0;
    const bool found = ((std::is_same_v<V, Ts> ? true : (++i, false)) || ...);
    return found ? i : std::variant_npos;
}
}  // namespace detail

/// The index of V among MethodArg's alternatives, known at compile time without making a
/// value (a std::string cannot be made in a constant expression everywhere).
template <class V>
inline constexpr size_t kMethodArgIndex = detail::indexIn<V>(static_cast<MethodArg*>(nullptr));

}  // namespace snoozle
