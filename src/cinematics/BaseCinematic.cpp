#include "cinematics/BaseCinematic.hpp"

namespace snoozle {

// Registered so that scenes and find-by-type know the class; as an abstract class it cannot be
// placed in a scene itself.
SNOOZLE_REGISTER(BaseCinematic);

void BaseCinematic::onCreate() {
    Port<CinematicPort>::claim(*this, *this);
}

}  // namespace snoozle
