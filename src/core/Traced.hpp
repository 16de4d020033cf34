#pragma once
#include <source_location>
#include <string>
#include <type_traits>

namespace snoozle {

/// Where traced values report their writes: off by default, on under --verbose.
class TracedWrites {
  public:
    /// Whether writes that change a traced value are posted to the event trace.
    static bool enabled();
    /// Turns posting on or off.
    static void setEnabled(bool on);
    /// Posts "<name> = <value> by <file>:<line>" to the event trace.
    static void post(const char* name, const std::string& value, const std::source_location& at);
};

/// A shared run-time flag with an owner: it keeps the game's name and type (reads and writes
/// look like those of a plain field), remembers the source location of its last writer, and
/// under --verbose posts each write that changes it, with that writer, to the event trace. For
/// the flags many classes write (canHold, _followPath, pathSpeed, isInteract), so "why can't I
/// grab?" has an answer.
template <class T>
class Traced {
  public:
    /// A value on its way in, with the place that writes it.
    struct Write {
        T value;
        std::source_location at;
        // Implicit on purpose: `flag = true;` converts here, so `at` is the assignment's place.
        Write(T v, std::source_location where = std::source_location::current())
            : value(v), at(where) {}
    };

    /// A flag called name (the game's field name) starting at initial.
    explicit Traced(const char* name, T initial = T{}) : name_(name), value_(initial) {}
    /// A copy is a snapshot of the value (its name and writer come along).
    Traced(const Traced&) = default;
    // Writing one flag from another reads it first (`a = b.get()`), so the writer is recorded.
    Traced& operator=(const Traced&) = delete;

    /// Writes the value and records the writer.
    Traced& operator=(Write w) {
        const bool changed = !(w.value == value_);
        value_ = w.value;
        writer_ = w.at;
        if (changed && TracedWrites::enabled()) TracedWrites::post(name_, text(value_), w.at);
        return *this;
    }
    /// The value.
    operator T() const { return value_; }
    /// The value.
    T get() const { return value_; }
    /// The game's name of the flag.
    const char* name() const { return name_; }
    /// Where the last write came from (the default location before the first write).
    const std::source_location& lastWriter() const { return writer_; }

  private:
    static std::string text(T v) {
        if constexpr (std::is_same_v<T, bool>)
            return v ? "true" : "false";
        else
            return std::to_string(v);
    }
    const char* name_;
    T value_;
    std::source_location writer_{};
};

}  // namespace snoozle
