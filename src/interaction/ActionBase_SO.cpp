/*
 * Registers the action base and its two scene fields; running an action is left to derived
 * classes.
 */
#include "interaction/ActionBase_SO.hpp"

namespace snoozle {

SNOOZLE_REGISTER(ActionBase_SO);

void ActionBase_SO::describe(TypeBuilder<ActionBase_SO>& b) {
    b.field("cameraTriggerName", &ActionBase_SO::cameraTriggerName)
        .field("playActionCinematic", &ActionBase_SO::playActionCinematic);
}

}  // namespace snoozle
