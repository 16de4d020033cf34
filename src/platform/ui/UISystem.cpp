/*
 * Builds the draw list of a scene's UI and turns pointer and key input into clicks, focus and
 * typing. sampleInput lays the scene out, then hands the pointer's edges to press, release and
 * hover, which find controls through the same list that is drawn. The pressed control and the
 * focused field are kept between calls as references, and a scene unload clears them. Drawing
 * reads the list through frameList, while automation finds buttons by name through a registered
 * finder.
 */
#include "platform/ui/UISystem.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ButtonFinders.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

bool hasRootCanvas(Scene& scene) {
    for (Canvas* c : scene.findAll<Canvas>())
        if (c->isRoot()) return true;
    return false;
}

}  // namespace

SNOOZLE_ENGINE_SYSTEM(UISystem, UISystem::kOrder);

UISystem::UISystem() = default;

UISystem::~UISystem() {
    // The finder captures this object, so it must not outlive it. An id of 0 means none is
    // registered.
    if (finderId_) ButtonFinders::remove(finderId_);
}

UISystem* UISystem::current() {
    return Engine::exists() ? Engine::current().system<UISystem>() : nullptr;
}

void UISystem::layout(Scene& scene) {
    list_.build(scene);
    // A fresh build belongs to no frame until frameList stamps it, so a layout made for input or a
    // lookup forces the next frameList to build again.
    drawnFor_.reset();
    offerFinder(list_.canvasCount() > 0);
}

// Automation can press buttons only while a canvas is live; without one it says no UI runs.
void UISystem::offerFinder(bool live) {
    if (live && !finderId_) {
        finderId_ = ButtonFinders::add([this](std::string_view name) { return findButton(name); });
    } else if (!live && finderId_) {
        ButtonFinders::remove(finderId_);
        finderId_ = 0;
    }
}

const std::vector<UiDrawItem>& UISystem::drawList() {
    layout(Engine::current().scene());
    return list_.items();
}

const UiDrawList& UISystem::frameList(Scene& scene) {
    const DrawnFor now{Time::frameCount(), &scene, Canvas::screenSize()};
    // Repeated calls in one frame share a build; a new frame, scene or window size starts another.
    const bool same = drawnFor_ && drawnFor_->frame == now.frame && drawnFor_->scene == now.scene &&
                      drawnFor_->screen == now.screen;
    if (!same) {
        layout(scene);
        // Set after layout, which clears it.
        drawnFor_ = now;
    }
    return list_;
}

Graphic* UISystem::raycast(Vec2 pixels) {
    layout(Engine::current().scene());
    return list_.hitTest(pixels);
}

Component* UISystem::controlOf(Graphic* hit) {
    // The nearest enabled control at or above the hit wins, so a press on a button's label finds
    // the button. One that is not interactable is still returned, which keeps the press from going
    // to a control further up.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (Button* b = go.getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
        if (InputField* f = go.getComponent<InputField>(); f && f->isActiveAndEnabled()) return f;
        // Checked last, so a control on the root canvas's own object still counts.
        if (go.getComponent<Canvas>() && go.getComponent<Canvas>()->isRoot()) break;
    }
    return nullptr;
}

void UISystem::sampleInput() {
    auto* input = Engine::current().system<InputSystem>();
    if (!input) return;
    // Comes before the idle return, so keys are watched even when the pointer does nothing.
    watchKeys();
    Scene& scene = Engine::current().scene();
    const Pointer& p = input->pointer();
    if (!p.isDown() && !p.wentDown() && !p.wentUp()) {
        overUi_ = taken_ = false;
        // No list is built while the pointer is idle, so the scene is searched for a root canvas
        // instead.
        offerFinder(hasRootCanvas(scene));
        return;
    }
    layout(scene);
    const Vec2 px = p.position();
    if (p.wentUp() && p.wentDown() && p.isDown()) {  // released, then pressed again
        release(px);
        // The release may have clicked a button whose listeners changed the UI, so the new press
        // needs a fresh list.
        layout(scene);
        press(px);
    } else {
        // Both edges with the pointer now up are a whole tap between two samples: press runs first
        // so that release has a target.
        if (p.wentDown()) press(px);
        if (p.wentUp()) release(px);
    }
    if (p.isDown() && !p.wentDown()) hover(px);
    overUi_ = list_.hitTest(px) != nullptr;
}

void UISystem::press(Vec2 px) {
    Component* target = controlOf(list_.hitTest(px));
    pressTarget_ = Ref<Component>(target);
    auto* button = dynamic_cast<Button*>(target);
    // A button that cannot be clicked still takes the press; only one that passes presses lets it
    // through.
    taken_ = target && !(button && button->passesPress());
    if (focused_ && focused_.get() != target) focused_->setFocused(false);
    if (button && button->pressable()) {
        pressed_ = Ref<Button>(button);
        button->setPressed(true);
    }
}

void UISystem::release(Vec2 px) {
    Component* target = pressTarget_.get();
    // Both references are dropped before the click, so listeners run with no press pending.
    pressTarget_ = nullptr;
    if (Button* held = pressed_.get()) held->setPressed(false);
    pressed_ = nullptr;
    // Letting go over another control, or over none, cancels the click.
    if (!target || controlOf(list_.hitTest(px)) != target) return;
    if (auto* b = dynamic_cast<Button*>(target)) {
        b->click();
    } else if (auto* f = dynamic_cast<InputField*>(target); f && f->interactable()) {
        f->setFocused(true);
        focused_ = Ref<InputField>(f);
    }
}

void UISystem::hover(Vec2 px) {
    Button* held = pressed_.get();
    if (!held) return;
    const bool inside = controlOf(list_.hitTest(px)) == held;
    // Sliding off shows the normal look and sliding back the pressed one; pressed_ is kept, so the
    // press can still end in a click.
    if (held->pressed() != inside) held->setPressed(inside);
}

void UISystem::watchKeys() {
    // Added once; the input system lives exactly as long as this system (same engine).
    if (observerId_) return;
    auto* input = Engine::current().system<InputSystem>();
    if (input) observerId_ = input->addObserver([this](const InputEvent& e) { type(e); });
}

void UISystem::type(const InputEvent& e) {
    InputField* f = focused_.get();
    if (!f || e.kind != InputEvent::Kind::KeyDown) return;
    // The reference can outlast the focus: submitting, or pressing elsewhere, only clears the
    // field's own flag.
    if (!f->focused() || !f->isActiveAndEnabled()) return;
    const std::string& k = e.key;
    if (k == "Return" || k == "Enter")
        f->submit();
    else if (k == "Backspace")
        f->erase();
    else if (k == "Space")
        f->append(" ");
    else if (k.size() == 1)
        f->append(k);
}

void UISystem::onSceneUnloaded(Scene&) {
    pressTarget_ = nullptr;
    pressed_ = nullptr;
    focused_ = nullptr;
    overUi_ = taken_ = false;
}

std::optional<Vec2> UISystem::findButton(std::string_view name) {
    if (!Engine::exists()) return std::nullopt;
    Scene& scene = Engine::current().scene();
    layout(scene);
    const auto buttons = scene.findAll<Button>();
    auto labelled = [name](const Button& b) {
        for (const Text* t : b.gameObject().getComponentsInChildren<Text>())
            if (t->isActiveAndEnabled() && t->text() == name) return true;
        return false;
    };
    // The first pass matches names and the second visible labels, so a button named "Play" beats
    // an earlier one merely labelled "Play".
    for (int pass = 0; pass < 2; ++pass) {
        for (Button* b : buttons) {
            RectTransform* rt = b->gameObject().getComponent<RectTransform>();
            if (!rt || !b->pressable() || !rt->canvas()) continue;
            if (pass == 0 ? b->name() != name : !labelled(*b)) continue;
            // The result is a fraction of the window: a centre at (540, 480) in 1080 x 1920 gives
            // (0.5, 0.25).
            return rt->screenRect().center() / Canvas::screenSize();
        }
    }
    return std::nullopt;
}

}  // namespace snoozle
