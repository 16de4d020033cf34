#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/math/Math.hpp"

namespace snoozle {

/// A linked vertex and fragment shader. Sources are written in the shared subset of GLSL 3.30
/// and GLSL ES 3.00; the version line is added here for the context in use.
class ShaderProgram {
  public:
    /// Compiles and links; throws GraphicsError naming `name` and the driver's log.
    ShaderProgram(const std::string& name, const std::string& vertex, const std::string& fragment);
    /// Reads <base>.vert and <base>.frag; a missing file is a GraphicsError naming it.
    static ShaderProgram fromFiles(const std::filesystem::path& base);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&&) = delete;
    ShaderProgram(const ShaderProgram&) = delete;

    /// Makes this the program in use.
    void use() const;
    void set(const char* uniform, int value);
    void set(const char* uniform, float value);
    void set(const char* uniform, const Vec3& value);
    void set(const char* uniform, const Vec4& value);
    void set(const char* uniform, const Mat4& value);
    /// Sets a uniform array of matrices from its first element on.
    void set(const char* uniform, std::span<const Mat4> values);
    /// The GL name of the program.
    unsigned id() const { return program_; }

  private:
    int location(const char* uniform);
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace snoozle
