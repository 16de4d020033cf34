/*
 * Builds a Material from JSON, rejecting anything it does not recognise. load reads the file,
 * parses the text and passes the result to parse, which picks the shader first and then applies
 * the remaining keys through the small read helpers. Failures surface as AssetError carrying the
 * asset's name and, where one is to blame, the field.
 */
#include "platform/render/MaterialLoader.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/DataFile.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/render/AssetError.hpp"

namespace snoozle {
namespace {

using json = nlohmann::json;

Vec4 readColor(const json& v, const std::string& file) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4)
        throw AssetError(file, "color", "expected an array of 3 or 4 numbers");
    // Starts at 1 throughout, so a three-number colour such as [1, 0.8, 0.2] keeps an alpha of 1.
    Vec4 c(1);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number())
            throw AssetError(file, "color", "entry " + std::to_string(i) + " is not a number");
        c[int(i)] = v[i].get<float>();
    }
    return c;
}

bool readBool(const json& v, const std::string& file, const std::string& field) {
    if (!v.is_boolean()) throw AssetError(file, field, "expected true or false");
    return v.get<bool>();
}

void readTextures(Material& m, const json& v, const std::string& file,
                  const MaterialLoader::TextureLookup& lookup) {
    if (!v.is_object()) throw AssetError(file, "textures", "expected an object of slot: path");
    for (const auto& [slot, path] : v.items()) {
        const std::string field = "textures." + slot;
        if (!path.is_string()) throw AssetError(file, field, "expected a texture path");
        // The lookup reports failure by throwing, so its message is wrapped here to add the file
        // and the slot, for example "textures._BaseMap".
        try {
            m.setTexture(slot, lookup(path.get<std::string>()));
        } catch (const std::exception& e) {
            throw AssetError(file, field, e.what());
        }
    }
}

void readFloats(Material& m, const json& v, const std::string& file) {
    if (!v.is_object()) throw AssetError(file, "floats", "expected an object of name: number");
    for (const auto& [name, value] : v.items()) {
        if (!value.is_number()) throw AssetError(file, "floats." + name, "expected a number");
        m.setFloat(name, value.get<float>());
    }
}

}  // namespace

std::shared_ptr<Material> MaterialLoader::parse(const json& j, const std::string& file,
                                                const TextureLookup& textures) {
    if (!j.is_object()) throw AssetError(file, "", "a material file holds one JSON object");
    std::string shader = "lit";
    // The shader is settled before the loop because it supplies the starting flags. Handled in key
    // order, "doubleSided" could come first and then be overwritten by the shader's defaults.
    if (j.contains("shader")) {
        if (!j["shader"].is_string()) throw AssetError(file, "shader", "expected a shader name");
        shader = j["shader"].get<std::string>();
        if (!Material::shaderFlags(shader))
            throw AssetError(file, "shader",
                             "unknown shader '" + shader + "' (lit, unlit, Sprites/Default)");
    }
    auto m = Material::withShader(shader);
    m->setName(file);
    // Works on a copy of the shader's flags, so a file that sets only "transparent" keeps the
    // shader's choice for the other three.
    ShadingFlags flags = m->flags();
    for (const auto& [key, value] : j.items()) {
        // Already handled above; without this skip it would fall through to the unknown field
        // error.
        if (key == "shader") continue;
        if (key == "color")
            m->setColor(readColor(value, file));
        else if (key == "textures")
            readTextures(*m, value, file, textures);
        else if (key == "floats")
            readFloats(*m, value, file);
        else if (key == "unlit")
            flags.unlit = readBool(value, file, key);
        else if (key == "transparent")
            flags.transparent = readBool(value, file, key);
        else if (key == "doubleSided")
            flags.doubleSided = readBool(value, file, key);
        else if (key == "flatShaded")
            flags.flatShaded = readBool(value, file, key);
        else
            throw AssetError(file, key, "unknown field");
    }
    // Written back once after the loop, so several flag keys count as a single change in the
    // material's version.
    m->setFlags(flags);
    return m;
}

std::shared_ptr<Material> MaterialLoader::load(const std::filesystem::path& path,
                                               const std::string& name,
                                               const TextureLookup& textures) {
    // Shared by both steps: each fills it with the reason when it returns nothing, and the error
    // passes it on.
    std::string why;
    const auto text = DataFile::read(path, why);
    if (!text) throw AssetError(name, "", "cannot be read (" + path.string() + ": " + why + ")");
    const auto j = JsonText::parse(*text, why);
    if (!j) throw AssetError(name, "", why);
    return parse(*j, name, textures);
}

}  // namespace snoozle
