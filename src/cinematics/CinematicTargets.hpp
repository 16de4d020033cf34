#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "cinematics/CinematicTypes.hpp"
#include "platform/core/RecordCodec.hpp"

namespace snoozle {

class BezierPath;
class GameObject;

/// One step of a data-driven cinematic, filled in the level scene: who talks, what the camera
/// and the animators do, how long each part waits, and for a Path step the path the character
/// runs. Which fields a step reads depends on its kind and on whether it opens or closes the
/// level (docs/cinematics.md).
struct CinematicTargets {
    CinematicCharacterControllerType controllerType = CinematicCharacterControllerType::MovePos;
    Ref<GameObject> charModel;  ///< the other character; its animator sits on child 0
    std::string cinematicCameraTrigger;
    std::vector<std::string> animTrigger;
    std::vector<std::string> opponentAnimTrigger;
    std::vector<std::string> endGameAnimTrigger;
    std::string dialogueText;
    std::string cinematicCharacterDialogueText;
    float dialogueDelay = 0;
    float cinematicCameraStartDelay = 0;
    float duration = 0;
    float cinematicPathSpeed = 0;
    std::vector<Ref<GameObject>> movecharacterPos;
    std::vector<Ref<GameObject>> externalObjects;
    Ref<BezierPath> cinematicPath;
    int conditionIndex = 0;
    float balonUpwardIndex = 0;
    float balonRightIndex = 0;
    bool followPath = false;
    bool canGrab = false;

    static constexpr const char* kRecordName = "CinematicTargets";
    /// The fields scene data names, in declaration order.
    static constexpr auto recordFields() {
        using C = CinematicTargets;
        return std::tuple{
            recordField("controllerType", &C::controllerType),
            recordField("charModel", &C::charModel),
            recordField("cinematicCameraTrigger", &C::cinematicCameraTrigger),
            recordField("animTrigger", &C::animTrigger),
            recordField("opponentAnimTrigger", &C::opponentAnimTrigger),
            recordField("endGameAnimTrigger", &C::endGameAnimTrigger),
            recordField("dialogueText", &C::dialogueText),
            recordField("cinematicCharacterDialogueText", &C::cinematicCharacterDialogueText),
            recordField("dialogueDelay", &C::dialogueDelay),
            recordField("cinematicCameraStartDelay", &C::cinematicCameraStartDelay),
            recordField("duration", &C::duration),
            recordField("cinematicPathSpeed", &C::cinematicPathSpeed),
            recordField("movecharacterPos", &C::movecharacterPos),
            recordField("externalObjects", &C::externalObjects),
            recordField("cinematicPath", &C::cinematicPath),
            recordField("conditionIndex", &C::conditionIndex),
            recordField("balonUpwardIndex", &C::balonUpwardIndex),
            recordField("balonRightIndex", &C::balonRightIndex),
            recordField("followPath", &C::followPath),
            recordField("canGrab", &C::canGrab)};
    }
};

}  // namespace snoozle
