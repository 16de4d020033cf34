// The first load of a level in a fresh process: nothing read yet (scene and prefab files,
// meshes, animation clips and controllers, the store), as a player's first level after the
// game starts. Each iteration runs this program again as a child that loads level 1 once,
// times it and then loads it a second time, warm; the parent reports the child's times.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"

extern char** environ;

namespace snoozle {
namespace {
namespace fs = std::filesystem;

constexpr int kLevelScene = 2;
constexpr const char* kChildEnv = "SNOOZLE_FIRST_LOAD_OUT";  // where the child writes its times
constexpr const char* kChildName = "BM_FirstLevelLoadChild";

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Loads the level as the game does (set-up, then the frame that applies the load) and
// returns the milliseconds it took, or a negative number when it did not load.
double loadLevel(Engine& engine, const fs::path& data, bool first) {
    const auto t0 = Clock::now();
    if (first) {
        LaunchOptions o;
        o.headless = true;
        o.scene = kLevelScene;
        o.dataDir = data.string();
        std::ostringstream out, err;
        if (GameSetup::prepare(o, engine, std::make_unique<FileSceneSource>(assetsFolder()), out,
                               err))
            return -1;
    } else {
        engine.loadScene(kLevelScene);
    }
    engine.frame(1.0 / 60);
    const double ms = msSince(t0);
    return engine.scene().buildIndex() == kLevelScene ? ms : -1;
}

// Runs in the child only: both loads, written to the file the parent named.
void childRun(benchmark::State& state) {
    Log::setEnabled(false);
    const fs::path data =
        fs::temp_directory_path() / ("snoozle-first-load-" + std::to_string(getpid()));
    double first = -1, again = -1;
    for (auto _ : state) {
        Engine engine;
        first = loadLevel(engine, data, true);
        if (first >= 0) again = loadLevel(engine, data, false);
    }
    fs::remove_all(data);
    std::ofstream(std::getenv(kChildEnv)) << first << ' ' << again << '\n';
}
[[maybe_unused]] const bool kChildRegistered =
    std::getenv(kChildEnv) &&
    (benchmark::RegisterBenchmark(kChildName, childRun)->Iterations(1), true);

// Runs this program as the child and reads its two times; false when it failed.
bool runChild(const fs::path& out, double& first, double& again) {
    const std::string filter = std::string("--benchmark_filter=^") + kChildName + "/";
    const std::string env = std::string(kChildEnv) + "=" + out.string();
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(const_cast<char*>(env.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>("snoozle_bench"), const_cast<char*>(filter.c_str()),
                    const_cast<char*>("--benchmark_format=json"), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, "/proc/self/exe", &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status))
        return false;
    std::ifstream in(out);
    return bool(in >> first >> again) && first >= 0 && again >= 0;
}

void BM_FirstLevelLoadInProcess(benchmark::State& state) {
    const fs::path out =
        fs::temp_directory_path() / ("snoozle-first-load-" + std::to_string(getpid()));
    double firstSum = 0, againSum = 0;
    for (auto _ : state) {
        double first = 0, again = 0;
        if (!runChild(out, first, again)) {
            state.SkipWithError("the child process did not load level 1");
            break;
        }
        state.SetIterationTime(first / 1000);
        firstSum += first;
        againSum += again;
    }
    fs::remove(out);
    using benchmark::Counter;
    state.counters["first_ms"] = Counter(firstSum, Counter::kAvgIterations);
    state.counters["again_ms"] = Counter(againSum, Counter::kAvgIterations);
}
BENCHMARK(BM_FirstLevelLoadInProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
}  // namespace snoozle
