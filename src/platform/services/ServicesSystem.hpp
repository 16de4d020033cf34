#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.hpp"
#include "platform/services/AdMediation.hpp"
#include "platform/services/PublisherSdk.hpp"
#include "platform/services/ReviewFlow.hpp"
#include "platform/services/ServiceQueue.hpp"

namespace snoozle {

/// Holds the publisher SDK, the ad mediation and the review flow for the engine's lifetime
/// (they and their events outlive scenes), and delivers their callbacks. Once a frame, in the
/// input step (after a pending scene load has been applied, before physics and every game
/// callback of the frame), it advances the backends' panels by the unscaled frame time and then
/// delivers the due callbacks on the main thread. It starts with the desktop simulations.
class ServicesSystem : public EngineSystem {
  public:
    ServicesSystem();

    /// The running engine's services; throws NullReferenceError when there is none.
    static ServicesSystem& current();

    /// The publisher SDK.
    PublisherSdk& publisher() { return *publisher_; }
    /// The ad mediation.
    AdMediation& ads() { return *ads_; }
    /// The review flow.
    ReviewFlow& review() { return *review_; }
    /// Replaces the publisher SDK (null: the desktop simulation); its queued events are dropped.
    void setPublisher(std::shared_ptr<PublisherSdk> sdk);
    /// Replaces the ad mediation, as setPublisher.
    void setAds(std::shared_ptr<AdMediation> ads);
    /// Replaces the review flow, as setPublisher.
    void setReview(std::shared_ptr<ReviewFlow> review);

    /// Reads the publisher SDK's remote values from a JSON file (the `--remote-config` option);
    /// false with an error naming the file when it cannot be used or the SDK is not simulated.
    bool loadRemoteConfig(const std::filesystem::path& file, std::string& error);

    /// The queue every backend's callbacks go through.
    ServiceQueue& queue() { return *queue_; }
    /// The full-screen panel to draw over the game (an ad first, then the review), or nullptr.
    const ServicePanel* panel() const;
    /// The close button of that panel; false when it is not enabled.
    bool pressClose();
    /// Whether a banner is on screen.
    bool bannerShown() const { return ads_->bannerShown(); }

    void sampleInput() override;

  private:
    template <class T>
    void install(std::shared_ptr<T>& slot, std::shared_ptr<T> backend);

    std::shared_ptr<ServiceQueue> queue_;
    std::shared_ptr<PublisherSdk> publisher_;
    std::shared_ptr<AdMediation> ads_;
    std::shared_ptr<ReviewFlow> review_;
};

}  // namespace snoozle
