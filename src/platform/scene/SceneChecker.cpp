#include "platform/scene/SceneChecker.hpp"

#include <algorithm>
#include <charconv>

#include "platform/core/Transform.hpp"
#include "platform/scene/BuildList.hpp"

namespace snoozle {
namespace {

void appendNew(std::vector<SceneProblem>& out, const std::vector<SceneProblem>& more) {
    for (const SceneProblem& p : more)
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
}

// Follows "2/1/3" from an object; nullptr when a step is missing or is no number.
const GameObject* followIndices(const GameObject& from, std::string_view path) {
    const Transform* t = &from.transform();
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        int index = -1;
        auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
        if (ec != std::errc() || end != step.data() + step.size()) return nullptr;
        t = t->childOrNull(index);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

std::vector<SceneProblem> SceneChecker::missingChildren(Scene& scene, const SceneLoader& loader) {
    std::vector<SceneProblem> out;
    scene.forEachObject([&](GameObject& go) {
        for (const auto& c : go.components()) {
            const SceneLoader::Origin* origin = loader.originOf(*c);
            for (const TypeInfo* t = &c->typeInfo(); t && origin; t = t->base)
                for (const RequiredChild& need : t->requiredChildren) {
                    const GameObject* child = followIndices(go, need.path);
                    const TypeInfo* type =
                        need.typeName.empty() ? nullptr : TypeRegistry::find(need.typeName);
                    std::string why;
                    if (!child)
                        why = "has no child " + need.path;
                    else if (!need.typeName.empty() && !type)
                        why = "needs " + need.path + " to hold an unknown class " + need.typeName;
                    else if (type && !child->getComponent(*type))
                        why = "child " + need.path + " ('" + child->name() + "') holds no " +
                              need.typeName;
                    if (!why.empty())
                        out.push_back({origin->file, origin->jsonPath,
                                       c->typeInfo().name + " on '" + go.name() + "' " + why});
                }
        }
    });
    return out;
}

std::vector<SceneProblem> SceneChecker::checkScene(const std::filesystem::path& buildFolder,
                                                   const std::string& file) {
    std::vector<SceneProblem> out;
    Scene scene(-1, file);
    SceneLoader loader(buildFolder);
    loader.loadFile(scene, file);
    appendNew(out, loader.errors());
    appendNew(out, loader.warnings());
    appendNew(out, missingChildren(scene, loader));
    return out;
}

std::vector<SceneProblem> SceneChecker::checkBuild(const std::filesystem::path& buildFolder) {
    FieldContext ctx;
    const BuildList list = BuildList::read(buildFolder, ctx);
    list.applyLayers();
    std::vector<SceneProblem> out = ctx.errors();
    if (out.empty() && list.scenes().empty())
        out.push_back({(buildFolder / BuildList::kFileName).string(), "/scenes",
                       "the build lists no scenes"});
    for (const std::string& file : list.scenes())
        appendNew(out, checkScene(buildFolder, file));
    return out;
}

}  // namespace snoozle
