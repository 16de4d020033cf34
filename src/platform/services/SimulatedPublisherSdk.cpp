/*
 * Stands in for a publisher SDK by recording calls and posting callbacks to be delivered later.
 * Remote values stay hidden behind the caller's fallbacks until the first ready event. Subclasses
 * change the timing through readyDelayFrames() and complete().
 */
#include "platform/services/SimulatedPublisherSdk.hpp"

#include <cstdio>

#include "platform/core/Log.hpp"
#include "platform/services/ServiceError.hpp"

namespace snoozle {

void SimulatedPublisherSdk::initialise() {
    ++initialiseCount_;
    const int delay = readyDelayFrames();
    // A negative delay still counts as an initialise() call, but posts no ready event.
    if (delay < 0) return;
    post(
        "publisher ready",
        [this] {
            // Remote values become visible with the first ready, as a fetched config would.
            remoteLive_ = true;
            // Counted before the raise, so a handler that reads readyCount() finds its own event
            // included.
            ++readyCount_;
            ready.raise();
        },
        delay);
}

int SimulatedPublisherSdk::remoteInt(const std::string& key, int fallback) const {
    return remoteLive_ ? remote_.getInt(key, fallback) : fallback;
}

float SimulatedPublisherSdk::remoteFloat(const std::string& key, float fallback) const {
    return remoteLive_ ? remote_.getFloat(key, fallback) : fallback;
}

std::string SimulatedPublisherSdk::remoteString(const std::string& key,
                                                const std::string& fallback) const {
    return remoteLive_ ? remote_.getString(key, fallback) : fallback;
}

void SimulatedPublisherSdk::levelStarted(int level) {
    levelEvents_.push_back({false, level});
    if (logEvents_) Log::write("Publisher: level " + std::to_string(level) + " started");
}

void SimulatedPublisherSdk::levelCompleted(int level, std::function<void()> done) {
    levelEvents_.push_back({true, level});
    if (logEvents_) Log::write("Publisher: level " + std::to_string(level) + " completed");
    // The event is recorded before the callback is handed on, and an empty callback posts nothing.
    if (done) complete(std::move(done));
}

void SimulatedPublisherSdk::complete(std::function<void()> done) {
    post("level completed callback", std::move(done));
}

void SimulatedPublisherSdk::openPrivacyPage() {
    ++privacyOpens_;
    if (opener_) {
        opener_(privacyUrl_);
    } else {
        std::printf("Privacy page: %s\n", privacyUrl_.c_str());
        // Flushed so that the line appears at once even when output goes to a pipe.
        std::fflush(stdout);
    }
}

bool SimulatedPublisherSdk::loadRemoteConfig(const std::filesystem::path& file,
                                             std::string& error) {
    try {
        // If fromFile() throws, the assignment does not happen and the old values stay.
        remote_ = RemoteConfig::fromFile(file);
        return true;
    } catch (const ServiceError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace snoozle
