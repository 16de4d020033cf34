#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"

namespace snoozle {

/// One level's hammer pay: the level scene's build index minus 1, and the hammers it pays.
struct HammerLayoutAttiributes {
    int sceneIndex = 0;
    int hammerToCollect = 0;
};

/// Reads and writes {"sceneIndex": n, "hammerToCollect": n}; both are whole numbers.
template <>
struct FieldCodec<HammerLayoutAttiributes> {
    static void copy(HammerLayoutAttiributes& d, const HammerLayoutAttiributes& s,
                     const HandleRemap&) {
        d = s;
    }
    static bool read(HammerLayoutAttiributes& d, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json write(const HammerLayoutAttiributes& s, const FieldContext&);
};

/// The hammers each level pays at its end, by scene.
class HammerLayout : public Component {
    SNOOZLE_COMPONENT(HammerLayout, Component)
  public:
    /// What a level missing from the list pays.
    static constexpr int kDefaultHammers = 5;

    std::vector<HammerLayoutAttiributes> sceneAttiributes;

    /// Scene fields.
    static void describe(TypeBuilder<HammerLayout>& b);
    /// The hammers of the entry for sceneIndex (build index minus 1), or kDefaultHammers.
    int hammersFor(int sceneIndex) const;
};

}  // namespace snoozle
