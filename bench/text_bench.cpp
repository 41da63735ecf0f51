// Cost of the text work that runs every frame or every request: score labels, score texts, the
// cleaning of a typed name, the escaping of a server key.
#include <benchmark/benchmark.h>

#include <regex>
#include <string>

#include "platform/net/FormEscape.h"
#include "platform/text/NumberFormat.h"
#include "platform/util/RegexReplace.h"

namespace {

using namespace snail;

void BM_GroupedTwoDecimals(benchmark::State& state) {
  double score = 12345.678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(numfmt::GroupedTwoDecimals(score / 1000.0));
    score += 1.5;
  }
}
BENCHMARK(BM_GroupedTwoDecimals);

void BM_GeneralScoreText(benchmark::State& state) {
  float score = 1234.5678f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(numfmt::General(static_cast<double>(score)));
    score += 1.5f;
  }
}
BENCHMARK(BM_GeneralScoreText);

void BM_ParseGroupedDouble(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(numfmt::ParseGroupedDouble("1,234,567.89"));
}
BENCHMARK(BM_ParseGroupedDouble);

void BM_CleanTypedName(benchmark::State& state) {
  const std::regex nonAlphanumeric("[^0-9a-zA-Z]+");
  const std::string typed = "SNAIL KING 2000!! \xC3\x84";
  for (auto _ : state) benchmark::DoNotOptimize(RegexReplace(typed, nonAlphanumeric, ""));
}
BENCHMARK(BM_CleanTypedName);

void BM_FormEscapeKey(benchmark::State& state) {
  const std::string key = "3f2a9c1e-77b0-4d2e-9a51-0c8e5b6d4f12|SNAILKING2000";
  for (auto _ : state) benchmark::DoNotOptimize(net::FormEscape(key));
}
BENCHMARK(BM_FormEscapeKey);

}  // namespace
