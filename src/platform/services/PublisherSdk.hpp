#pragma once
#include <functional>
#include <string>

#include "platform/core/Event.hpp"
#include "platform/services/ServiceBackend.hpp"

namespace snoozle {

/// The publisher's SDK as the game sees it: start-up with a ready event, remote values,
/// analytics level events, the privacy page and the cross-promotion widget. Events reach the
/// game on the main thread between frames (see ServicesSystem).
class PublisherSdk : public ServiceBackend {
  public:
    /// Raised once after every initialise() (not inside it).
    Event<> ready;

    /// Starts the SDK with default settings; may be called again (each call raises ready).
    virtual void initialise() = 0;
    /// Whether initialise() was ever called.
    virtual bool initialised() const = 0;
    /// Remote integer by key; the default until the SDK has reported ready, or when unset.
    virtual int remoteInt(const std::string& key, int fallback) const = 0;
    /// Remote number by key, as remoteInt.
    virtual float remoteFloat(const std::string& key, float fallback) const = 0;
    /// Remote string by key, as remoteInt.
    virtual std::string remoteString(const std::string& key, const std::string& fallback) const = 0;
    /// Analytics: a level started.
    virtual void levelStarted(int level) = 0;
    /// Analytics: a level was completed; `done` runs on the main thread once it is sent.
    virtual void levelCompleted(int level, std::function<void()> done) = 0;
    /// Opens the publisher's privacy page.
    virtual void openPrivacyPage() = 0;
    /// Shows the cross-promotion widget.
    virtual void showCrossPromo() = 0;
    /// Hides the cross-promotion widget.
    virtual void hideCrossPromo() = 0;
    /// Whether the cross-promotion widget is shown.
    virtual bool crossPromoVisible() const = 0;
};

}  // namespace snoozle
