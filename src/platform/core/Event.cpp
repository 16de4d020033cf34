/*
 * Turns an exception caught by Event::raise into one log line, naming the component type and its
 * object when the receiver is one; a null receiver means a free function.
 */
#include "platform/core/Event.hpp"

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"

namespace snoozle {

void logHandlerError(const Object* receiver, const std::exception& error) {
    std::string owner = "a free function";
    if (const auto* c = dynamic_cast<const Component*>(receiver))
        owner = std::string(c->typeInfo().name) + " on '" + c->name() + "'";
    else if (receiver)
        owner = "an object";
    Log::write("Error in an event handler of " + owner + ": " + error.what());
}

}  // namespace snoozle
