/*
 * Drives an arrow back and forth with one endlessly looping tween, whose step callback moves the
 * arrow, rewrites the coin text and lights a zone. The position kept by the latest step is what
 * stop turns into a multiplier and stores in Progress. The sweep is created paused, so build has
 * to come before play, and stop or pause holds it where it is.
 */
#include "economy/ArrowGame.hpp"

#include <cmath>
#include <string>

#include "core/ChildPath.hpp"
#include "core/Progress.hpp"
#include "economy/EconomyPaths.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

// The zone edges from the left; the centre zone spans -58..58.
constexpr float kEdges[ArrowGame::kZoneCount - 1] = {-164, -111, -58, 58, 111, 164};

template <class T>
T* partAt(Transform* canvas, const char* path) {
    Transform* t = ChildPath::find(canvas, path);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

void showZone(Transform& zone, bool lit) {
    if (Transform* plain = ChildPath::find(zone, EconomyPaths::kZonePlain))
        plain->gameObject().setActive(!lit);
    if (Transform* glow = ChildPath::find(zone, EconomyPaths::kZoneLit))
        glow->gameObject().setActive(lit);
}

}  // namespace

// Relies on kEdges being in ascending order, since the first edge to the right of x decides: -120
// is past -164 but below -111, which gives zone 1.
int ArrowGame::zoneAt(float x) {
    for (int i = 0; i < kZoneCount - 1; ++i) {
        if (x == kEdges[i]) return -1;
        if (x < kEdges[i]) return i;
    }
    return kZoneCount - 1;
}

// Only the distance from the centre counts, and the strict comparisons hand an edge to the inner
// zone: -120 pays 3, while 111 pays 4 although zoneAt answers -1 there.
int ArrowGame::multiplierAt(float x) {
    const float a = std::fabs(x);
    if (a > 164) return 2;
    if (a > 111) return 3;
    if (a > 58) return 4;
    return 5;
}

void ArrowGame::build(const Object& owner, Transform* canvas) {
    // A rebuild ends the earlier sweep first, or two tweens would both drive step.
    sweep_.kill();
    position_ = kStart;
    arrow_ = partAt<RectTransform>(canvas, EconomyPaths::kMultiplyArrow);
    multiplyText_ = partAt<Text>(canvas, EconomyPaths::kMultiplyText);
    zones_ = ChildPath::find(canvas, EconomyPaths::kMultiplyZones);
    step(position_);
    // The callback holds a bare this, so the game must stay at the same address while the sweep
    // lives.
    sweep_ = tween::virtualFloat(kStart, kEnd, kSweepSeconds, [this](float x) { step(x); })
                 .setEase(Ease::InOutSine)
                 .setLoops(-1, LoopType::Yoyo)
                 .setTarget(owner)
                 .pause();
}

void ArrowGame::play() {
    sweep_.play();
}

bool ArrowGame::running() const {
    return sweep_.isPlaying();
}

void ArrowGame::pause() {
    sweep_.pause();
}

int ArrowGame::stop() {
    sweep_.pause();
    const int multiplier = multiplierAt(position_);
    Progress::current().setCoinMultiplier(multiplier);
    return multiplier;
}

void ArrowGame::step(float x) {
    position_ = x;
    if (arrow_) arrow_->setAnchoredPosition(Vec2(x, kHeight));
    if (multiplyText_) multiplyText_->setText("+ " + std::to_string(100 * multiplierAt(x)));
    if (!zones_) return;
    const int lit = zoneAt(x);
    for (int i = 0; i < kZoneCount && i < zones_->childCount(); ++i)
        showZone(zones_->child(i), i == lit);
}

}  // namespace snoozle
