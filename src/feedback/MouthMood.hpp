#pragma once
#include "feedback/CharacterMood.hpp"
#include "platform/core/Object.hpp"

namespace snoozle {

class SkinnedMeshRenderer;

/// The mouth animation of a mood on a face mesh: after a delay a weight runs from 0 to 100 over
/// 1 s of game time and is written into the mood's blend shapes each step; at the end the same
/// shapes go back to 0. The face's shapes are, by index: 0 sad, 1 smile, 2 surprised, 3 grit,
/// 4 mouth open, 6 eyes closed (models/character/Face.json).
class MouthMood {
  public:
    /// Starts the animation of mood on face (tied to the face: it dies with it).
    static void play(SkinnedMeshRenderer& face, CharacterMood mood);
};

}  // namespace snoozle
