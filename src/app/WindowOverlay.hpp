#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace snoozle {

class Canvas;
class GameObject;
class Image;
class Scene;
class ServicePanel;
class Text;

/// What the window draws over the game, laid out with the engine's own UI in a scene of its
/// own that the game never sees. Two canvases: the services' one (a simulated ad or review
/// panel with its title, countdown and close button; the bottom banner strip) belongs to the
/// picture the player sees and goes into screenshots; the window's one (the paused shade, the
/// F3 stats, a notice of a save problem) is drawn on top of that for the window only. Sizes are in
/// canvas units of a 540 x 960 reference, so they scale with the view.
class WindowOverlay {
  public:
    /// Why the game stands still, as the shade says it.
    enum class Shade { None, Paused, Unfocused };

    WindowOverlay();
    ~WindowOverlay();
    WindowOverlay(const WindowOverlay&) = delete;
    WindowOverlay& operator=(const WindowOverlay&) = delete;

    /// Shows the services' state: the panel (or none) and whether the banner is up.
    void showServices(const ServicePanel* panel, bool banner);
    /// Shows the window's state: the shade over a still game and the stats text ("" hides it).
    void showWindow(Shade shade, const std::string& stats);
    /// Shows a notice strip along the bottom of the window ("" hides it).
    void showNotice(const std::string& text);
    /// Lays both canvases out at the current screen size, when what they show or the screen
    /// size changed since the last layout.
    void layout();

    /// The services' items, in draw order (after layout).
    const std::vector<UiDrawItem>& serviceItems() const { return serviceItems_; }
    /// The window's items, in draw order (after layout).
    const std::vector<UiDrawItem>& windowItems() const { return windowItems_; }
    /// Whether a panel covers the game.
    bool panelOpen() const;
    /// The close button in view pixels while it can be pressed (after layout), else nothing.
    std::optional<UiRect> enabledClose() const;
    /// The text lines of the panel as shown (title, detail, countdown, button), for checks.
    std::vector<std::string> panelTexts() const;
    /// The shade's text as shown ("" without a shade).
    std::string shadeText() const;
    /// The notice as shown ("" without one).
    std::string noticeText() const;

  private:
    struct Parts {
        Ref<GameObject> panel, banner, shade, stats, notice;
        Ref<Text> title, detail, countdown, closeLabel, shadeText, statsText, noticeText;
        Ref<Image> closeButton;
    };
    /// Everything a layout depends on: what each part shows, and the screen size.
    struct Shown {
        bool panel = false, banner = false, shade = false, stats = false, notice = false;
        std::string title, detail, countdown, shadeText, statsText, noticeText;
        Vec4 close{0};
        Vec2 screen{0};
        bool operator==(const Shown&) const = default;
    };
    void buildServices(Canvas& canvas);
    void buildWindow(Canvas& canvas);
    Shown shown() const;

    std::unique_ptr<Scene> scene_;
    Ref<Canvas> services_, window_;
    Parts parts_;
    bool closeEnabled_ = false;
    UiDrawList list_;
    std::vector<UiDrawItem> serviceItems_, windowItems_;
    std::optional<Shown> laidOut_;  ///< what the last layout showed
};

}  // namespace snoozle
