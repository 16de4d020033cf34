/*
 * Owns the publisher, ad and review backends and the queue they share, and drives them once a
 * frame. The setters accept null to mean the simulation, so each slot is filled from construction
 * on. Panel queries and the close button look at ads first, then review.
 */
#include "platform/services/ServicesSystem.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Errors.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/SimulatedAdMediation.hpp"
#include "platform/services/SimulatedPublisherSdk.hpp"
#include "platform/services/SimulatedReviewFlow.hpp"

namespace snoozle {

SNOOZLE_ENGINE_SYSTEM(ServicesSystem, 650);

ServicesSystem::ServicesSystem() : queue_(std::make_shared<ServiceQueue>()) {
    setPublisher(nullptr);
    setAds(nullptr);
    setReview(nullptr);
}

ServicesSystem& ServicesSystem::current() {
    auto* s = Engine::current().system<ServicesSystem>();
    if (!s) throw NullReferenceError("the engine has no services system");
    return *s;
}

template <class T>
void ServicesSystem::install(std::shared_ptr<T>& slot, std::shared_ptr<T> backend) {
    // Tasks already queued by the outgoing backend are dropped, so they do not run after the swap.
    if (slot) queue_->drop(slot.get());
    backend->attach(queue_);
    slot = std::move(backend);
}

void ServicesSystem::setPublisher(std::shared_ptr<PublisherSdk> sdk) {
    install(publisher_, sdk ? std::move(sdk) : std::make_shared<SimulatedPublisherSdk>());
}

void ServicesSystem::setAds(std::shared_ptr<AdMediation> ads) {
    install(ads_, ads ? std::move(ads) : std::make_shared<SimulatedAdMediation>());
}

void ServicesSystem::setReview(std::shared_ptr<ReviewFlow> review) {
    install(review_, review ? std::move(review) : std::make_shared<SimulatedReviewFlow>());
}

bool ServicesSystem::loadRemoteConfig(const std::filesystem::path& file, std::string& error) {
    auto* sdk = dynamic_cast<SimulatedPublisherSdk*>(publisher_.get());
    if (!sdk) {
        error = file.string() + ": the publisher SDK in use reads no local remote config";
        return false;
    }
    return sdk->loadRemoteConfig(file, error);
}

const ServicePanel* ServicesSystem::panel() const {
    if (const ServicePanel* p = ads_->panel()) return p;
    return review_->panel();
}

bool ServicesSystem::pressClose() {
    // Uses the same order as panel(), so the press goes to the panel that is reported as showing.
    if (ads_->panel()) return ads_->pressClose();
    return review_->pressClose();
}

void ServicesSystem::sampleInput() {
    const double dt = Time::unscaledDeltaTime();
    publisher_->advance(dt);
    ads_->advance(dt);
    review_->advance(dt);
    // Delivery comes last, so a task posted without delay during the advances above can run in
    // this same call.
    queue_->deliver();
}

}  // namespace snoozle
