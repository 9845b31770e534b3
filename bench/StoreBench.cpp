// Store costs the frame loop cares about: a set on the main thread, a burst of
// sets with their commits, and the open before the first frame.
#include "engine/log/Log.h"
#include "engine/store/SqliteBackend.h"
#include "engine/store/Store.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Store;
constexpr auto kWait = std::chrono::seconds(60);

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "heist-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    fs::path File(const std::string& name) const { return _path / name; }

private:
    fs::path _path;
};

std::vector<std::string> MakeKeys(int n) {
    std::vector<std::string> keys;
    keys.reserve(n);
    for (int i = 0; i < n; ++i)
        keys.push_back("level." + std::to_string(i) + ".stars");
    return keys;
}

// 10,000 sets, one per frame, until the writer has committed them all. The
// writer folds frames that pile up while it commits, as it would after a stall.
void BM_EngineStoreTenThousandSetsWithCommits(benchmark::State& state) {
    const auto keys = MakeKeys(10000);
    BenchDir dir;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Store::OpenFile(dir.File("sets" + std::to_string(run++) + ".db"));
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) {
            Store::SetInt(keys[i], i);
            Store::CommitFrame();
        }
        Store::WaitForWriter(kWait);
        state.PauseTiming();
        Store::Shutdown(kWait);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineStoreTenThousandSetsWithCommits)->Unit(benchmark::kMillisecond);

// The worst case on the disk side: 10,000 transactions of one set each, on
// the back end directly (what the writer thread spends when no frame folds).
void BM_EngineStoreTenThousandSetsEachItsOwnCommit(benchmark::State& state) {
    const auto keys = MakeKeys(10000);
    BenchDir dir;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::StoreTable table;
        auto backend = engine::SqliteBackend::Open(dir.File("alone" + std::to_string(run++) + ".db"), table);
        if (!backend) state.SkipWithError("no database");
        state.ResumeTiming();
        for (int i = 0; backend && i < 10000; ++i) {
            engine::StoreBatch batch;
            batch.Changes.push_back({keys[i], engine::StoreValue(i)});
            if (backend->Commit(batch)) state.SkipWithError("commit failed");
        }
        state.PauseTiming();
        backend.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineStoreTenThousandSetsEachItsOwnCommit)->Unit(benchmark::kMillisecond);

// One SetInt on the main thread over a 1,000-key table, with a frame's
// CommitFrame every 100 sets counted in.
void BM_EngineStoreSetInt(benchmark::State& state) {
    const auto keys = MakeKeys(1000);
    BenchDir dir;
    Store::OpenFile(dir.File("setint.db"));
    for (const auto& key : keys)
        Store::SetInt(key, -1);
    Store::CommitFrame();
    Store::WaitForWriter(kWait);
    int n = 0;
    for (auto _ : state) {
        Store::SetInt(keys[n % 1000], n);
        if (++n % 100 == 0) Store::CommitFrame();
    }
    Store::Shutdown(kWait);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineStoreSetInt);

// Open and load a file of 10,000 keys (ints, floats and short strings), quick_check included.
void BM_EngineStoreOpenTenThousandKeys(benchmark::State& state) {
    const auto keys = MakeKeys(10000);
    BenchDir dir;
    const fs::path file = dir.File("open.db");
    Store::OpenFile(file);
    for (int i = 0; i < 10000; ++i) {
        if (i % 3 == 0)
            Store::SetInt(keys[i], i);
        else if (i % 3 == 1)
            Store::SetFloat(keys[i], static_cast<float>(i) * 0.5f);
        else
            Store::SetString(keys[i], "value number " + std::to_string(i));
    }
    Store::Shutdown(kWait);
    for (auto _ : state) {
        Store::OpenFile(file);
        state.PauseTiming();
        if (Store::Keys().size() != 10000) state.SkipWithError("the file did not load whole");
        Store::Shutdown(kWait);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineStoreOpenTenThousandKeys)->Unit(benchmark::kMillisecond);

} // namespace
