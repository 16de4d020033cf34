#pragma once
// Runs the real snoozle program and collects what it printed and how it ended.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace snoozle::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs the program with args; folder holds its output files (and is its working folder when
/// runInFolder is set).
inline ProcessResult runSnoozle(const std::vector<std::string>& args,
                                const std::filesystem::path& folder, bool runInFolder = false) {
    std::filesystem::create_directories(folder);
    std::string cmd = (runInFolder ? "cd " + quoted(folder.string()) + " && " : std::string()) +
                      quoted(SNOOZLE_BINARY);
    for (const auto& a : args)
        cmd += " " + quoted(a);
    const auto out = folder / "stdout.txt", err = folder / "stderr.txt";
    cmd += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
    const int status = std::system(cmd.c_str());
    ProcessResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

/// A fresh folder under the system's temporary folder.
inline std::filesystem::path freshFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("snoozle-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

/// Plays an automation script headless on the game's own build, with a fresh data folder
/// named after folderName and a frame limit; extra options follow the standard ones.
inline ProcessResult runGameScript(const std::string& folderName, const std::string& script,
                                   int frames, const std::vector<std::string>& extra = {}) {
    const auto dir = freshFolder(folderName);
    std::vector<std::string> args = {
        "--headless", "--assets",   std::string(SNOOZLE_TEST_DIR) + "/../assets",
        "--data-dir", dir.string(), "--script",
        script,       "--frames",   std::to_string(frames)};
    args.insert(args.end(), extra.begin(), extra.end());
    return runSnoozle(args, dir);
}

}  // namespace snoozle::test
