/*
 * Collects the problems that SceneChecker and InteractionListCheck report for a build folder into
 * one list, prints them in that order, then prints each shared design with its build indices
 * shortened to runs by indexRuns.
 */
#include "app/SceneCheckCommand.hpp"

#include "interaction/InteractionListCheck.hpp"
#include "platform/scene/SceneChecker.hpp"

namespace snoozle {

int SceneCheckCommand::run(const std::filesystem::path& buildFolder, std::ostream& out) {
    auto problems = SceneChecker::checkBuild(buildFolder);
    for (SceneProblem& p : InteractionListCheck::checkBuild(buildFolder))
        problems.push_back(std::move(p));
    for (const auto& p : problems)
        out << p.text() << "\n";
    for (const SharedDesign& d : SceneChecker::sharedDesigns(buildFolder))
        out << "shared design: " << d.file << " plays build indices " << indexRuns(d.buildIndices)
            << " (" << d.buildIndices.size() << " scenes)\n";
    return problems.empty() ? 0 : 1;
}

std::string SceneCheckCommand::indexRuns(const std::vector<int>& indices) {
    std::string out;
    // i opens a run and end walks to its last index. A repeated number does not continue a run:
    // {2, 2, 3} gives "2", then ", 2-3".
    for (size_t i = 0; i < indices.size();) {
        size_t end = i;
        while (end + 1 < indices.size() && indices[end + 1] == indices[end] + 1)
            ++end;
        if (!out.empty()) out += ", ";
        out += std::to_string(indices[i]);
        if (end > i) out += "-" + std::to_string(indices[end]);
        i = end + 1;
    }
    return out;
}

}  // namespace snoozle
