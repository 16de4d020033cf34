#pragma once
// Plays an automation script headless in this process, on a build the options name, with a
// fresh data folder, and keeps what the run printed.
#include <sstream>
#include <string>

#include "app/HeadlessRunner.hpp"
#include "app/HeldAbGroups.hpp"
#include "app/SnoozleProcess.hpp"
#include "platform/scene/FileSceneSource.hpp"

namespace snoozle::test {

struct HeadlessPlay {
    int code = -1;
    std::string out;
    std::string err;
};

/// Runs the options headless with a fresh data folder named dataFolder.
inline HeadlessPlay playHeadless(LaunchOptions o, const std::string& dataFolder) {
    o.dataDir = freshFolder(dataFolder).string();
    std::ostringstream out, err;
    HeadlessPlay r;
    r.code = HeadlessRunner::run(o, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

/// As above, on the options' build with the chosen A/B groups held in every scene.
inline HeadlessPlay playHeadless(LaunchOptions o, const std::string& dataFolder,
                                 const std::vector<AbChoice>& groups) {
    o.dataDir = freshFolder(dataFolder).string();
    auto build = std::make_unique<FileSceneSource>(HeadlessRunner::buildFolder(o));
    std::ostringstream out, err;
    HeadlessPlay r;
    r.code =
        HeadlessRunner::run(o, std::make_unique<HeldAbGroups>(std::move(build), groups), out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace snoozle::test
