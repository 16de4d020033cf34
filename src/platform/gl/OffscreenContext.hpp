#pragma once
#include <memory>
#include <string>

namespace snoozle {

/// An OpenGL 3.3 core context without a window or a display server, through EGL (Mesa's
/// surfaceless platform first, then the default display). It draws into framebuffer objects.
class OffscreenContext {
  public:
    /// Makes and binds a context; nullptr when the machine has none, with the reason in error.
    static std::unique_ptr<OffscreenContext> create(std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// Binds the context to this thread again.
    void makeCurrent();
    /// The GL version and renderer, for logs.
    std::string description() const;

  private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace snoozle
