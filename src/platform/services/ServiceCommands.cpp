/*
 * Checks and runs the text commands that steer the simulated ad and review backends. Each command
 * has a check that looks only at its words and a run step that acts on the services;
 * runServiceCommand repeats the check before running, so the run steps can index words without
 * testing the count. Failures return false with a message in error.
 */
#include "platform/services/ServiceCommands.hpp"

#include "platform/core/Engine.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/services/SimulatedAdMediation.hpp"
#include "platform/services/SimulatedReviewFlow.hpp"

namespace snoozle {
namespace {

constexpr const char* kAdUsage =
    "usage: ad fill on|off, ad fail-show, ad close, ad reward PLACEMENT";
constexpr const char* kReviewUsage = "usage: review ok|fail";

// Returns false so that callers can set the message and leave in one statement.
bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool isOnOff(const std::string& w) {
    return w == "on" || w == "off";
}

bool checkAd(const std::vector<std::string>& w, std::string& error) {
    if (w.size() == 3 && w[1] == "fill" && isOnOff(w[2])) return true;
    if (w.size() == 2 && (w[1] == "fail-show" || w[1] == "close")) return true;
    if (w.size() == 3 && w[1] == "reward" && !w[2].empty()) return true;
    return fail(error, kAdUsage);
}

bool checkReview(const std::vector<std::string>& w, std::string& error) {
    if (w.size() == 2 && (w[1] == "ok" || w[1] == "fail")) return true;
    return fail(error, kReviewUsage);
}

bool runAd(const std::vector<std::string>& w, ServicesSystem& services, std::string& error) {
    // The cast also accepts classes derived from the simulation, such as the scripted backend; any
    // other backend is refused.
    auto* ads = dynamic_cast<SimulatedAdMediation*>(&services.ads());
    if (!ads) return fail(error, "ad: the ad backend is not a simulation");
    // checkAd has limited w[1] to four words, so the last branch can only be reward, and w[2]
    // exists where it is read.
    if (w[1] == "fill") {
        ads->setFill(w[2] == "on");
    } else if (w[1] == "fail-show") {
        ads->failNextShow();
    } else if (w[1] == "close") {
        if (!ads->close()) return fail(error, "ad close: no ad is on screen");
    } else if (!ads->reward(w[2])) {
        return fail(error, "ad reward: no rewarded video is on screen");
    }
    return true;
}

bool runReview(const std::vector<std::string>& w, ServicesSystem& services, std::string& error) {
    auto* review = dynamic_cast<SimulatedReviewFlow*>(&services.review());
    if (!review) return fail(error, "review: the review backend is not a simulation");
    // checkReview admits only ok and fail, so anything but ok means fail.
    review->setSucceeds(w[1] == "ok");
    return true;
}

}  // namespace

std::vector<std::string> serviceCommandNames() {
    return {"ad", "review"};
}

bool checkServiceCommand(const std::vector<std::string>& words, std::string& error) {
    if (words.empty()) return fail(error, "empty service command");
    if (words[0] == "ad") return checkAd(words, error);
    if (words[0] == "review") return checkReview(words, error);
    return fail(error, "unknown service command '" + words[0] + "'");
}

bool runServiceCommand(const std::vector<std::string>& words, std::string& error) {
    if (!checkServiceCommand(words, error)) return false;
    // Tested first because the services are reached through the current engine.
    if (!Engine::exists()) return fail(error, words[0] + ": no engine is running");
    ServicesSystem& services = ServicesSystem::current();
    return words[0] == "ad" ? runAd(words, services, error) : runReview(words, services, error);
}

}  // namespace snoozle
