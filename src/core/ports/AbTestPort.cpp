#include "core/ports/AbTestPort.hpp"

namespace snoozle {

bool AbTestPort::improvedControlls(bool sceneValue) {
    return sceneValue;
}

}  // namespace snoozle
