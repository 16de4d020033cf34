/*
 * Finds levels where a PlayerController has an empty interaction list although the scene holds
 * interactions. checkBuild loads each distinct scene of a build into a temporary Scene and passes
 * it to problems, which returns one entry per such controller. The build's layers are applied
 * before the first scene is loaded.
 */
#include "interaction/InteractionListCheck.hpp"

#include <algorithm>

#include "character/PlayerController.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/FieldContext.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle {

std::vector<SceneProblem> InteractionListCheck::problems(Scene& scene, const SceneLoader& loader,
                                                         const std::string& file) {
    std::vector<SceneProblem> out;
    const size_t props = scene.findAll<SnoozleInteraction>(true).size();
    // Without interactions an empty list is correct, so the controllers are not examined.
    if (props == 0) return out;
    for (PlayerController* pc : scene.findAll<PlayerController>(true)) {
        if (!pc->snoozleInteractions.empty()) continue;
        // Without a recorded origin, the problem is reported against the given file with an empty
        // JSON path.
        const SceneLoader::Origin* origin = loader.originOf(*pc);
        out.push_back({origin ? origin->file : file, origin ? origin->jsonPath : "",
                       "PlayerController on '" + pc->gameObject().name() +
                           "' lists no snoozleInteractions while the level holds " +
                           std::to_string(props) + " interaction(s)"});
    }
    return out;
}

std::vector<SceneProblem> InteractionListCheck::checkBuild(
    const std::filesystem::path& buildFolder) {
    FieldContext ctx;
    const BuildList list = BuildList::read(buildFolder, ctx);
    list.applyLayers();
    std::vector<SceneProblem> out;
    std::vector<std::string> checked;
    for (const std::string& file : list.scenes()) {
        // A scene listed twice is loaded once, so its problems are not reported twice.
        if (std::find(checked.begin(), checked.end(), file) != checked.end()) continue;
        checked.push_back(file);
        Scene scene(-1, file);
        SceneLoader loader(buildFolder);
        if (!loader.loadFile(scene, file)) continue;  // the scene checker reports why
        for (SceneProblem& p : problems(scene, loader, file))
            out.push_back(std::move(p));
    }
    return out;
}

}  // namespace snoozle
