#include "app/SceneCheckCommand.hpp"

#include "platform/scene/SceneChecker.hpp"

namespace snoozle {

int SceneCheckCommand::run(const std::filesystem::path& buildFolder, std::ostream& out) {
    const auto problems = SceneChecker::checkBuild(buildFolder);
    for (const auto& p : problems)
        out << p.text() << "\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace snoozle
