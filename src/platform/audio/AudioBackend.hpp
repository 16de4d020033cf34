#pragma once
#include <string>

namespace snoozle {

class AudioMixer;

/// Where the mixer's sound goes. A device backend pulls frames on its own thread and guards the
/// mixer with lock()/unlock(); a backend without a device is pumped once a frame by advance().
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Starts feeding from the mixer; false (with the reason) when the output cannot start.
    virtual bool open(AudioMixer& mixer, std::string& error) = 0;
    /// Stops feeding; the mixer is not touched afterwards.
    virtual void close() = 0;
    /// Keeps the device thread out of the mixer until unlock().
    virtual void lock() {}
    /// Lets the device thread back in.
    virtual void unlock() {}
    /// Called once a frame with the unscaled frame time; device backends keep their own clock.
    virtual void advance(double /*seconds*/) {}
    /// A short name for logs ("silent", "SDL pulseaudio").
    virtual std::string name() const = 0;
    /// Output frames per second.
    virtual int sampleRate() const = 0;
    /// Output channels (1 or 2).
    virtual int channels() const = 0;
};

}  // namespace snoozle
