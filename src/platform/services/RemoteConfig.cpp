/*
 * Turns a JSON object into a key-to-value map and answers typed reads from it. Loading from a file
 * parses the text and passes the result on to the JSON check, so both routes apply the same rules
 * and fail by throwing. Reads never throw for a missing key or a value of another kind, since each
 * tests the kind before converting.
 */
#include "platform/services/RemoteConfig.hpp"

#include <cmath>

#include "platform/core/DataFile.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/services/ServiceError.hpp"

namespace snoozle {

RemoteConfig RemoteConfig::fromFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::string why;
    const auto text = DataFile::read(file, why);
    if (!text) throw ServiceError(name, "cannot open the remote config file (" + why + ")");
    const auto json = JsonText::parse(*text, why);
    if (!json) throw ServiceError(name, why);
    return fromJson(*json, name);
}

RemoteConfig RemoteConfig::fromJson(const nlohmann::json& json, const std::string& source) {
    if (!json.is_object())
        throw ServiceError(source, "the remote config must be a JSON object of \"key\": value");
    RemoteConfig config;
    for (const auto& [key, value] : json.items()) {
        // Null counts as a primitive in nlohmann::json, so it needs its own test to be refused.
        if (!value.is_primitive() || value.is_null())
            throw ServiceError(
                source, "the value of \"" + key + "\" must be a number, a string or true/false");
        config.values_[key] = value;
    }
    return config;
}

// Unlike fromJson, this stores the value without checking its kind; a stored null or array makes
// has() true while the typed reads return their defaults.
void RemoteConfig::set(const std::string& key, nlohmann::json value) {
    values_[key] = std::move(value);
}

// The pointer refers into the map and must not be kept past an unset of the key.
const nlohmann::json* RemoteConfig::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int RemoteConfig::getInt(const std::string& key, int fallback) const {
    const nlohmann::json* v = find(key);
    if (!v || !v->is_number()) return fallback;
    if (v->is_number_integer()) return v->get<int>();
    const double d = v->get<double>();
    // A whole number written with a fraction part still counts: 3.0 gives 3, while 3.5 gives the
    // default.
    return std::floor(d) == d ? static_cast<int>(d) : fallback;
}

float RemoteConfig::getFloat(const std::string& key, float fallback) const {
    const nlohmann::json* v = find(key);
    // Integers pass too, so a stored 2 reads as 2.0.
    return v && v->is_number() ? v->get<float>() : fallback;
}

std::string RemoteConfig::getString(const std::string& key, const std::string& fallback) const {
    const nlohmann::json* v = find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool RemoteConfig::getBool(const std::string& key, bool fallback) const {
    const nlohmann::json* v = find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace snoozle
