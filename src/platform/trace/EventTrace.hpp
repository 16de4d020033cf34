#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace snoozle {

/// A process-wide count of named game events ("OnWin", "LevelStart"...), posted by game code
/// so that automation can check them and verbose runs can show them. Posting costs a map
/// update; nothing is kept but a count per name.
class EventTrace {
  public:
    using Listener = std::function<void(std::string_view name)>;

    /// Counts one raising of the named event and tells the listeners.
    static void post(std::string_view name);
    /// How often the named event was posted since start-up or the last clear().
    static uint64_t count(std::string_view name);
    /// Forgets every count.
    static void clear();
    /// Adds a listener; returns its id for unlisten.
    static int listen(Listener listener);
    /// Removes a listener by id.
    static void unlisten(int id);
};

}  // namespace snoozle
