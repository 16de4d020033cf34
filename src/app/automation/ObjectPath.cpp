/*
 * Resolves a slash path by walking down from the scene's roots, one word at a time. find() looks
 * for each word among the children of the object before it and stops at the first word that
 * matches nothing, using the part already walked for its message.
 */
#include "app/automation/ObjectPath.hpp"

#include <charconv>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {
namespace {

// Empty words are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty word, so
// find() always looks up at least one. The views point into path, which has to outlive them.
std::vector<std::string_view> words(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Picks by name first, then by index, so a child named "2" still wins over child 2.
GameObject* pick(const std::vector<GameObject*>& candidates, std::string_view word) {
    for (GameObject* g : candidates)
        if (g->name() == word) return g;
    int index = -1;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), index);
    // The whole word must be a number: "2x" stops short of the end, and "-1" parses but is below
    // 0.
    if (ec == std::errc() && p == word.data() + word.size() && index >= 0 &&
        index < static_cast<int>(candidates.size()))
        return candidates[size_t(index)];
    return nullptr;
}

std::vector<GameObject*> childrenOf(const GameObject& g) {
    std::vector<GameObject*> out;
    for (int i = 0; i < g.transform().childCount(); ++i)
        out.push_back(&g.transform().child(i).gameObject());
    return out;
}

}  // namespace

GameObject* ObjectPath::find(Scene& scene, std::string_view path, std::string& why) {
    GameObject* at = nullptr;
    std::string walked;
    for (std::string_view w : words(path)) {
        GameObject* next = pick(at ? childrenOf(*at) : scene.roots(), w);
        if (!next) {
            why = walked.empty()
                      ? "no root object '" + std::string(w) + "' in scene '" + scene.name() + "'"
                      : "'" + walked + "' has no child '" + std::string(w) + "'";
            return nullptr;
        }
        walked += (walked.empty() ? "" : "/") + std::string(w);
        at = next;
    }
    return at;
}

}  // namespace snoozle
