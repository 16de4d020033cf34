#pragma once
#include <cstdint>

namespace snoozle {

/// The mouth a speaking face makes (SpeechTargets).
enum class CharacterMood : int32_t { Smile = 0, Sad = 1, Swear = 2, Please = 3, Suprised = 4 };

}  // namespace snoozle
