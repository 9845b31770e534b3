/*
 * Times the conversions between numbers and text. The table-driven benchmarks step through fixed
 * inputs with a wrapping counter, so that the time averages over short, long, signed and exponent
 * forms, while the composite one formats the counter itself. Each result passes through
 * DoNotOptimize, which keeps the compiler from discarding the work.
 */
#include "engine/text/Text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// Values the game prints: scores, timers, ratios, and a few whose shortest
// form is longer than 15 digits, which takes the rounding path.
constexpr std::array<double, 8> GeneralValues = {1234.0,    0.1,  3.25,    59.999,
                                                 1.0 / 3.0, 1e20, -0.0625, 2.0 / 3.0};

void BM_EngineTextFormatG(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps at the table size of 8, so the ninth iteration reads 1234.0 again.
        std::string s = engine::Text::ToString(GeneralValues[i++ % GeneralValues.size()], "G");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_EngineTextFormatG);

void BM_EngineTextFormatFixed(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        std::string s = engine::Text::ToString(GeneralValues[i++ % GeneralValues.size()], "F2");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_EngineTextFormatFixed);

void BM_EngineTextFormatComposite(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // With i = 10 the arguments are 10, 3.7 and 30.
        std::string s = engine::Text::Format("Level {0}: {1,6:F1} s, {2} coins", i, i * 0.37, i * 3);
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_EngineTextFormatComposite);

constexpr std::array<const char*, 8> DoubleTexts = {
    "1234", "0.1", " 3.25 ", "-59.999", "1e20", "0.333333333333333", "2.5e-3", "+7"};

void BM_EngineTextParseDouble(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        auto v = engine::Text::TryParseDouble(DoubleTexts[i++ % DoubleTexts.size()]);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_EngineTextParseDouble);

} // namespace
