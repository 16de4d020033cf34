/*
 * Looks up a mood's delay, blend shapes and number of passes, then drives those shapes with one
 * tweened weight.
 */
#include "feedback/MouthMood.hpp"

#include <vector>

#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

namespace {
struct Shape {
    int index;
    // Share of the common weight this shape gets: with 0.5, a weight of 100 writes 50.
    float scale;
};
struct MoodAnimation {
    float delay;
    std::vector<Shape> shapes;
    int loops;  ///< passes, back and forth
};

// The entries are static because the tween's callback keeps a reference to one long after play has
// returned. A value outside the enum falls through to the smile.
const MoodAnimation& animationOf(CharacterMood mood) {
    static const MoodAnimation smile{1.5f, {{1, 1}}, 1};
    static const MoodAnimation sad{1.5f, {{0, 1}}, 1};
    static const MoodAnimation swear{1.0f, {{4, 1}, {3, 1}}, 5};
    static const MoodAnimation please{1.5f, {{4, 1}, {6, 0.5f}}, 1};
    static const MoodAnimation surprised{1.5f, {{2, 1}}, 1};
    switch (mood) {
        case CharacterMood::Sad:
            return sad;
        case CharacterMood::Swear:
            return swear;
        case CharacterMood::Please:
            return please;
        case CharacterMood::Suprised:
            return surprised;
        case CharacterMood::Smile:
            break;
    }
    return smile;
}
}  // namespace

void MouthMood::play(SkinnedMeshRenderer& face, CharacterMood mood) {
    const MoodAnimation& a = animationOf(mood);
    Ref<SkinnedMeshRenderer> f(&face);
    auto write = [f, &a](float w) {
        if (f)
            for (const Shape& s : a.shapes)
                f->setBlendShapeWeight(s.index, w * s.scale);
    };
    tween::virtualFloat(0, SkinnedMeshRenderer::kMaxBlendWeight, 1, write)
        .setDelay(a.delay)
        .setLoops(a.loops, LoopType::Yoyo)
        .setTarget(face)
        .onComplete([write] { write(0); });
}

}  // namespace snoozle
