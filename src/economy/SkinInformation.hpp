#pragma once
#include <string>

#include "platform/core/FieldCodec.hpp"

namespace snoozle {

/// One skin of the store's list as the level-end pop-up shows it: its sprites (asset paths).
struct SkinInformation {
    std::string skinBackgroundSprite;
    std::string skinFamilySprite;
    std::string skinOutlineSprite;
};

/// Reads and writes the record as an object of its sprite paths; a missing key keeps "".
template <>
struct FieldCodec<SkinInformation> {
    static void copy(SkinInformation& d, const SkinInformation& s, const HandleRemap&) { d = s; }
    static bool read(SkinInformation& d, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json write(const SkinInformation& s, const FieldContext&);
};

}  // namespace snoozle
