#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/PublisherSdk.hpp"
#include "platform/services/RemoteConfig.hpp"

namespace snoozle {

/// One analytics level event as sent.
struct LevelEvent {
    bool completed = false;  ///< false: started
    int level = 0;
    friend bool operator==(const LevelEvent&, const LevelEvent&) = default;
};

/// The publisher SDK of the desktop build: ready arrives the frame after each initialise,
/// remote values come from a local JSON file, level events are recorded (and logged when
/// asked), the privacy page is a URL printed on standard output, and the cross-promotion
/// widget is a flag the UI may draw.
class SimulatedPublisherSdk : public PublisherSdk {
  public:
    /// Where "opening" a URL goes (standard output by default).
    using UrlOpener = std::function<void(const std::string& url)>;

    void initialise() override;
    bool initialised() const override { return initialiseCount_ > 0; }
    int remoteInt(const std::string& key, int fallback) const override;
    float remoteFloat(const std::string& key, float fallback) const override;
    std::string remoteString(const std::string& key, const std::string& fallback) const override;
    void levelStarted(int level) override;
    void levelCompleted(int level, std::function<void()> done) override;
    void openPrivacyPage() override;
    void showCrossPromo() override { crossPromo_ = true; }
    void hideCrossPromo() override { crossPromo_ = false; }
    bool crossPromoVisible() const override { return crossPromo_; }

    /// Reads the remote values from a JSON file of "key": value; on failure keeps the old
    /// values and returns false with an error that names the file.
    bool loadRemoteConfig(const std::filesystem::path& file, std::string& error);
    /// The remote values (tests and tools edit them directly).
    RemoteConfig& remoteConfig() { return remote_; }
    /// Writes "Publisher: level N started|completed" to the log when on.
    void setLogEvents(bool on) { logEvents_ = on; }
    /// The privacy page address.
    void setPrivacyUrl(std::string url) { privacyUrl_ = std::move(url); }
    /// Replaces where URLs go.
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    /// initialise() calls so far.
    int initialiseCount() const { return initialiseCount_; }
    /// Ready events raised so far.
    int readyCount() const { return readyCount_; }
    /// Level events in the order they were sent.
    const std::vector<LevelEvent>& levelEvents() const { return levelEvents_; }
    /// Times the privacy page was opened.
    int privacyOpens() const { return privacyOpens_; }

  protected:
    /// Frames between initialise() and its ready event (-1: never).
    virtual int readyDelayFrames() const { return 0; }
    /// Sends a completion callback (the scripted SDK may hold it back).
    virtual void complete(std::function<void()> done);

  private:
    RemoteConfig remote_;
    bool remoteLive_ = false;
    bool crossPromo_ = false;
    bool logEvents_ = false;
    int initialiseCount_ = 0;
    int readyCount_ = 0;
    int privacyOpens_ = 0;
    std::string privacyUrl_ = "https://example.com/privacy";
    UrlOpener opener_;
    std::vector<LevelEvent> levelEvents_;
};

}  // namespace snoozle
