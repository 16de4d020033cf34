/*
 * Keeps a process-wide list of finder callbacks under rising ids and asks them in turn for a
 * button.
 */
#include "platform/input/ButtonFinders.hpp"

#include <utility>
#include <vector>

namespace snoozle {
namespace {
struct Registry {
    std::vector<std::pair<int, ButtonFinders::Finder>> finders;
    int next = 1;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

int ButtonFinders::add(Finder finder) {
    registry().finders.emplace_back(registry().next, std::move(finder));
    // Ids start at 1 and are not handed out again after a removal.
    return registry().next++;
}

void ButtonFinders::remove(int id) {
    std::erase_if(registry().finders, [id](const auto& f) { return f.first == id; });
}

size_t ButtonFinders::count() {
    return registry().finders.size();
}

std::optional<Vec2> ButtonFinders::find(std::string_view name) {
    // Iterates a copy, so a finder may add or remove finders while it runs.
    auto finders = registry().finders;
    for (auto& [id, fn] : finders)
        if (auto p = fn(name)) return p;
    return std::nullopt;
}

}  // namespace snoozle
