/*
 * Checks scenes by building them and gathers what is wrong as a list of problems. Each file is
 * loaded into a BuiltScene, whose problems come from the loader, from the children that component
 * classes declare they need, and from the asset checks registered per kind. checkBuild does this
 * for each distinct file of a build, keeps the built scenes alive and then hands them to the
 * registered rules. Rules and asset checks are shared by the whole program and must be registered
 * before a check runs to take part in it.
 */
#include "platform/scene/SceneChecker.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/BuildList.hpp"

namespace snoozle {
namespace {

// A function-local static is built on first use, so rules can be added from static initialisers in
// other source files, whatever order those run in.
std::vector<BuildRule>& rules() {
    static std::vector<BuildRule> all;
    return all;
}

std::map<AssetKind, AssetCheck>& assetChecks() {
    static std::map<AssetKind, AssetCheck> all;
    return all;
}

// Reads each asset a kind's check covers once; a file that is missing was reported already.
std::vector<SceneProblem> unreadableAssets(const SceneLoader& loader,
                                           const std::filesystem::path& assets) {
    std::vector<SceneProblem> out;
    std::set<std::string> seen;
    for (const FieldContext::AssetUse& use : loader.assets()) {
        const auto check = assetChecks().find(use.asset.kind);
        std::error_code ec;
        const std::filesystem::path file = assets / use.asset.path;
        // The order of the tests matters: a path enters seen only when its kind has a check, so an
        // earlier use under a kind without one does not keep it from being read.
        if (check == assetChecks().end() || !seen.insert(use.asset.path).second ||
            !std::filesystem::is_regular_file(file, ec))
            continue;
        // A check tells failure by throwing. The message is placed at the use that led to the
        // check, and the remaining assets are still read.
        try {
            check->second(file, assets);
        } catch (const std::exception& e) {
            out.push_back({use.file, use.jsonPath,
                           "unusable " + std::string(AssetRef::kindName(use.asset.kind)) + " '" +
                               use.asset.path + "': " + e.what()});
        }
    }
    return out;
}

// Compares with everything collected so far, so an equal problem met through two scenes, say in a
// prefab both use, is listed once.
void appendNew(std::vector<SceneProblem>& out, const std::vector<SceneProblem>& more) {
    for (const SceneProblem& p : more)
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
}

// One step of a child-index path: a child number, or every child ("*").
struct Step {
    bool every = false;
    int index = -1;
};

bool parseSteps(std::string_view path, std::vector<Step>& steps) {
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view word = path.substr(0, slash);
        Step step;
        if (word == "*") {
            step.every = true;
        } else {
            auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), step.index);
            // The whole word must be a number from 0 up: "2x", "-1" and the empty word in "1//2"
            // are refused.
            if (ec != std::errc() || end != word.data() + word.size() || step.index < 0)
                return false;
        }
        steps.push_back(step);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return true;
}

// Walks the steps from t; calls found(object, concretePath) for every object reached and
// missing(path) for every walk that stops at a step with no such child.
template <class Found, class Missing>
void walk(const Transform& t, const std::vector<Step>& steps, size_t at, const std::string& done,
          const Found& found, const Missing& missing) {
    if (at == steps.size()) {
        found(t.gameObject(), done);
        return;
    }
    const std::string prefix = done.empty() ? "" : done + "/";
    if (steps[at].every) {
        // An object without children satisfies "*": the loop does nothing and neither callback
        // runs.
        for (int i = 0; i < t.childCount(); ++i)
            walk(t.child(i), steps, at + 1, prefix + std::to_string(i), found, missing);
        return;
    }
    const Transform* child = t.childOrNull(steps[at].index);
    std::string here = prefix + std::to_string(steps[at].index);
    if (child) {
        walk(*child, steps, at + 1, here, found, missing);
        return;
    }
    // The whole claimed path is named, with the "*" steps walked so far made concrete.
    for (size_t rest = at + 1; rest < steps.size(); ++rest)
        here += "/" + (steps[rest].every ? std::string("*") : std::to_string(steps[rest].index));
    missing(here);
}

// The object a required path starts from: the component's own, or the one a reference field
// (to an object, a transform or a component) names (nullptr when the reference is empty).
// Sets why when the field cannot be used.
const Transform* startOf(const Component& c, const RequiredChild& need, std::string& why) {
    if (need.fromField.empty()) return &c.gameObject().transform();
    const FieldInfo* field = c.typeInfo().findField(need.fromField);
    // The cast is there because address takes a mutable component; the field is only read here.
    void* at = field ? field->address(const_cast<Component&>(c)) : nullptr;
    if (field && field->valueType == typeid(Ref<GameObject>)) {
        const GameObject* go = static_cast<Ref<GameObject>*>(at)->get();
        return go ? &go->transform() : nullptr;
    }
    if (field && field->valueType == typeid(Ref<Transform>))
        return static_cast<Ref<Transform>*>(at)->get();
    if (field && field->objectOf) {
        const GameObject* go = field->objectOf(const_cast<Component&>(c));
        return go ? &go->transform() : nullptr;
    }
    // This is the one place that sets why, so nullptr without it means an empty reference, which
    // checkNeed passes over without a report.
    why = "declares required children of '" + need.fromField +
          "', which is no object reference field";
    return nullptr;
}

std::string rootName(const RequiredChild& need) {
    return need.fromField.empty() ? "" : need.fromField + " ";
}

// Adds one text for each way the need is not met. A malformed path or an unknown class ends the
// check before the walk, and missingChildren puts the component and object names in front of each
// text.
void checkNeed(const Component& c, const RequiredChild& need, std::vector<std::string>& whys) {
    std::vector<Step> steps;
    if (!parseSteps(need.path, steps)) {
        whys.push_back("declares a bad child path '" + need.path + "'");
        return;
    }
    // Without a class name the child only has to exist.
    const TypeInfo* type = need.typeName.empty() ? nullptr : TypeRegistry::find(need.typeName);
    if (!need.typeName.empty() && !type) {
        whys.push_back("needs " + need.path + " to hold an unknown class " + need.typeName);
        return;
    }
    std::string why;
    const Transform* start = startOf(c, need, why);
    if (!why.empty()) whys.push_back(why);
    if (!start) return;
    const std::string root = rootName(need);
    walk(
        *start, steps, 0, "",
        [&](const GameObject& child, const std::string& path) {
            if (type && !child.getComponent(*type))
                whys.push_back(root + "child " + path + " ('" + child.name() + "') holds no " +
                               need.typeName);
        },
        [&](const std::string& path) {
            // A gap already reported below the same root covers the longer paths through it.
            const std::string said = root + "has no child ";
            // The added slashes make whole steps compare: after "has no child 2", the path 2/0 is
            // covered but 21 is still reported.
            for (const std::string& w : whys)
                if (w.starts_with(said) && (path + "/").starts_with(w.substr(said.size()) + "/"))
                    return;
            whys.push_back(said + path);
        });
}

}  // namespace

std::vector<SceneProblem> SceneChecker::missingChildren(Scene& scene, const SceneLoader& loader) {
    std::vector<SceneProblem> out;
    scene.forEachObject([&](GameObject& go) {
        for (const auto& c : go.components()) {
            const SceneLoader::Origin* origin = loader.originOf(*c);
            std::vector<std::string> whys;
            // Needs declared by base classes hold for the subclass too, and sharing one whys lets
            // a gap found for one class cover the others. A component without an origin is
            // skipped, so whys stays empty and origin is not dereferenced below.
            for (const TypeInfo* t = &c->typeInfo(); t && origin; t = t->base)
                for (const RequiredChild& need : t->requiredChildren)
                    checkNeed(*c, need, whys);
            for (const std::string& why : whys)
                out.push_back({origin->file, origin->jsonPath,
                               c->typeInfo().name + " on '" + go.name() + "' " + why});
        }
    });
    return out;
}

namespace {

// A scene file built for checking, kept for the build rules.
struct BuiltScene {
    Scene scene;
    SceneLoader loader;
    std::filesystem::path assets;
    // Loads at once and leaves load problems in the loader for problems() to collect. The asset
    // folder goes through folderOf because buildFolder may name a list file instead of a folder.
    BuiltScene(const std::filesystem::path& buildFolder, const std::string& file)
        : scene(-1, file), loader(buildFolder), assets(BuildList::folderOf(buildFolder)) {
        loader.loadFile(scene, file);
    }
    std::vector<SceneProblem> problems() {
        std::vector<SceneProblem> out;
        appendNew(out, loader.errors());
        appendNew(out, loader.warnings());
        appendNew(out, SceneChecker::missingChildren(scene, loader));
        appendNew(out, unreadableAssets(loader, assets));
        return out;
    }
};

}  // namespace

// Rules run in the order they were added.
void SceneChecker::addRule(BuildRule rule) {
    rules().push_back(std::move(rule));
}

// A kind has one check; adding another for the same kind replaces it.
void SceneChecker::addAssetCheck(AssetKind kind, AssetCheck check) {
    assetChecks()[kind] = std::move(check);
}

// Unlike checkBuild, this runs no build rules and does not apply the build's layers itself.
std::vector<SceneProblem> SceneChecker::checkScene(const std::filesystem::path& buildFolder,
                                                   const std::string& file) {
    return BuiltScene(buildFolder, file).problems();
}

std::vector<SceneProblem> SceneChecker::checkBuild(const std::filesystem::path& buildFolder) {
    FieldContext ctx;
    const BuildList list = BuildList::read(buildFolder, ctx);
    // Layers are named before any scene is built, since scene files may refer to them by name.
    list.applyLayers();
    std::vector<SceneProblem> out = ctx.errors();
    if (out.empty() && list.scenes().empty())
        out.push_back({BuildList::listFile(buildFolder).string(), "/scenes",
                       "the build lists no scenes"});
    // Several build indices may share one file; it is built and checked once.
    CheckedBuild build{BuildList::listFile(buildFolder).string(), list.scenes(), {}};
    // The rules get pointers to each scene and loader. Holding every BuiltScene by unique_ptr
    // keeps those addresses fixed while the vector grows, and the vector outlives the rule calls.
    std::vector<std::unique_ptr<BuiltScene>> built;
    for (const std::string& file : list.scenes()) {
        if (std::any_of(build.built.begin(), build.built.end(),
                        [&](const CheckedBuild::Built& b) { return b.file == file; }))
            continue;
        built.push_back(std::make_unique<BuiltScene>(buildFolder, file));
        const std::string shown = (built.back()->assets / file).lexically_normal().generic_string();
        build.built.push_back({file, shown, &built.back()->scene, &built.back()->loader});
        appendNew(out, built.back()->problems());
    }
    // Rules look at a build that reads; one whose list is broken has said so already.
    if (ctx.errors().empty())
        for (const BuildRule& rule : rules())
            rule(build, out);
    return out;
}

// Works from the list alone and builds no scene. For the scenes a, b, a it collects a with 0 and 2
// and b with 1, then drops b because one index shares nothing. Designs come in the order of their
// first index.
std::vector<SharedDesign> SceneChecker::sharedDesigns(const std::filesystem::path& buildFolder) {
    FieldContext ctx;
    const BuildList list = BuildList::read(buildFolder, ctx);
    std::vector<SharedDesign> all;
    for (size_t i = 0; i < list.scenes().size(); ++i) {
        const std::string& file = list.scenes()[i];
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const SharedDesign& d) { return d.file == file; });
        if (it == all.end()) it = all.insert(all.end(), SharedDesign{file, {}});
        it->buildIndices.push_back(static_cast<int>(i));
    }
    std::erase_if(all, [](const SharedDesign& d) { return d.buildIndices.size() < 2; });
    return all;
}

}  // namespace snoozle
