// Unscrambling an asset against copying it: each iteration runs the key stream over the buffer and then
// memcpy of the same buffer, timed apart. The figure that matters is the ratio (key stream time over memcpy
// time); bytes_per_second is the key stream's own rate. The codec keeps the first 4 MiB of its stream, so the
// 4 MiB case is what every file the game reads costs once the stream is made; first_us is the very first
// file through a fresh codec, which makes it. The 8 MiB case computes its second half as it goes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "framework/HXScrambleCodec.h"

namespace {

std::vector<uint8_t> filled(size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t seed = 7;
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    return bytes;
}

void UnscrambleVersusMemcpy(benchmark::State& state) {
    const size_t kSize = size_t(state.range(0)) << 20;
    std::string error;
    auto codec = HXScrambleCodec::create(HXScrambleSettings::builtIn(), error);
    if (!codec) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<uint8_t> bytes = filled(kSize), copy(kSize);
    using Clock = std::chrono::steady_clock;
    auto cold = Clock::now();
    codec->applyKeyStream(bytes.data(), kSize);
    state.counters["first_us"] = std::chrono::duration<double, std::micro>(Clock::now() - cold).count();
    Clock::duration streamTotal{}, copyTotal{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        codec->applyKeyStream(bytes.data(), kSize);
        benchmark::ClobberMemory();
        auto t1 = Clock::now();
        std::memcpy(copy.data(), bytes.data(), kSize);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        streamTotal += t1 - t0;
        copyTotal += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / double(state.iterations());
    };
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
    state.counters["memcpy_us"] = us(copyTotal);
    state.counters["ours_us"] = us(streamTotal);
    state.counters["ratio"] = us(streamTotal) / us(copyTotal);
}
BENCHMARK(UnscrambleVersusMemcpy)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
