#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/math/Math.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/LoopType.hpp"

namespace snoozle {

/// Identifies one tween or sequence: pool slot, the slot's generation and the tween service
/// that made it, so a handle kept past its tween (or its engine) resolves to nothing.
struct TweenKey {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0: never set
    uint32_t service = 0;
};

/// What a tween reads and writes.
enum class TweenProperty : uint8_t {
    None,  ///< sequences
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    LocalScale,
    Rotation,
    LocalRotation,
    Custom,  ///< a getter and setter (or only a setter, for virtual values)
};

/// How a tween turns its eased fraction into a value.
enum class TweenMode : uint8_t {
    Lerp,           ///< start + (end - start) * e, per component
    Slerp,          ///< shortest-path rotation
    EulerAdd,       ///< Euler angles start + delta * e (relative rotations may turn past 180)
    ShakePosition,  ///< start + a shaking offset
    ShakeRotation,  ///< start turned by shaking Euler angles
    Sequence,       ///< drives its children
};

/// The C++ type behind a tween's value, checked when a from-value is given.
enum class TweenValueType : uint8_t { None, Float, Int, Vec2, Vec3, Vec4, Quat };

/// Which callbacks a tween has, so the update can skip the cold data when there are none.
enum TweenCallbackBits : uint8_t {
    kTweenOnStart = 1,
    kTweenOnUpdate = 2,
    kTweenOnComplete = 4,
    kTweenOnKill = 8,
};

/// The per-frame state of one tween or sequence, kept small so that thousands update from cache.
struct TweenSlot {
    uint32_t generation = 1;
    bool live = false;       ///< made and not yet killed or finished
    bool nested = false;     ///< driven by a sequence, not by the service
    bool started = false;    ///< delay over, start value captured
    bool completed = false;  ///< reached its last pass's end (sequences may rewind it)
    bool paused = false;
    bool fresh = true;  ///< its first update advances by zero
    bool realTime = false;
    bool relative = false;
    bool hasFrom = false;
    bool endIsEuler = false;
    bool endIsLookPoint = false;
    uint8_t callbacks = 0;
    uint8_t axis = 0;
    TweenProperty property = TweenProperty::None;
    TweenMode mode = TweenMode::Lerp;
    TweenValueType valueType = TweenValueType::None;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0;
    float duration = 0;
    double time = 0;  ///< local time, delay included
    Handle target;
    int64_t id = 0;
    Vec4 start{0};
    Vec4 end{0};
};

/// One entry of a sequence's timeline: a child tween or sequence, or a callback.
struct SequenceElement {
    double start = 0;
    TweenKey child;  ///< unset for callbacks
    std::function<void()> callback;
};

/// The rarely touched part of a tween: callbacks, accessors, shake and sequence state.
struct TweenExtras {
    std::function<void()> onStart, onUpdate, onComplete, onKill;
    std::function<Vec4()> getter;
    std::function<void(const Vec4&)> setter;
    // Shakes
    Vec3 strength{0};
    float vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    int segment = -1;  ///< the shake segment whose ends are drawn (-1: none yet)
    Vec3 from{0}, to{0}, direction{0};
    // Look-at
    Vec3 up{0, 1, 0};
    // Sequences
    std::vector<SequenceElement> elements;
    double length = 0;     ///< one pass
    double lastStart = 0;  ///< where the last appended element begins (join places there)
    double playhead = -1;  ///< -1: before the start of the pass
    int pass = 0;

    /// Back to the state of a fresh slot, keeping the storage it has grown.
    void reset();
};

}  // namespace snoozle
