#pragma once
#include <tuple>

#include "platform/core/RecordCodec.hpp"
#include "platform/scene/AssetRef.hpp"

namespace snoozle {

/// One skin of the store's catalogue, set in the scene (StoreManager.skinInformationsList):
/// its pictures and how it is unlocked. Index 0 of the list is the default skin.
struct SkinInformation {
    AssetRef skinCharacterSprite{AssetKind::Sprite};   ///< the picture on its store item
    AssetRef skinFamilySprite{AssetKind::Sprite};      ///< the store preview, the pop-up's fill
    AssetRef skinOutlineSprite{AssetKind::Sprite};     ///< the level-end pop-up's outline
    AssetRef skinBackgroundSprite{AssetKind::Sprite};  ///< behind a locked preview and the pop-up
    int skinPrice = 0;                                 ///< coins
    bool openWithRewarded = false;  ///< unlocked by a rewarded video instead of coins

    static constexpr const char* kRecordName = "SkinInformation";
    /// The fields scene data names, in declaration order.
    static constexpr auto recordFields() {
        using S = SkinInformation;
        return std::tuple{recordField("skinCharacterSprite", &S::skinCharacterSprite),
                          recordField("skinFamilySprite", &S::skinFamilySprite),
                          recordField("skinOutlineSprite", &S::skinOutlineSprite),
                          recordField("skinBackgroundSprite", &S::skinBackgroundSprite),
                          recordField("skinPrice", &S::skinPrice),
                          recordField("openWithRewarded", &S::openWithRewarded)};
    }
};

}  // namespace snoozle
