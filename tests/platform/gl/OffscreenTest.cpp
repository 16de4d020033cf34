#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>

#include "platform/gl/GraphicsError.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/RenderTarget.hpp"
#include "platform/gl/ShaderProgram.hpp"

namespace snoozle {
namespace {

class OffscreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        context = OffscreenContext::create(error);
        if (!context) GTEST_SKIP() << "no offscreen GL here: " << error;
    }
    std::unique_ptr<OffscreenContext> context;
};

const char* kVertex = R"(
layout(location = 0) in vec2 corner;
void main() { gl_Position = vec4(corner, 0.0, 1.0); })";
const char* kFragment = R"(
uniform vec4 tint;
out vec4 colour;
void main() { colour = tint; })";

TEST_F(OffscreenTest, DrawsIntoATargetAndReadsItBackTopRowFirst) {
    RenderTarget target(64, 32);
    target.bind();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ShaderProgram program("tint", kVertex, kFragment);
    // A quad over the lower half of the target.
    const float quad[] = {-1, -1, 1, -1, 1, 0, -1, -1, 1, 0, -1, 0};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    program.use();
    program.set("tint", Vec4(1, 0, 0, 1));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    const Picture image = target.read();
    auto pixel = [&](int x, int y) { return &image.pixels[(size_t(y) * 64 + size_t(x)) * 4]; };
    EXPECT_EQ(pixel(10, 2)[2], 255) << "top rows keep the clear colour";
    EXPECT_EQ(pixel(10, 30)[0], 255) << "bottom rows hold the quad";

    const auto file = std::filesystem::temp_directory_path() / "snoozle-offscreen.png";
    image.writePng(file);
    EXPECT_EQ(Picture::readPng(file).differingShare(image, 0), 0.0);
    std::filesystem::remove(file);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

TEST_F(OffscreenTest, BrokenShadersAndMissingFilesNameTheShader) {
    try {
        ShaderProgram("broken", kVertex, "void main() { colour = nothing; }");
        ADD_FAILURE() << "a broken shader compiled";
    } catch (const GraphicsError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.frag: does not compile"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(ShaderProgram::fromFiles("/nonexistent/shader"), GraphicsError);
    EXPECT_THROW(Picture::readPng("/nonexistent/picture.png"), GraphicsError);
}

}  // namespace
}  // namespace snoozle
