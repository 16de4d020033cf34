/*
 * Keeps a private scene with two canvases, one for the services' banner and panel, one for the
 * window's shade, stats and notice, and turns it into two lists of draw items. The constructor
 * creates the elements once; the show methods then only switch them on or off and change texts and
 * the close button's colour through parts_. layout compares the present state with the one last
 * laid out and rebuilds the lists only when they differ, so it has to run after the show methods
 * for a change to be drawn.
 */
#include "app/WindowOverlay.hpp"

#include "platform/core/Scene.hpp"
#include "platform/services/ServicePanel.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

constexpr Vec4 kPanelBack{0.06f, 0.06f, 0.10f, 0.97f};
constexpr Vec4 kBannerBack{0.92f, 0.92f, 0.95f, 1};
constexpr Vec4 kShade{0, 0, 0, 0.55f};
constexpr Vec4 kStatsBack{0, 0, 0, 0.6f};
constexpr Vec4 kCloseOn{0.25f, 0.70f, 0.35f, 1};
constexpr Vec4 kCloseOff{0.35f, 0.35f, 0.38f, 1};
constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kDark{0.15f, 0.15f, 0.2f, 1};

// Where an element sits in its parent: anchors, pivot, offset and size in canvas units.
struct Place {
    // size is added to the span between the anchors: with equal anchors it is the whole size, with
    // anchors apart it grows or shrinks the stretched element.
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

// Anchors on opposite corners and no extra size make the element cover its parent.
constexpr Place kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

GameObject& element(Scene& scene, const char* name, Transform& parent, const Place& p) {
    GameObject& o = scene.createObject(name, &parent);
    o.setLayer(5);
    o.addComponent<RectTransform>().set(p.anchorMin, p.anchorMax, p.pivot, p.position, p.size);
    return o;
}

Image& image(GameObject& o, Vec4 colour) {
    Image& i = o.addComponent<Image>();
    i.setColor(colour);
    return i;
}

Text& text(GameObject& o, float size, Vec4 colour, TextAlign align = TextAlign::MiddleCenter) {
    Text& t = o.addComponent<Text>();
    t.setFontSize(size);
    t.setColor(colour);
    t.setAlignment(align);
    // Wrapping is on unless the caller turns it off, as the stats text does.
    t.setWrap(true);
    return t;
}

Canvas& canvas(Scene& scene, const char* name, int sortOrder) {
    GameObject& o = scene.createObject(name);
    o.setLayer(5);
    Canvas& c = o.addComponent<Canvas>();
    // Both canvases share this resolution, so places on one line up with places on the other.
    c.setReferenceResolution({540, 960});
    c.setMatchWidthOrHeight(0.5f);
    c.setSortOrder(sortOrder);
    return c;
}

// The heading for the kind of panel; the panel's own title() goes into the detail line below it.
std::string titleOf(const ServicePanel& p) {
    switch (p.kind()) {
        case ServicePanel::Kind::Interstitial:
            return "Advertisement";
        case ServicePanel::Kind::Rewarded:
            return "Rewarded video";
        case ServicePanel::Kind::Review:
            return "Enjoying the game?";
    }
    return "";
}

}  // namespace

WindowOverlay::WindowOverlay() : scene_(std::make_unique<Scene>(-1, "window overlay")) {
    Canvas& services = canvas(*scene_, "Services", 1000);
    // The higher sort order puts the window's items above the services'.
    Canvas& window = canvas(*scene_, "Window", 1001);
    // Kept so that layout can tell which canvas a draw item belongs to.
    services_ = services;
    window_ = window;
    buildServices(services);
    buildWindow(window);
    scene_->awakeAll();
    // The elements are built active, so these three calls hide them until there is something to
    // show.
    showServices(nullptr, false);
    showWindow(Shade::None, "");
    showNotice("");
}

WindowOverlay::~WindowOverlay() {
    scene_->unload();
}

void WindowOverlay::buildServices(Canvas& c) {
    Scene& s = *scene_;
    GameObject& banner =
        element(s, "Banner", c.transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 84}});
    image(banner, kBannerBack);
    text(element(s, "Label", banner.transform(), kFill), 26, kDark).setText("Banner ad");
    parts_.banner = banner;

    GameObject& panel = element(s, "Panel", c.transform(), kFill);
    image(panel, kPanelBack);
    parts_.panel = panel;
    // y is a fraction of the panel's height, measured from the bottom: on a panel 960 units high,
    // 0.80 puts the title's centre at 768.
    const auto line = [&](const char* name, float y, float height, float size) {
        GameObject& o = element(s, name, panel.transform(),
                                {{0.5f, y}, {0.5f, y}, {0.5f, 0.5f}, {0, 0}, {500, height}});
        return Ref<Text>(text(o, size, kWhite));
    };
    // Sized so that the longest title ("Enjoying the game?") keeps to one line.
    parts_.title = line("Title", 0.80f, 90, 42);
    parts_.detail = line("Detail", 0.70f, 80, 26);
    parts_.countdown = line("Countdown", 0.50f, 180, 140);
    GameObject& close = element(s, "Close", panel.transform(),
                                {{0.5f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0, 0}, {260, 84}});
    parts_.closeButton = image(close, kCloseOff);
    parts_.closeLabel = text(element(s, "Label", close.transform(), kFill), 34, kWhite);
    parts_.closeLabel->setText("Close");
}

void WindowOverlay::buildWindow(Canvas& c) {
    Scene& s = *scene_;
    GameObject& shade = element(s, "Shade", c.transform(), kFill);
    image(shade, kShade);
    parts_.shadeText = text(element(s, "Label", shade.transform(), kFill), 40, kWhite);
    parts_.shade = shade;
    GameObject& stats =
        element(s, "Stats", c.transform(), {{0, 1}, {0, 1}, {0, 1}, {6, -6}, {300, 170}});
    image(stats, kStatsBack);
    // The negative size leaves a margin inside the box: 300 by 170 becomes 288 by 162, which is 6
    // units at each side and 4 above and below.
    GameObject& label =
        element(s, "Text", stats.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -8}});
    parts_.statsText = text(label, 15, kWhite, TextAlign::UpperLeft);
    // A long stats line keeps to its own row instead of pushing the rows under it down.
    parts_.statsText->setWrap(false);
    parts_.stats = stats;
    // Starting 96 units up clears the banner, which is 84 high, with 12 units between them.
    GameObject& notice =
        element(s, "Notice", c.transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 96}, {-12, 88}});
    image(notice, kStatsBack);
    GameObject& line =
        element(s, "Text", notice.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -8}});
    parts_.noticeText = text(line, 15, kWhite, TextAlign::MiddleLeft);
    parts_.notice = notice;
}

void WindowOverlay::showServices(const ServicePanel* panel, bool banner) {
    parts_.banner->setActive(banner);
    parts_.panel->setActive(panel != nullptr);
    closeEnabled_ = panel && panel->closeEnabled();
    // Without a panel the old texts stay in the hidden elements, so enabledClose and panelTexts
    // ask panelOpen first.
    if (!panel) return;
    parts_.title->setText(titleOf(*panel));
    parts_.detail->setText(panel->title());
    // The seconds are shown only until closing is allowed; then the line is blank.
    parts_.countdown->setText(closeEnabled_ ? "" : std::to_string(panel->secondsShown()));
    parts_.closeButton->setColor(closeEnabled_ ? kCloseOn : kCloseOff);
}

void WindowOverlay::showWindow(Shade shade, const std::string& stats) {
    parts_.shade->setActive(shade != Shade::None);
    // Focus coming back resumes by itself; only a pause of the player's own needs Esc.
    parts_.shadeText->setText(shade == Shade::Unfocused ? "Paused\nClick to go on"
                                                        : "Paused\nEsc to go on");
    parts_.stats->setActive(!stats.empty());
    parts_.statsText->setText(stats);
}

// A snapshot of what can change the picture. Whatever a show method newly changes has to be added
// here, or layout will keep the old items. The close label is left out because its text is set
// once, and the screen size is in because the layout depends on it.
WindowOverlay::Shown WindowOverlay::shown() const {
    const Parts& p = parts_;
    return {p.panel->activeSelf(), p.banner->activeSelf(), p.shade->activeSelf(),
            p.stats->activeSelf(), p.notice->activeSelf(), p.title->text(),
            p.detail->text(),      p.countdown->text(),    p.shadeText->text(),
            p.statsText->text(),   p.noticeText->text(),   p.closeButton->color(),
            Canvas::screenSize()};
}

void WindowOverlay::showNotice(const std::string& text) {
    parts_.notice->setActive(!text.empty());
    parts_.noticeText->setText(text);
}

std::string WindowOverlay::noticeText() const {
    return parts_.notice->activeSelf() ? parts_.noticeText->text() : "";
}

void WindowOverlay::layout() {
    Shown now = shown();
    if (laidOut_ == now) return;
    laidOut_ = std::move(now);
    list_.build(*scene_);
    serviceItems_.clear();
    windowItems_.clear();
    // Items keep the order of the built list within their own half; an item that is not on the
    // services canvas counts as the window's.
    for (const UiDrawItem& item : list_.items())
        (item.canvas == services_ ? serviceItems_ : windowItems_).push_back(item);
}

bool WindowOverlay::panelOpen() const {
    return parts_.panel->activeSelf();
}

std::optional<UiRect> WindowOverlay::enabledClose() const {
    // No rectangle is given while the button is visible but still disabled.
    if (!panelOpen() || !closeEnabled_) return std::nullopt;
    return parts_.closeButton->rectTransform()->screenRect();
}

std::vector<std::string> WindowOverlay::panelTexts() const {
    if (!panelOpen()) return {};
    // There are four entries whenever the panel is open; the third is empty once closing is
    // allowed.
    return {parts_.title->text(), parts_.detail->text(), parts_.countdown->text(),
            parts_.closeLabel->text()};
}

std::string WindowOverlay::shadeText() const {
    // showWindow sets a text even for Shade::None, so the hidden shade has to be checked here.
    return parts_.shade->activeSelf() ? parts_.shadeText->text() : "";
}

}  // namespace snoozle
