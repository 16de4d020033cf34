#include "ui/HudStepAside.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/UiGroup.hpp"
#include "ui/CanvasPaths.hpp"

namespace snoozle {
namespace {

bool shown(const Transform* t) {
    return t && t->gameObject().activeInHierarchy() && t->localScale().x > 1e-4f;
}

// The part's own group: the one a scene gave it, or one added for stepping aside.
UiGroup& groupOf(GameObject& part) {
    if (auto* g = part.getComponent<UiGroup>()) return *g;
    return part.addComponent<UiGroup>();
}

}  // namespace

bool HudStepAside::lineShows(GameObject& gameCanvas, const Transform* characterPanel) {
    return shown(CanvasPaths::find(&gameCanvas, CanvasPaths::kSpeechBalloon)) ||
           shown(characterPanel);
}

void HudStepAside::update(GameObject& gameCanvas, const Transform* characterPanel, float dt) {
    const bool aside = lineShows(gameCanvas, characterPanel);
    const float step = dt / kFadeSeconds;
    for (const char* path : kParts) {
        Transform* part = CanvasPaths::find(&gameCanvas, path);
        if (!part) continue;
        UiGroup* existing = part->gameObject().getComponent<UiGroup>();
        if (!aside && (!existing || existing->alpha() >= 1)) continue;
        UiGroup& group = existing ? *existing : groupOf(part->gameObject());
        // A faint ghost stays, and its buttons still take presses: the restart is never lost.
        group.setAlpha(std::max(kAsideAlpha, group.alpha() + (aside ? -step : step)));
    }
}

}  // namespace snoozle
