/*
 * Joins the parts of a null operation's name into one event, so every port's lines have the same
 * form.
 */
#include "core/ports/PortTrace.hpp"

#include <string>

#include "platform/trace/EventTrace.hpp"

namespace snoozle::port {

void trace(std::string_view service, std::string_view operation) {
    std::string name(service);
    name.append(".").append(operation);
    EventTrace::post(name);
}
// "UIManager", "SetDecorationUI" and "2" give "UIManager.SetDecorationUI 2"; an empty argument
// still leaves the blank at the end.
void trace(std::string_view service, std::string_view operation, std::string_view argument) {
    std::string name(service);
    name.append(".").append(operation).append(" ").append(argument);
    EventTrace::post(name);
}

}  // namespace snoozle::port
