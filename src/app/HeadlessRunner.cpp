#include "app/HeadlessRunner.hpp"

#include "core/GameInfo.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/store/DataDir.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace snoozle {

int HeadlessRunner::run(const LaunchOptions& options, std::ostream& out) {
    std::filesystem::path dir =
        options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
    Engine engine;
    engine.setStore(std::make_unique<KeyValueStore>(dir / kStoreFileName));
    if (options.seed) Random::seed(*options.seed);
    const int frames = options.frames < 0 ? kDefaultFrames : options.frames;
    engine.runFrames(frames, kFrameTime);
    out << GameInfo::title() << " headless: " << frames << " frames, " << Time::time()
        << " s of game time, " << Time::physicsStepCount() << " physics steps, "
        << engine.sceneCount() << " scenes in the build, saves in "
        << engine.store().file().string() << "\n";
    return 0;
}

}  // namespace snoozle
