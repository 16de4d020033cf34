/*
 * Exercises the GL layer against a real offscreen context: drawing and reading back, shader
 * errors, link errors and refused target sizes. The fixture makes a fresh context per test and
 * holds it to the end, since the GL calls and objects in the tests need a current one. Failures
 * are expected as GraphicsError, and in the try blocks ADD_FAILURE is reached when nothing was
 * thrown.
 */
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

// Passes corners through unchanged, so the quad is given directly in clip space, from -1 to 1.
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
    // The image is 64 pixels wide with 4 bytes each. The quad covers clip y -1 to 0, which is rows
    // 16 to 31 counted from the top; row 2 is above it and row 30 inside.
    auto pixel = [&](int x, int y) { return &image.pixels[(size_t(y) * 64 + size_t(x)) * 4]; };
    EXPECT_EQ(pixel(10, 2)[2], 255) << "top rows keep the clear colour";
    EXPECT_EQ(pixel(10, 30)[0], 255) << "bottom rows hold the quad";

    const auto file = std::filesystem::temp_directory_path() / "snoozle-offscreen.png";
    image.writePng(file);
    // PNG is lossless, so not one pixel may differ after the round trip.
    EXPECT_EQ(Picture::readPng(file).differingShare(image, 0), 0.0);
    std::filesystem::remove(file);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

TEST_F(OffscreenTest, BrokenShadersAndMissingFilesNameTheShader) {
    try {
        // Neither colour nor nothing is declared, so the fragment stage fails; the message has to
        // name that stage too, hence broken.frag.
        ShaderProgram("broken", kVertex, "void main() { colour = nothing; }");
        ADD_FAILURE() << "a broken shader compiled";
    } catch (const GraphicsError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.frag: does not compile"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(ShaderProgram::fromFiles("/nonexistent/shader"), GraphicsError);
    EXPECT_THROW(Picture::readPng("/nonexistent/picture.png"), GraphicsError);
}

TEST_F(OffscreenTest, ProgramsThatDoNotLinkNameTheProgramAndTheReason) {
    // The fragment shader compiles, but calls a function that no stage defines.
    const char* reads = "out vec4 colour;\nvec4 shade();\nvoid main() { colour = shade(); }";
    try {
        ShaderProgram("mismatch", kVertex, reads);
        ADD_FAILURE() << "a program calling an undefined function linked";
    } catch (const GraphicsError& e) {
        EXPECT_NE(std::string(e.what()).find("mismatch: does not link"), std::string::npos)
            << e.what();
    }
}

TEST_F(OffscreenTest, TargetsThatCannotBeMadeSayWhyAndLeaveTheBindingAlone) {
    GLint limit = 0;
    // Asks the driver, so that limit + 1 is just one past what it supports on the machine at hand.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    struct Case {
        int width, height;
        const char* reason;
    };
    const Case cases[] = {
        {0, 16, "less than one pixel"},
        {16, -3, "less than one pixel"},
        {limit + 1, 16, "larger than the driver's limit"},
        {16, 1 << 20, "larger than the driver's limit"},
    };
    // Binds a real target first: with framebuffer 0 bound, a constructor that left 0 behind would
    // go unnoticed.
    RenderTarget screen(8, 8);
    screen.bind();
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    for (const Case& c : cases) {
        try {
            RenderTarget target(c.width, c.height, 4);
            ADD_FAILURE() << c.width << " x " << c.height << " was made";
        } catch (const GraphicsError& e) {
            const std::string what = e.what();
            // The message must repeat the size as it was asked for, so the second case looks for
            // "render target 16 x -3".
            const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
            EXPECT_NE(what.find("render target " + size), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
        GLint after = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
        EXPECT_EQ(after, before) << c.width << " x " << c.height;
    }
    // A refused size must leave no GL error behind for a later check to pick up.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace snoozle
