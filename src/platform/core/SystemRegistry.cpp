/*
 * Collects service factories in one shared list and hands out copies of it sorted by order key.
 */
#include "platform/core/SystemRegistry.hpp"

#include <algorithm>

namespace snoozle {
namespace {
std::vector<SystemRegistry::Entry>& entries() {
    // Created on the first call, so add() works whatever order static initialisers run in.
    static std::vector<SystemRegistry::Entry> list;
    return list;
}
}  // namespace

bool SystemRegistry::add(int order, Factory make) {
    entries().push_back({order, std::move(make)});
    return true;
}

std::vector<SystemRegistry::Entry> SystemRegistry::sorted() {
    auto list = entries();
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return list;
}

}  // namespace snoozle
