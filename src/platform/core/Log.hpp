#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace snoozle {

/// Process-wide log with one on/off switch; when off nothing is written anywhere.
class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;

    /// Writes one line when logging is on.
    static void write(std::string_view line);
    /// Writes a problem the user must see even with logging off (a missing or broken asset),
    /// to the log's destination whether the log is on or off.
    static void problem(std::string_view line);
    /// Turns all log output on or off for the whole process.
    static void setEnabled(bool on);
    /// Whether log output is currently on.
    static bool enabled();
    /// Replaces the destination (stderr by default); an empty sink restores stderr.
    static void setSink(Sink sink);

  private:
    static void emit(std::string_view line);
};

}  // namespace snoozle
