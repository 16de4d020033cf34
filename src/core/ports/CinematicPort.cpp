/*
 * Lets a level run without a cinematic: the start and the end leave a trace line.
 */
#include "core/ports/CinematicPort.hpp"

#include "core/ports/PortTrace.hpp"

namespace snoozle {

void CinematicPort::CinematicStart(SnoozleCharacter&, PlayerController&) {
    port::trace("CinematicPort", "CinematicStart");
}
// Silent, since a line per frame would flood the trace.
void CinematicPort::CinematicUpdate(SnoozleCharacter&, PlayerController&) {}
void CinematicPort::EndGameCinematic(SnoozleCharacter&, PlayerController&) {
    port::trace("CinematicPort", "EndGameCinematic");
}

}  // namespace snoozle
