#include "platform/paths/EndOfPath.hpp"

#include <algorithm>
#include <cmath>

namespace snoozle {
namespace {

// Floor modulo into [0, period]; rounding may land on period itself, which callers keep as the
// far end rather than jumping back to the start.
double floorMod(double d, double period) {
    return std::clamp(d - period * std::floor(d / period), 0.0, period);
}

}  // namespace

double resolveDistance(double d, double length, EndOfPath end) {
    if (!(length > 0) || std::isnan(d)) return 0;
    if (std::isinf(d)) return end == EndOfPath::Stop && d > 0 ? length : 0;
    switch (end) {
        case EndOfPath::Loop: {
            // Counting back from the end (d in (-L, 0]) is how the game walks its paths, so 0
            // and every multiple of L stand for the end, never for a jump back to the start.
            const double m = floorMod(d, length);
            return m > 0 ? m : length;
        }
        case EndOfPath::Reverse: {
            const double m = floorMod(d, 2 * length);
            return m <= length ? m : 2 * length - m;
        }
        case EndOfPath::Stop:
            break;
    }
    return std::clamp(d, 0.0, length);
}

}  // namespace snoozle
