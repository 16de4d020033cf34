#include "character/CreateRope.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/LineRenderer.hpp"

namespace snoozle {

namespace {
const Vec4 kYellow{1, 0.92f, 0.016f, 1};

// Styling is idempotent, so doing it every frame equals doing it once; the material is only
// touched while it is not yet yellow, so its draw data is not rebuilt every frame.
void style(LineRenderer& line) {
    line.setWidth(CreateRope::kWidth, CreateRope::kWidth);
    if (auto mat = line.material(); mat && mat->color() != kYellow) mat->setColor(kYellow);
}
}  // namespace

void CreateRope::apply() const {
    SnoozleCharacter& c = character_;
    if (!c.playerController || !c.playerController->pathYTransportLevel) return;
    if (!c.rope || !c.ropeEndPoint) return;
    auto* line = c.rope->getComponent<LineRenderer>();
    if (!line) return;
    style(*line);
    line->setPositionCount(2);
    line->setPosition(0, c.rope->transform().position());
    line->setPosition(1, c.ropeEndPoint->position());
}

}  // namespace snoozle
