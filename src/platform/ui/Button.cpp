/*
 * Keeps a button's tint in step with its state and passes on clicks only while it is pressable;
 * setInteractable, setPressed and onDisable all finish by recolouring the Graphic.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UiGroup.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Button);

void Button::describe(TypeBuilder<Button>& b) {
    b.field("interactable", &Button::interactable_)
        .field("normalColor", &Button::normalColor_)
        .field("pressedColor", &Button::pressedColor_)
        .field("disabledColor", &Button::disabledColor_)
        .field("passesPress", &Button::passesPress_)
        .field("onClick", &Button::onClick_);
    b.method("setInteractable", &Button::setInteractable).method("click", &Button::click);
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    applyLook();
}

// Stricter than the tint: a button hidden by its UiGroup refuses clicks yet keeps its normal
// colour.
bool Button::pressable() const {
    return interactable_ && isActiveAndEnabled() && UiGroup::shownInHierarchy(gameObject());
}

void Button::click() {
    if (!pressable()) return;
    onClick_.invoke(*this);
    anyClicked.raise();
}

void Button::setPressed(bool on) {
    pressed_ = on;
    applyLook();
}

// Drops a held press, which would otherwise leave pressedColor_ showing on return.
void Button::onDisable() {
    pressed_ = false;
    applyLook();
}

Graphic* Button::targetGraphic() const {
    return gameObject().getComponent<Graphic>();
}

// Disabled wins over pressed: interactable_ false with pressed_ true gives disabledColor_.
Vec4 Button::currentTint() const {
    if (!interactable_) return disabledColor_;
    return pressed_ ? pressedColor_ : normalColor_;
}

void Button::applyLook() {
    if (Graphic* g = targetGraphic()) g->setTint(currentTint());
}

}  // namespace snoozle
