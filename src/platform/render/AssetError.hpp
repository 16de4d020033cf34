#pragma once
#include <stdexcept>
#include <string>

namespace snoozle {

/// A render asset that cannot be read: names the file, the field (or line) and the reason, as
/// "materials/rope.json: field 'color': expected 3 or 4 numbers".
class AssetError : public std::runtime_error {
  public:
    /// Builds the message from file, field and reason; field may be empty for whole-file problems.
    AssetError(std::string file, std::string field, const std::string& reason)
        : std::runtime_error(file + ": " + (field.empty() ? "" : "field '" + field + "': ") +
                             reason),
          file_(std::move(file)),
          field_(std::move(field)) {}
    /// The asset file (as the scene or code named it).
    const std::string& file() const { return file_; }
    /// The field or "line N" at fault ("" for the whole file).
    const std::string& field() const { return field_; }

  private:
    std::string file_;
    std::string field_;
};

}  // namespace snoozle
