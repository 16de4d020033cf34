/*
 * Turns shader source text into a linked GL program and sets its uniforms. Files are read with
 * their includes pasted in, each stage is compiled behind a version line chosen for the context,
 * and the two are linked; a failure at any step throws with the reason and leaves no GL object
 * behind. Uniform setters go through a cache of locations and write to whichever program is in
 * use, so use() has to come before them.
 */
#include "platform/gl/ShaderProgram.hpp"

#include <sstream>

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/DataFile.hpp"
#include "platform/gl/GraphicsError.hpp"

namespace snoozle {
namespace {

// Needs a current context, since the choice rests on its GL_VERSION string. The precision line is
// there because GLSL ES gives fragment shaders no default precision for floats.
std::string versionLine() {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = v && std::string(v).find("OpenGL ES") != std::string::npos;
    return es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

GLuint compile(GLenum kind, const std::string& source, const std::string& name) {
    // The version directive has to come before any other code, so it is put in front here and the
    // driver's line numbers run ahead of the source: by one on desktop GL, by two on ES.
    const std::string full = versionLine() + source;
    const char* text = full.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw GraphicsError(name + (kind == GL_VERTEX_SHADER ? ".vert" : ".frag"),
                        std::string("does not compile: ") + log);
}

std::string readFile(const std::filesystem::path& file) {
    std::string why;
    auto text = DataFile::read(file, why);
    if (!text) throw GraphicsError(file.string(), "cannot be read (" + why + ")");
    return std::move(*text);
}

// A line `#include "file"` takes in a file of the same folder: code shared by shaders. The
// driver's line numbers then count the included lines too.
std::string withIncludes(const std::string& source, const std::filesystem::path& folder) {
    constexpr std::string_view directive = "#include \"";
    std::istringstream in(source);
    std::string out, line;
    while (std::getline(in, line)) {
        // The size test rejects a line holding just the directive, whose opening quote would also
        // pass as the closing one and make the length below wrap around. Included text is pasted
        // as it is, so an include inside it is not expanded.
        if (line.starts_with(directive) && line.size() > directive.size() && line.ends_with('"'))
            out += readFile(folder /
                            line.substr(directive.size(), line.size() - directive.size() - 1));
        else
            out += line;
        out += '\n';
    }
    return out;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertex,
                             const std::string& fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragment, name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader just marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return;
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    // A constructor that throws gets no destructor call, so the program is released here.
    glDeleteProgram(program_);
    program_ = 0;
    throw GraphicsError(name, std::string("does not link: ") + log);
}

ShaderProgram ShaderProgram::fromFiles(const std::filesystem::path& base) {
    const std::filesystem::path folder = base.parent_path();
    const std::string vertex = withIncludes(readFile(base.string() + ".vert"), folder);
    const std::string fragment = withIncludes(readFile(base.string() + ".frag"), folder);
    return ShaderProgram(base.string(), vertex, fragment);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(other.program_), locations_(std::move(other.locations_)) {
    // Zero makes the moved-from object's destructor skip the deletion.
    other.program_ = 0;
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}

int ShaderProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A name the program does not use gives -1, which is cached too; GL silently ignores writes to
    // that location.
    const int at = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, at);
    return at;
}

void ShaderProgram::set(const char* u, int v) {
    glUniform1i(location(u), v);
}
void ShaderProgram::set(const char* u, float v) {
    glUniform1f(location(u), v);
}
void ShaderProgram::set(const char* u, const Vec3& v) {
    glUniform3fv(location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, const Vec4& v) {
    glUniform4fv(location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, const Mat4& v) {
    glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, std::span<const Mat4> v) {
    if (!v.empty())
        glUniformMatrix4fv(location(u), GLsizei(v.size()), GL_FALSE, glm::value_ptr(v[0]));
}

}  // namespace snoozle
