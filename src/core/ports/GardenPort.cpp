/*
 * Turns garden screen calls into trace lines that carry their argument, so a trace shows which
 * environment index was asked for.
 */
#include "core/ports/GardenPort.hpp"

#include <string>

#include "core/ports/PortTrace.hpp"

namespace snoozle {
namespace {
constexpr std::string_view kName = "UIManager";
}

void GardenPort::SetDecorPositionsAndDelegates(int index) {
    port::trace(kName, "SetDecorPositionsAndDelegates", std::to_string(index));
}
void GardenPort::SetDecorationUI(int selectedEnvironmentIndex) {
    port::trace(kName, "SetDecorationUI", std::to_string(selectedEnvironmentIndex));
}
// The flag is spelled out, as in "UIManager.DecorationUITransition true".
void GardenPort::DecorationUITransition(bool show) {
    port::trace(kName, "DecorationUITransition", show ? "true" : "false");
}

}  // namespace snoozle
