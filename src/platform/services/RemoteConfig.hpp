#pragma once
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace snoozle {

/// Remote configuration values by key: numbers, strings and booleans, read with a default.
/// A read of a missing key, or of a value of another kind, returns the default; an integer
/// read of a number with a fraction returns the default too.
class RemoteConfig {
  public:
    /// Reads a JSON object of key: value; throws ServiceError naming the file when it cannot
    /// be read, is not JSON, is not an object, or holds a value that is not a scalar.
    static RemoteConfig fromFile(const std::filesystem::path& file);
    /// The same checks on parsed JSON; `source` names it in errors.
    static RemoteConfig fromJson(const nlohmann::json& json, const std::string& source);

    /// Sets (or replaces) a value.
    void set(const std::string& key, nlohmann::json value);
    /// Removes a value.
    void unset(const std::string& key) { values_.erase(key); }
    /// Whether a key has a value.
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    /// Integer value or the default.
    int getInt(const std::string& key, int fallback) const;
    /// Number value or the default.
    float getFloat(const std::string& key, float fallback) const;
    /// String value or the default.
    std::string getString(const std::string& key, const std::string& fallback) const;
    /// Boolean value or the default.
    bool getBool(const std::string& key, bool fallback) const;
    /// Number of keys.
    size_t size() const { return values_.size(); }

  private:
    const nlohmann::json* find(const std::string& key) const;
    std::map<std::string, nlohmann::json> values_;
};

}  // namespace snoozle
