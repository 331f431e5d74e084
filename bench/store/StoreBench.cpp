// Cost of one call of the preference store on a real file in a temporary
// folder: writes are committed transactions, reads are single-key lookups.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"

namespace {

using platform::PreferenceStore;

// A store with the game's 250 solved-state keys in a folder of its own.
class StoreFixture : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "slidora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      state.SkipWithError("cannot make a temporary folder");
      return;
    }
    dir = pattern;
    store = std::make_unique<PreferenceStore>(dir);
    for (int d = 0; d < 5; ++d)
      for (int l = 0; l < 50; ++l)
        keys.push_back("slidora_" + std::to_string(d) + "_" + std::to_string(l));
    for (const auto& key : keys) store->setInt(key, 1);
  }
  void TearDown(benchmark::State&) override {
    store.reset();
    keys.clear();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  std::filesystem::path dir;
  std::unique_ptr<PreferenceStore> store;
  std::vector<std::string> keys;
};

BENCHMARK_DEFINE_F(StoreFixture, SetInt)(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    store->setInt(keys[size_t(i) % keys.size()], i);
    ++i;
  }
}

BENCHMARK_DEFINE_F(StoreFixture, SetText)(benchmark::State& state) {
  for (auto _ : state) store->setText("rate", "false");
}

BENCHMARK_DEFINE_F(StoreFixture, GetInt)(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt(keys[i++ % keys.size()]));
}

BENCHMARK_DEFINE_F(StoreFixture, GetIntAbsent)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("tipRemain", 3));
}

// A write followed by the explicit flush, which syncs to the disk.
BENCHMARK_DEFINE_F(StoreFixture, SetIntAndFlush)(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    store->setInt("tipRemain", ++i);
    benchmark::DoNotOptimize(store->flush());
  }
}

BENCHMARK_REGISTER_F(StoreFixture, SetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(StoreFixture, SetText)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(StoreFixture, GetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(StoreFixture, GetIntAbsent)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(StoreFixture, SetIntAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
