#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace snoozle {

/// Member names of the enumerations that scene files may spell out ("PickUp" for 1).
class EnumNames {
  public:
    struct Member {
        std::string name;
        int64_t value = 0;
    };

    /// Names the members of an enumeration (replaces earlier names).
    static void set(std::type_index type, std::vector<Member> members);
    /// The named members of an enumeration, or nullptr when it has none.
    static const std::vector<Member>* find(std::type_index type);

    /// Names the members of E in value order: the first name is 0, the next 1 and so on.
    template <class E>
    static void setInOrder(std::initializer_list<std::string_view> names) {
        std::vector<Member> members;
        for (std::string_view n : names)
            members.push_back({std::string(n), int64_t(members.size())});
        set(typeid(E), std::move(members));
    }
    /// Names the members of E with explicit values.
    template <class E>
    static void set(std::initializer_list<std::pair<std::string_view, E>> pairs) {
        std::vector<Member> members;
        for (const auto& [n, v] : pairs)
            members.push_back({std::string(n), int64_t(v)});
        set(typeid(E), std::move(members));
    }
    /// "A, B, C" for messages.
    static std::string list(const std::vector<Member>& members);
};

}  // namespace snoozle
