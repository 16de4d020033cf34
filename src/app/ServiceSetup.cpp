#include "app/ServiceSetup.hpp"

#include <memory>

#include "platform/services/ScriptedAdMediation.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/services/SimulatedAdMediation.hpp"
#include "platform/services/SimulatedPublisherSdk.hpp"

namespace snoozle {

void ServiceSetup::applyAds(AdsMode mode, ServicesSystem& services) {
    switch (mode) {
        case AdsMode::Fill:
            services.setAds(nullptr);
            break;
        case AdsMode::NoFill: {
            auto ads = std::make_shared<SimulatedAdMediation>();
            // Nothing is listening yet: the game sees no fill from its first question on.
            ads->setFill(false, false);
            services.setAds(ads);
            break;
        }
        case AdsMode::FailShow: {
            // No show ever displays, so the scripted backend's missing countdown never matters.
            AdScript script;
            script.failShows = true;
            services.setAds(std::make_shared<ScriptedAdMediation>(script));
            break;
        }
    }
}

std::optional<std::string> ServiceSetup::apply(const LaunchOptions& o, ServicesSystem& services) {
    applyAds(o.ads, services);
    // The analytics events show in a verbose run beside the game events.
    if (auto* sdk = dynamic_cast<SimulatedPublisherSdk*>(&services.publisher()))
        sdk->setLogEvents(o.verbose);
    if (o.remoteConfig.empty()) return std::nullopt;
    std::string error;
    if (!services.loadRemoteConfig(o.remoteConfig, error)) return "--remote-config: " + error;
    return std::nullopt;
}

}  // namespace snoozle
