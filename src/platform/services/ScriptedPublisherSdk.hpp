#pragma once
#include <functional>
#include <vector>

#include "platform/services/SimulatedPublisherSdk.hpp"

namespace snoozle {

/// The publisher SDK for tests: ready after a chosen number of frames or never, completion
/// callbacks sent or held back, remote values set in code.
class ScriptedPublisherSdk : public SimulatedPublisherSdk {
  public:
    /// Ready comes `frames` frames after each initialise (-1: never).
    void setReadyDelay(int frames) { readyDelay_ = frames; }
    /// Holds completion callbacks until releaseCompletions() (true) or sends them (false).
    void holdCompletions(bool hold) { hold_ = hold; }
    /// Sends the held completion callbacks (next frame); returns how many.
    int releaseCompletions();
    /// Completion callbacks held back.
    size_t heldCompletions() const { return held_.size(); }

  protected:
    int readyDelayFrames() const override { return readyDelay_; }
    void complete(std::function<void()> done) override;

  private:
    int readyDelay_ = 0;
    bool hold_ = false;
    std::vector<std::function<void()>> held_;
};

}  // namespace snoozle
