/*
 * Builds the store keys that have a variable part and keeps the level within
 * CurrentLevelMin..CurrentLevelMax both when it is read and when it is written.
 */
#include "core/StoredKeys.hpp"

#include <algorithm>

#include "platform/store/KeyValueStore.hpp"

namespace snoozle::StoredKeys {

std::string UnlockedSkin(int skin) {
    return UnlockedSkinPrefix + std::to_string(skin);
}

std::string UnlockPercentage(int skin) {
    return UnlockPercentagePrefix + std::to_string(skin);
}

std::string UnlockedEnvironment(EnvironmentType type) {
    return UnlockedEnvironmentPrefix + std::string(memberName(type));
}

// Replaces the first {0} only; a format without one comes back unchanged.
std::string DecorKey(const char* format, Decor decor) {
    std::string key = format;
    const auto at = key.find("{0}");
    if (at != std::string::npos) key.replace(at, 3, memberName(decor));
    return key;
}

// A stored 0 reads as 1, but the store itself is not corrected.
int ReadLevel(const KeyValueStore& store) {
    return std::clamp(store.getInt(CurrentLevel, CurrentLevelDefault), CurrentLevelMin,
                      CurrentLevelMax);
}

// Clamping happens in long long, before the cast, so a sum beyond int's range ends at 1,000,000
// instead of wrapping.
void StoreLevel(KeyValueStore& store, long long level) {
    store.setInt(CurrentLevel, int(std::clamp<long long>(level, CurrentLevelMin, CurrentLevelMax)));
}

}  // namespace snoozle::StoredKeys
