#include "BenchLevel.hpp"

#include <memory>

#include "app/GameSetup.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"

namespace snoozle {
namespace fs = std::filesystem;
namespace {

// A generous cap on the opening cinematic before the hand-over (it takes about 13 s).
constexpr int kMaxWaitFrames = 60 * 60;
constexpr uint32_t kLaunchSeed = 1;

}  // namespace

BenchLevel::BenchLevel(int scene, const std::string& dataName)
    : data_(fs::temp_directory_path() / dataName) {
    Log::setEnabled(false);
    // Both outlive an engine: a level loaded after another in the same process would start
    // from the first one's time scale and random draws, and play differently.
    Random::seed(kLaunchSeed);
    Time::setTimeScale(1);
    fs::remove_all(data_);
    LaunchOptions o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = data_.string();
    std::ostringstream out, err;
    auto source = std::make_unique<FileSceneSource>(assetsFolder());
    if (GameSetup::prepare(o, engine, std::move(source), out, err)) {
        error = "the level does not start: " + err.str();
        return;
    }
    run.emplace(engine, kFrame, out_);
    waitForControl();
}

BenchLevel::~BenchLevel() {
    // out_ is declared after run and would be destroyed before it, so the run has to end here.
    run.reset();
    Log::setEnabled(true);
    std::error_code ec;
    // The error_code form keeps a failed delete from throwing out of the destructor.
    fs::remove_all(data_, ec);
}

void BenchLevel::waitForControl() {
    // The scene object is replaced when the level loads, so it is looked up every frame.
    for (; openingFrames < kMaxWaitFrames; ++openingFrames) {
        Scene& s = engine.scene();
        controller = s.findFirst<PlayerController>();
        character = s.findFirst<SnoozleCharacter>();
        if (controller && character && controller->canHold && character->_followPath) return;
        run->frame();
    }
    error = controller && character ? "the finger never gets control of the level"
                                    : "the level has no character and touch control";
}

}  // namespace snoozle
