// What one set of the progress store costs the frame that makes it: on a free store (one
// commit, synced to disk), and while another game holds the store's write lock, when the set
// can only wait or be kept for later. A read is measured too: it first looks whether another
// game changed the file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a folder of its own under the temporary folder, removed at the end.
struct BenchStore {
  fs::path folder;
  fz::Trace trace;
  fz::Log log{trace};
  fz::KeyValueStore store{log, trace};

  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "fizzy-store-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    log.setStream(nullptr);
    store.open(folder);
  }
  ~BenchStore() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

// A second connection, as another game would hold it, with the write lock taken.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  ~LockHolder() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

void BM_StoreSetOnAFreeStore(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  for (auto _ : state) bench.store.setInt("UnlockScene", ++value);
}
BENCHMARK(BM_StoreSetOnAFreeStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// Few iterations: a set that waits for the lock costs the whole busy timeout.
void BM_StoreSetWhileAnotherGameHoldsTheLock(benchmark::State& state) {
  BenchStore bench;
  LockHolder holder(bench.store.file());
  int value = 0;
  for (auto _ : state) bench.store.setInt("UnlockScene", ++value);
}
BENCHMARK(BM_StoreSetWhileAnotherGameHoldsTheLock)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_StoreGet(benchmark::State& state) {
  BenchStore bench;
  bench.store.setInt("UnlockScene", 3);
  for (auto _ : state) benchmark::DoNotOptimize(bench.store.getInt("UnlockScene"));
}
BENCHMARK(BM_StoreGet)->Unit(benchmark::kMicrosecond);

}  // namespace
