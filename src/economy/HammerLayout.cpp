/*
 * Turns the scene file's list of level and hammer pairs into records and looks up a level's pay in
 * it, with a fixed default for levels that have no entry.
 */
#include "economy/HammerLayout.hpp"

#include <utility>

namespace snoozle {

SNOOZLE_REGISTER(HammerLayout);

bool FieldCodec<HammerLayoutAttiributes>::read(HammerLayoutAttiributes& d, const nlohmann::json& j,
                                               FieldContext& ctx) {
    if (!j.is_object())
        return ctx.expected("an object with \"sceneIndex\" and \"hammerToCollect\"", j);
    for (auto [key, out] : {std::pair{"sceneIndex", &d.sceneIndex},
                            std::pair{"hammerToCollect", &d.hammerToCollect}}) {
        // Entered before the lookup, so that a missing key is reported under its own name. Unlike
        // a skin record, an entry needs both keys.
        auto step = ctx.at(key);
        auto it = j.find(key);
        if (it == j.end()) return ctx.expected("a whole number", nlohmann::json());
        if (!FieldCodec<int>::read(*out, *it, ctx)) return false;
    }
    return true;
}

nlohmann::json FieldCodec<HammerLayoutAttiributes>::write(const HammerLayoutAttiributes& s,
                                                          const FieldContext&) {
    return {{"sceneIndex", s.sceneIndex}, {"hammerToCollect", s.hammerToCollect}};
}

void HammerLayout::describe(TypeBuilder<HammerLayout>& b) {
    b.field("sceneAttiributes", &HammerLayout::sceneAttiributes);
}

int HammerLayout::hammersFor(int sceneIndex) const {
    // The first match wins when a scene is listed twice, and an empty list pays the default of 5.
    for (const HammerLayoutAttiributes& entry : sceneAttiributes)
        if (entry.sceneIndex == sceneIndex) return entry.hammerToCollect;
    return kDefaultHammers;
}

}  // namespace snoozle
