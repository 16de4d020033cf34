#pragma once
#include <cstddef>

namespace snoozle {

/// A place on a vertex path: on the chord from vertex `chord` to the next, `fraction` of the way.
struct PathSpot {
    std::size_t chord = 0;
    float fraction = 0;
};

}  // namespace snoozle
