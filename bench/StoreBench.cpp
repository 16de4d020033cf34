#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/store/DataDir.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace {

using snoozle::KeyValueStore;

// Under the working folder rather than the temp folder, which is often held in memory and would
// hide the cost of flushing to disk.
class BenchFolder {
  public:
    explicit BenchFolder(const std::string& name)
        : path_(std::filesystem::current_path() / ("store-bench-" + name)) {
        // Clears what an interrupted run may have left behind, so the store starts without earlier
        // data.
        std::filesystem::remove_all(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path file() const { return path_ / snoozle::kStoreFileName; }

  private:
    std::filesystem::path path_;
};

void BM_StoreSetInt(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    BenchFolder folder(full ? "int-full" : "int-normal");
    KeyValueStore store(folder.file(),
                        full ? KeyValueStore::Sync::Full : KeyValueStore::Sync::Normal);
    int coins = 0;
    for (auto _ : state)
        store.setInt("coins", ++coins);
    state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_StoreSetInt)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StoreSetString(benchmark::State& state) {
    BenchFolder folder("string");
    KeyValueStore store(folder.file());
    // Alternating two names makes each write differ from the one before.
    const std::string names[] = {"Sleepy Sheep the Seventh", "Dozing Dormouse of the Dunes"};
    int i = 0;
    for (auto _ : state)
        store.setString("playerName", names[++i % 2]);
    state.SetLabel("synchronous=NORMAL");
}
BENCHMARK(BM_StoreSetString)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInt(benchmark::State& state) {
    BenchFolder folder("read");
    KeyValueStore store(folder.file());
    // Written before the loop so that the reads have a stored value to find.
    store.setInt("coins", 1250);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("coins"));
}
BENCHMARK(BM_StoreGetInt);

// A read that reaches SQLite: reads are served from memory, so the only one that goes to the
// file is the load when the store opens, as at every start of the game. The file holds what a
// player's store holds after some play (progress, coins, settings, one key per level and skin).
void BM_StoreOpenAndRead(benchmark::State& state) {
    BenchFolder folder("open");
    const int keys = static_cast<int>(state.range(0));
    {
        KeyValueStore store(folder.file());
        for (int i = 0; i < keys; ++i) {
            if (i % 3 == 0) store.setInt("level" + std::to_string(i), i);
            if (i % 3 == 1) store.setFloat("volume" + std::to_string(i), 0.5f);
            if (i % 3 == 2) store.setString("skin" + std::to_string(i), "Sleepy Sheep");
        }
    }
    for (auto _ : state) {
        KeyValueStore store(folder.file());
        benchmark::DoNotOptimize(store.getInt("level0", -1));
    }
    state.SetLabel(std::to_string(keys) + " keys");
}
BENCHMARK(BM_StoreOpenAndRead)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
