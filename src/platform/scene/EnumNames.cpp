/*
 * Keeps one process-wide table from enumeration type to member names, which set fills and find
 * looks up.
 */
#include "platform/scene/EnumNames.hpp"

#include <unordered_map>

namespace snoozle {
namespace {
// Built on first use, so that static initialisers in other source files can register names
// whatever order they run in.
std::unordered_map<std::type_index, std::vector<EnumNames::Member>>& table() {
    static std::unordered_map<std::type_index, std::vector<EnumNames::Member>> t;
    return t;
}
}  // namespace

void EnumNames::set(std::type_index type, std::vector<Member> members) {
    table()[type] = std::move(members);
}

const std::vector<EnumNames::Member>* EnumNames::find(std::type_index type) {
    auto it = table().find(type);
    // The pointer survives later insertions into the map, but setting the same type again replaces
    // the vector's contents.
    return it == table().end() ? nullptr : &it->second;
}

std::string EnumNames::list(const std::vector<Member>& members) {
    std::string out;
    for (const Member& m : members)
        out += (out.empty() ? "" : ", ") + m.name;
    return out;
}

}  // namespace snoozle
