/*
 * Passes the fixture components to SNOOZLE_REGISTER, gives LoadCounter's statics their single
 * definition, and binds FieldProbe's members to the text names that stand for them in scene files.
 */
#include "SceneProbes.hpp"

#include "platform/core/Transform.hpp"

namespace snoozle::test {

SNOOZLE_REGISTER(FieldProbe);
SNOOZLE_REGISTER(LoadCounter);
SNOOZLE_REGISTER(NeedsChildren);

// onCreate only adds to this, so the total runs on from test to test within one process until
// something sets it back.
int LoadCounter::created = 0;
size_t LoadCounter::objectsAtCreate = 0;

// runTimeOnly has no entry, which keeps it out of scene files; a new member needs an entry here to
// be bound.
void FieldProbe::describe(TypeBuilder<FieldProbe>& b) {
    b.enumValues<Mood>({{"Smile", Mood::Smile}, {"Sad", Mood::Sad}, {"Swear", Mood::Swear}})
        .field("flag", &FieldProbe::flag)
        .field("count", &FieldProbe::count)
        .field("speed", &FieldProbe::speed)
        .field("label", &FieldProbe::label)
        .field("mood", &FieldProbe::mood)
        .field("size", &FieldProbe::size)
        .field("offset", &FieldProbe::offset)
        .field("tint", &FieldProbe::tint)
        .field("turn", &FieldProbe::turn)
        .field("steps", &FieldProbe::steps)
        .field("moods", &FieldProbe::moods)
        .field("flags", &FieldProbe::flags)
        .field("target", &FieldProbe::target)
        .field("anchor", &FieldProbe::anchor)
        .field("any", &FieldProbe::any)
        .field("peer", &FieldProbe::peer)
        .field("group", &FieldProbe::group)
        .field("icon", &FieldProbe::icon)
        .field("mask", &FieldProbe::mask)
        .field("small", &FieldProbe::small);
}

}  // namespace snoozle::test
