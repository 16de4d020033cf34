/*
 * Turns scene JSON into live objects in two passes. loadFile and loadText parse and pass on to
 * loadJson, which builds the whole object tree before it resolves references and checks asset
 * files. buildEntry makes a plain object or turns to buildInstance, which builds the prefab's root
 * through buildEntry and then lays the instance's keys over it; applyKeys goes on to the children.
 * All of them share ctx_, which holds the current file, JSON path and id scope, so a step guard
 * has to live while its value is read. Bad values are reported and reading goes on with the next
 * one.
 */
#include "platform/scene/SceneLoader.hpp"

#include <algorithm>
#include <array>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/JsonFile.hpp"

namespace snoozle {
namespace {

using nlohmann::json;

// "name" and "prefab" are listed so that applyKeys does not call them unknown, though it does
// nothing with them: buildEntry and buildInstance have used them by then.
constexpr std::array kObjectKeys{"name",      "id",         "tag",      "layer",  "active",
                                 "transform", "components", "children", "prefab", "overrides"};
// There is no "id", "children" or "prefab" here: an override changes objects that exist and cannot
// add or identify one.
constexpr std::array kOverrideKeys{"name", "tag", "layer", "active", "transform", "components"};

template <size_t N>
bool oneOf(const std::array<const char*, N>& keys, std::string_view key) {
    return std::any_of(keys.begin(), keys.end(), [key](const char* k) { return key == k; });
}

// Decides which components get an origin. It looks at base classes too, matching the chain that
// SceneChecker::missingChildren walks.
bool needsChildren(const TypeInfo& type) {
    for (const TypeInfo* t = &type; t; t = t->base)
        if (!t->requiredChildren.empty()) return true;
    return false;
}

std::string showPath(const std::string& path) {
    return path.empty() ? "the root" : "'" + path + "'";
}

}  // namespace

SceneLoader::SceneLoader(const std::filesystem::path& build)
    : assets_(BuildList::folderOf(build)) {}

// Judges the text alone, without looking at the disk. Two dots are refused wherever they stand, so
// a file named "a..b.json" is turned down as well.
bool SceneLoader::staysInside(std::string_view relative) {
    return !relative.empty() && relative[0] != '/' &&
           relative.find("..") == std::string_view::npos &&
           relative.find('\\') == std::string_view::npos;
}

const SceneLoader::Origin* SceneLoader::originOf(const Component& c) const {
    auto it = origins_.find(c.handle());
    return it == origins_.end() ? nullptr : &it->second;
}

std::string SceneLoader::shown(const std::string& file) const {
    return (assets_ / file).lexically_normal().generic_string();
}

bool SceneLoader::loadFile(Scene& scene, const std::string& file) {
    // Makes problems found before loadJson carry this file's name. No scope is needed yet, because
    // ids and roots are recorded only once loadJson has set one up.
    FieldContext::FileSwitch in(ctx_, shown(file), nullptr);
    if (!staysInside(file)) {
        ctx_.error("scene path must stay under the assets folder");
        return false;
    }
    auto doc = JsonFile::load(assets_ / file, ctx_);
    return doc && loadJson(scene, *doc, shown(file));
}

bool SceneLoader::loadText(Scene& scene, std::string_view text, const std::string& file) {
    FieldContext::FileSwitch in(ctx_, file, nullptr);
    auto doc = JsonFile::parse(text, ctx_);
    return doc && loadJson(scene, *doc, file);
}

bool SceneLoader::loadJson(Scene& scene, const json& doc, const std::string& file) {
    // ctx_ keeps its errors from one load to the next, so success means that this call added none,
    // not that the list is empty.
    const size_t errorsBefore = ctx_.errors().size();
    scene_ = &scene;
    auto scope = std::make_shared<RefScope>();
    scope->file = file;
    FieldContext::FileSwitch in(ctx_, file, scope);
    try {
        if (!doc.is_object()) {
            ctx_.expected("a scene: {\"objects\": [...]}", doc);
        } else {
            for (const auto& [key, value] : doc.items())
                if (key != "objects")
                    ctx_.error("unknown key '" + key + "' (a scene has \"objects\")");
            auto step = ctx_.at("objects");
            // A scene without "objects" is read as one with an empty list, so it loads with no
            // objects and no error. It is static because objects below refers to it.
            static const json kNone = json::array();
            const auto found = doc.find("objects");
            const json& objects = found == doc.end() ? kNone : *found;
            if (!objects.is_array()) {
                ctx_.expected("an array of objects", objects);
            } else {
                for (size_t i = 0; i < objects.size(); ++i) {
                    auto item = ctx_.at(i);
                    buildEntry(objects[i], nullptr, true, 0);
                }
            }
        }
        // References may name objects that come later in the file, so this must wait until the
        // loop above has built them all.
        ctx_.resolveReferences();
        checkAssets();
    } catch (const std::exception& e) {
        // An exception becomes an ordinary error and makes the load fail; objects created before
        // it stay in the scene.
        ctx_.error(std::string("cannot build the scene: ") + e.what());
    }
    scene.markOrderDirty();
    return ctx_.errors().size() == errorsBefore;
}

GameObject* SceneLoader::buildEntry(const json& entry, Transform* parent, bool fileRoot,
                                    int depth) {
    if (!entry.is_object()) return ctx_.expected("an object", entry), nullptr;
    // The depth grows by one for each child level and each prefab entered, so both count toward
    // the same limit. Top-level entries start at 0; depth 128 is still built and 129 is refused.
    if (depth > kMaxDepth) {
        ctx_.error("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (entry.contains("prefab")) return buildInstance(entry, parent, fileRoot, depth);
    std::string name = "GameObject";
    if (entry.contains("name")) {
        auto step = ctx_.at("name");
        FieldCodec<std::string>::read(name, entry["name"], ctx_);
    }
    GameObject& go = scene_->createObject(name, parent);
    // Only entries at the top of a file are listed as its roots. This comes before applyKeys, so
    // the root is already listed when its fields and children are read.
    if (fileRoot) ctx_.scope()->roots.emplace(name, &go);
    applyKeys(go, entry, false, depth);
    return &go;
}

GameObject* SceneLoader::buildInstance(const json& entry, Transform* parent, bool fileRoot,
                                       int depth) {
    std::string file;
    {
        // The inner block ends this step before the prefab is built, so later problems do not
        // carry "prefab" in their path.
        auto step = ctx_.at("prefab");
        if (!FieldCodec<std::string>::read(file, entry["prefab"], ctx_)) return nullptr;
        if (!staysInside(file))
            return ctx_.error("prefab path must stay under the assets folder"), nullptr;
        // prefabStack_ holds the prefabs being built right now. If a.json uses b.json and b.json
        // uses a.json, the second a.json is found here. Using one prefab twice side by side is
        // fine, since it has left the stack by then. Paths are compared as text, so a loop spelled
        // in different ways ends at kMaxDepth instead.
        if (std::find(prefabStack_.begin(), prefabStack_.end(), file) != prefabStack_.end())
            return ctx_.error("prefab " + file + " contains itself"), nullptr;
    }
    const json* doc = prefab(file);
    if (!doc) {
        auto step = ctx_.at("prefab");
        ctx_.error("prefab " + file + " cannot be used (see its own problems)");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        // Each instance gets a scope of its own, so two copies of a prefab can define the same ids
        // without a clash.
        auto scope = std::make_shared<RefScope>();
        scope->file = shown(file);
        FieldContext::FileSwitch in(ctx_, scope->file, scope);
        prefabStack_.push_back(file);
        // The prefab's document is the root of its own file, hence true. It may itself have a
        // "prefab" key, in which case this comes back to buildInstance one level deeper.
        root = buildEntry(*doc, parent, true, depth + 1);
        prefabStack_.pop_back();
    }
    if (!root) return nullptr;
    // The prefab's file switch has ended here, so from now on problems, ids and roots belong to
    // the file that holds the instance.
    if (entry.contains("name")) {
        auto step = ctx_.at("name");
        std::string name = root->name();
        FieldCodec<std::string>::read(name, entry["name"], ctx_);
        root->setName(name);
    }
    // Runs after the renaming, so the outer file lists the object under its final name.
    if (fileRoot) ctx_.scope()->roots.emplace(root->name(), root);
    applyKeys(*root, entry, true, depth);
    return root;
}

void SceneLoader::applyKeys(GameObject& go, const json& entry, bool instance, int depth) {
    // nlohmann::json keeps object keys sorted, not in file order. "children" and "components"
    // therefore come before "overrides", and what the instance itself adds is in place when its
    // overrides are applied.
    for (const auto& [key, value] : entry.items()) {
        auto step = ctx_.at(key);
        if (!oneOf(kObjectKeys, key)) {
            ctx_.error("unknown key '" + key + "' on an object");
        } else if (key == "id") {
            defineId(value, go);
        } else if (key == "tag") {
            std::string tag = go.tag();
            if (FieldCodec<std::string>::read(tag, value, ctx_)) go.setTag(tag);
        } else if (key == "layer") {
            readLayer(go, value);
        } else if (key == "active") {
            bool on = true;
            if (FieldCodec<bool>::read(on, value, ctx_)) go.setActive(on);
        } else if (key == "transform") {
            readTransform(go.transform(), value);
        } else if (key == "components") {
            readComponents(go, value);
        } else if (key == "children") {
            if (!value.is_array()) {
                ctx_.expected("an array of objects", value);
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                auto item = ctx_.at(i);
                // Children are not file roots, so false keeps them out of the scope's roots.
                buildEntry(value[i], &go.transform(), false, depth + 1);
            }
        } else if (key == "overrides") {
            if (!instance)
                ctx_.error("\"overrides\" belong to a prefab instance");
            else
                applyOverrides(go, value);
        }
    }
}

void SceneLoader::defineId(const json& id, Object& target) {
    if (!id.is_string() && !id.is_number_integer()) {
        ctx_.expected("an id (a string or a whole number)", id);
        return;
    }
    // Numbers and strings share one set of keys: the id 7 and the id "7" both become "7" and clash
    // within a file. The first object to claim an id keeps it.
    const std::string key = id.is_string() ? id.get<std::string>() : id.dump();
    if (!ctx_.scope()->ids.emplace(key, &target).second)
        ctx_.error("id " + FieldContext::show(id) + " is used twice in this file");
}

void SceneLoader::readLayer(GameObject& go, const json& j) {
    if (j.is_string()) {
        const int layer = Layers::indexOf(j.get_ref<const std::string&>());
        if (layer < 0)
            ctx_.error("unknown layer " + FieldContext::show(j));
        else
            go.setLayer(layer);
    } else if (j.is_number_integer() && j.get<int64_t>() >= 0 &&
               j.get<int64_t>() < Layers::kCount) {
        go.setLayer(int(j.get<int64_t>()));
    } else {
        ctx_.expected("a layer name or a number from 0 to 31", j);
    }
}

void SceneLoader::readTransform(Transform& t, const json& j) {
    if (!j.is_object()) {
        ctx_.expected("{\"position\", \"rotation\", \"scale\"}", j);
        return;
    }
    // Only the keys present are set, so a prefab instance that gives just "position" keeps the
    // prefab's rotation and scale. Values are read into locals first, and a failed read leaves the
    // transform alone.
    for (const auto& [key, value] : j.items()) {
        auto step = ctx_.at(key);
        Vec3 v;
        Quat q;
        if (key == "position") {
            if (FieldCodec<Vec3>::read(v, value, ctx_)) t.setLocalPosition(v);
        } else if (key == "rotation") {
            if (FieldCodec<Quat>::read(q, value, ctx_)) t.setLocalRotation(q);
        } else if (key == "scale") {
            if (FieldCodec<Vec3>::read(v, value, ctx_)) t.setLocalScale(v);
        } else {
            ctx_.error("unknown key '" + key + "' on a transform (position, rotation, scale)");
        }
    }
}

void SceneLoader::readComponents(GameObject& go, const json& list) {
    if (!list.is_array()) {
        ctx_.expected("an array of components", list);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        auto item = ctx_.at(i);
        const json& entry = list[i];
        // The type must be known to be a string here, because componentType takes a string
        // reference from it and nlohmann::json throws on other kinds.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            ctx_.expected("a component: {\"type\": \"Class\", fields...}", entry);
            continue;
        }
        const TypeInfo* type = componentType(entry["type"]);
        if (!type) continue;
        Component& c = go.addComponent(*type);
        // Recorded now because ctx_ still points at this list item; once the load is over, the
        // path could not be had from the component.
        if (needsChildren(*type)) origins_[c.handle()] = {ctx_.file(), ctx_.path()};
        readFields(c, entry, false);
    }
}

const TypeInfo* SceneLoader::componentType(const json& name) {
    auto step = ctx_.at("type");
    const std::string& typeName = name.get_ref<const std::string&>();
    // Returns a type only if it can be added: it is registered, has a create function and is not
    // Transform, which the object already owns. The cases that fail report their reason and share
    // the null return below.
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (!type)
        ctx_.error("unknown component '" + typeName + "'");
    else if (type->type == typeid(Transform))
        ctx_.error("the transform is set with the object's \"transform\" key");
    else if (!type->create)
        ctx_.error("component '" + typeName + "' is abstract");
    else
        return type;
    return nullptr;
}

void SceneLoader::readFields(Component& c, const json& entry, bool overriding) {
    const TypeInfo& type = c.typeInfo();
    for (const auto& [key, value] : entry.items()) {
        // In a component entry "type" has already chosen the class. In an override the class name
        // is the key outside, so "type" and "id" get no special treatment there and are looked up
        // as fields.
        if (key == "type" && !overriding) continue;
        auto step = ctx_.at(key);
        if (key == "enabled") {
            bool on = true;
            if (FieldCodec<bool>::read(on, value, ctx_)) c.setEnabled(on);
        } else if (key == "id" && !overriding) {
            defineId(value, c);
        } else if (const FieldInfo* f = type.findField(key)) {
            // Tells ctx_ which component and field the next read is for, and whether it replaces
            // an earlier value, so it has to come right before the read.
            ctx_.beginField(c.handle(), f, overriding);
            // A reader may fail with or without reporting why. Comparing the counts adds the
            // general message only in the silent case, so a failure is not reported twice.
            const size_t before = ctx_.errors().size();
            if (!f->read(c, value, ctx_) && ctx_.errors().size() == before)
                ctx_.error("cannot read " + FieldContext::show(value) + " into '" + key + "'");
        } else {
            ctx_.error("unknown field '" + key + "' on " + type.name);
        }
    }
}

void SceneLoader::applyOverrides(GameObject& root, const json& overrides) {
    if (!overrides.is_object()) {
        ctx_.expected("{\"Child/Path\": {...}}", overrides);
        return;
    }
    for (const auto& [path, o] : overrides.items()) {
        auto step = ctx_.at(path);
        Transform* target = root.transform().find(path);
        if (!target) {
            // A path that leads nowhere skips just this override; the others are still applied.
            ctx_.error("no object at " + showPath(path) + " in the prefab instance");
            continue;
        }
        if (!o.is_object()) {
            ctx_.expected("an override: {\"active\", \"transform\", \"components\"...}", o);
            continue;
        }
        applyOverride(target->gameObject(), o);
    }
}

void SceneLoader::applyOverride(GameObject& target, const json& o) {
    for (const auto& [key, value] : o.items()) {
        if (key == "active" || key == "transform" || key == "tag" || key == "layer") {
            // Wraps the one key in an object of its own so that applyKeys can read it as usual.
            // This has to come before the step below, or the key would stand in the path twice.
            // The false and 0 have no effect, as none of these four keys leads to overrides or
            // children.
            applyKeys(target, json{{key, value}}, false, 0);  // steps into the key itself
            continue;
        }
        auto step = ctx_.at(key);
        if (!oneOf(kOverrideKeys, key)) {
            ctx_.error("unknown key '" + key + "' in an override");
        } else if (key == "components") {
            if (!value.is_object()) {
                ctx_.expected("{\"Class\": {\"field\": value}}", value);
                continue;
            }
            for (const auto& [typeName, fields] : value.items()) {
                auto typeStep = ctx_.at(typeName);
                const TypeInfo* type = TypeRegistry::find(typeName);
                // Components are picked by class name, and one that is absent is an error: an
                // override does not add it.
                Component* c = type ? target.getComponent(*type) : nullptr;
                if (!type)
                    ctx_.error("unknown component '" + typeName + "'");
                else if (!c)
                    ctx_.error("'" + target.name() + "' has no " + typeName);
                else if (!fields.is_object())
                    ctx_.expected("{\"field\": value}", fields);
                else
                    readFields(*c, fields, true);
            }
        } else {
            // Only "name" gets here: four of the six allowed keys went through applyKeys and
            // "components" has its own branch.
            std::string name = target.name();
            if (FieldCodec<std::string>::read(name, value, ctx_)) target.setName(name);
        }
    }
}

const json* SceneLoader::prefab(const std::string& file) {
    auto it = prefabs_.find(file);
    if (it == prefabs_.end()) {
        FieldContext::FileSwitch in(ctx_, shown(file), nullptr);
        // A failed load is stored as well, as an empty optional. The file's own problems are thus
        // reported once, and each instance that wants it gets only the short message in
        // buildInstance.
        it = prefabs_.emplace(file, JsonFile::load(assets_ / file, ctx_)).first;
        if (it->second && !it->second->is_object()) {
            ctx_.expected("a prefab: one object {\"name\", \"components\", \"children\"...}",
                          *it->second);
            // Emptied so that a document of the wrong kind counts as a failed load from here on.
            it->second.reset();
        }
    }
    // Points into the map, whose entries stay put as others are added. buildInstance relies on
    // that, since it holds this pointer while nested prefabs load.
    return it->second ? &*it->second : nullptr;
}

void SceneLoader::checkAssets() {
    // Remembers the answer for each path, so an asset used by many fields is looked up on disk
    // once per call.
    std::map<std::string, bool> exists;
    for (const FieldContext::AssetUse& use : ctx_.assets()) {
        auto found = exists.find(use.asset.path);
        if (found == exists.end()) {
            // With an error code, a failed lookup gives false instead of throwing, so a file that
            // cannot be examined counts as missing.
            std::error_code ec;
            found = exists
                        .emplace(use.asset.path,
                                 std::filesystem::is_regular_file(assets_ / use.asset.path, ec))
                        .first;
        }
        const std::string kind(AssetRef::kindName(use.asset.kind));
        if (!found->second)
            ctx_.addWarning({use.file, use.jsonPath,
                             "missing asset: no " + kind + " file '" + use.asset.path + "'"});
        const auto& endings = AssetRef::extensions(use.asset.kind);
        const std::string ext = std::filesystem::path(use.asset.path).extension().string();
        // An empty list of endings accepts all files. The comparison includes the dot and is exact
        // about upper and lower case. It runs for missing files too, so one use can give both
        // warnings.
        if (!endings.empty() && std::find(endings.begin(), endings.end(), ext) == endings.end())
            ctx_.addWarning({use.file, use.jsonPath, "'" + use.asset.path + "' is not a " + kind});
    }
}

}  // namespace snoozle
