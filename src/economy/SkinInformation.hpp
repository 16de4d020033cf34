#pragma once
#include <string>

#include "platform/core/FieldCodec.hpp"

namespace snoozle {

/// One skin of the store's list as the level-end pop-up shows it: its sprites (asset paths).
struct SkinInformation {
    std::string skinBackgroundSprite;
    std::string skinFamilySprite;
    std::string skinOutlineSprite;
    /// The skin's picture on its store item.
    std::string skinCharacterSprite;
    /// Its price in coins.
    int skinPrice = 0;
    /// Unlocked with a rewarded video instead of coins.
    bool openWithRewarded = false;
};

/// Reads and writes the record as an object of its sprite paths, price and unlock kind; a
/// missing key keeps its default.
template <>
struct FieldCodec<SkinInformation> {
    static void copy(SkinInformation& d, const SkinInformation& s, const HandleRemap&) { d = s; }
    static bool read(SkinInformation& d, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json write(const SkinInformation& s, const FieldContext&);
};

}  // namespace snoozle
