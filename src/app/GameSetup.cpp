/*
 * Applies the launch options to the engine in an order the steps rely on. The store comes first,
 * since the stored level is written through it, and the scene source precedes the check of the
 * scene index against the scene count. A refusal writes its reason and returns early, before the
 * seed, the level or a scene load is applied.
 */
#include "app/GameSetup.hpp"

#include <filesystem>

#include "app/RunTracer.hpp"
#include "app/ServiceSetup.hpp"
#include "core/Progress.hpp"
#include "core/Traced.hpp"
#include "economy/SettingsTab.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/store/DataDir.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace snoozle {
namespace fs = std::filesystem;

std::optional<int> GameSetup::prepare(const LaunchOptions& o, Engine& engine,
                                      std::unique_ptr<SceneSource> source, std::ostream& out,
                                      std::ostream& err) {
    const fs::path dir = o.dataDir.empty() ? defaultDataDir() : fs::path(o.dataDir);
    engine.setStore(std::make_unique<KeyValueStore>(dir / kStoreFileName));
    // A player who switched sound off hears nothing from the first frame on.
    SettingsTab::ApplySound();
    if (source) engine.setSceneSource(std::move(source));
    if (o.scene && *o.scene >= engine.sceneCount()) {
        err << "--scene: '" << *o.scene << "' is not a build index (the build has "
            << engine.sceneCount() << " scenes)\n";
        return kUsageError;
    }
    if (auto why = ServiceSetup::apply(o, ServicesSystem::current())) {
        err << *why << "\n";
        return kUsageError;
    }
    if (o.seed) Random::seed(*o.seed);
    // Written only after the checks above, so a refused command line does not change the saved
    // level.
    if (o.level) Progress(engine.store()).setLevel(*o.level);
    if (o.verbose) engine.addSystem(std::make_unique<RunTracer>(out));
    TracedWrites::setEnabled(o.verbose);
    // Comes last, so the seed, level and tracer are in place for the first scene.
    engine.loadScene(o.scene.value_or(0));
    return std::nullopt;
}

}  // namespace snoozle
