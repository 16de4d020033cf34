/*
 * Reads a build's JSON list into scene files and layer names. listFile settles which file a build
 * path means, and folderOf and read both rely on it. Reading collects problems in the context and
 * leaves the engine's layer table alone until applyLayers is called.
 */
#include "platform/scene/BuildList.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Layers.hpp"
#include "platform/scene/JsonFile.hpp"

namespace snoozle {

std::filesystem::path BuildList::listFile(const std::filesystem::path& build) {
    std::error_code missing;
    // A folder whose name ends in .json is still treated as a build folder.
    if (build.extension() == ".json" && !std::filesystem::is_directory(build, missing))
        return build;
    return build / kFileName;
}

std::filesystem::path BuildList::folderOf(const std::filesystem::path& build) {
    const auto file = listFile(build);
    // listFile returns its argument unchanged just when that is the list file itself:
    // "game/demo.json" gives "game", while "game" stays "game".
    return file == build ? build.parent_path() : build;
}

BuildList BuildList::read(const std::filesystem::path& build, FieldContext& ctx) {
    BuildList list;
    const auto file = listFile(build);
    // Problems below carry this file's name; the scope is null because a build list holds no
    // object references.
    FieldContext::FileSwitch in(ctx, file.string(), nullptr);
    auto doc = JsonFile::load(file, ctx);
    if (!doc) return list;
    if (!doc->is_object()) {
        ctx.expected("a build list: {\"scenes\": [...]}", *doc);
        return list;
    }
    for (const auto& [key, value] : doc->items()) {
        auto step = ctx.at(key);
        if (key == "scenes") {
            FieldCodec<std::vector<std::string>>::read(list.scenes_, value, ctx);
        } else if (key == "layers") {
            if (!value.is_object()) {
                ctx.expected("{\"LayerName\": number}", value);
                // A bad entry is skipped and the loop goes on, so one read can report several
                // problems and still keep the good entries.
                continue;
            }
            for (const auto& [name, layer] : value.items()) {
                // Lives for this iteration, so a problem with layer "Water" is placed at
                // /layers/Water.
                auto layerStep = ctx.at(name);
                int index = 0;
                if (!FieldCodec<int>::read(index, layer, ctx)) continue;
                if (index < 0 || index >= Layers::kCount || name.empty())
                    ctx.expected("a layer number from 0 to 31", layer);
                else
                    list.layers_.emplace_back(name, index);
            }
        } else {
            ctx.error("unknown key '" + key + "' in the build list (scenes, layers)");
        }
    }
    return list;
}

void BuildList::applyLayers() const {
    for (const auto& [name, layer] : layers_)
        Layers::setName(layer, name);
}

}  // namespace snoozle
