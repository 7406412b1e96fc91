// Cost of 10,000 saves into the keyed store plus the one write that makes them durable, against
// the least any store could do: copying the same 10,000 values and ids into a buffer with memcpy
// plus one write of that buffer through the same file medium. Reported per run: "store_us",
// "baseline_us" and their ratio "x_baseline" (the store's time is the benchmark's own, manual,
// time).
// Two media: the store's real one (a file on disk, flushed, renamed, folder flushed), where the
// saves must not be what costs; and memory, which shows the saves' own price (about 13 ns each
// here; a memcpy of the whole table is far cheaper still).
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "template/savable/memory_file_interface.h"
#include "template/savable/platform_file_interface.h"
#include "template/savable/savable_api.h"

namespace {

constexpr int kSaves = 10000;
using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

template <class Medium>
void TenThousandSavesAndOneWrite(benchmark::State& state) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("buoyline-bench-" + std::to_string(::getpid())))
          .string();
  std::filesystem::create_directories(folder);
  const std::string storePath = folder + "/store.bin", baselinePath = folder + "/baseline.bin";
  auto file = std::make_shared<Medium>();
  std::vector<std::int32_t> values(kSaves);
  std::vector<std::uint16_t> ids(kSaves);
  for (int i = 0; i < kSaves; ++i) {
    values[i] = i * 7;
    ids[i] = static_cast<std::uint16_t>(i);
  }
  double storeTotal = 0, baselineTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto store =
        std::make_unique<framework::SavableAPI>(framework::SavableContext{storePath}, file);
    std::vector<std::uint8_t> buffer(2 + kSaves * 6 + 12);
    state.ResumeTiming();

    const auto storeStart = Clock::now();
    for (int i = 0; i < kSaves; ++i) {
      store->SaveInt(ids[i], values[i]);
    }
    benchmark::DoNotOptimize(store->WriteIfChanged());
    const double storeTime = Microseconds(Clock::now() - storeStart);

    const auto baselineStart = Clock::now();
    std::memcpy(buffer.data() + 2, values.data(), values.size() * sizeof(std::int32_t));
    std::memcpy(buffer.data() + 2 + values.size() * 4, ids.data(), ids.size() * 2);
    file->WriteBytes(baselinePath, buffer);
    benchmark::ClobberMemory();
    const double baselineTime = Microseconds(Clock::now() - baselineStart);

    state.SetIterationTime(storeTime / 1e6);
    storeTotal += storeTime;
    baselineTotal += baselineTime;
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["store_us"] = storeTotal / n;
  state.counters["baseline_us"] = baselineTotal / n;
  state.counters["x_baseline"] = storeTotal / baselineTotal;
  state.SetLabel("x_baseline: against a memcpy of the values plus one write");
  std::filesystem::remove_all(folder);
}

void BM_TenThousandSavesAndOneDiskWrite_VsMemcpyAndOneDiskWrite(benchmark::State& state) {
  TenThousandSavesAndOneWrite<framework::PlatformFileInterface>(state);
}
void BM_TenThousandSavesAndOneMemoryWrite_VsMemcpyAndOneMemoryWrite(benchmark::State& state) {
  TenThousandSavesAndOneWrite<framework::MemoryFileInterface>(state);
}

}  // namespace

BENCHMARK(BM_TenThousandSavesAndOneDiskWrite_VsMemcpyAndOneDiskWrite)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenThousandSavesAndOneMemoryWrite_VsMemcpyAndOneMemoryWrite)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
