#pragma once
#include <filesystem>
#include <string>

namespace snoozle {

/// An image a material samples, known by its asset path. The pixels are the renderer's
/// business (it reads the file once when it first draws the texture); the engine only names it.
class Texture {
  public:
    Texture() = default;
    /// A texture read from file, known under name.
    Texture(std::string name, std::filesystem::path file)
        : name_(std::move(name)), file_(std::move(file)) {}
    virtual ~Texture() = default;

    /// The asset path it was asked for by.
    const std::string& name() const { return name_; }
    /// The image file ("" for a texture drawn by a camera).
    const std::filesystem::path& file() const { return file_; }
    /// Whether a camera draws into it.
    virtual bool isRenderTexture() const { return false; }

  protected:
    std::string name_;
    std::filesystem::path file_;
};

}  // namespace snoozle
