// Reading a settings document with many saved servers, against the floor:
// the JSON library's own parse of the same text into its own tree, in the
// same run. Per-record time must stay flat as the list grows.

#include <benchmark/benchmark.h>

#ifdef LANTERRA_BENCH_DESKTOP

#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/desktop/services/settings/ValueJson.h"

namespace {

// {"AutoConnectServersV3": [...]} with `count` records as the settings
// window writes them, made once per size.
const std::string& settingsWithServers(int count) {
    static std::map<int, std::string> texts;
    auto found = texts.find(count);
    if (found != texts.end()) return found->second;
    std::string text = "{\n  \"AutoConnectServersV3\": [\n";
    for (int i = 0; i < count; ++i) {
        char record[256];
        std::snprintf(record, sizeof record,
                      "    {\n      \"address\": \"smb://nas-%d.example.lan/share-%d\",\n"
                      "      \"autoConnect\": %s,\n      \"favorite\": %s,\n      \"username\": \"user%d\"\n    }%s\n",
                      i % 97, i, i % 2 ? "true" : "false", i % 3 ? "true" : "false", i % 13,
                      i + 1 < count ? "," : "");
        text += record;
    }
    text += "  ]\n}\n";
    return texts.emplace(count, std::move(text)).first->second;
}

void reportSize(benchmark::State& state, const std::string& text) {
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_LibraryParseFloor(benchmark::State& state) {
    const std::string& text = settingsWithServers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
    reportSize(state, text);
}

void BM_ParseSettings(benchmark::State& state) {
    const std::string& text = settingsWithServers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string whyNot;
        auto settings = lanterra::desktop::parseJsonObject(text, whyNot);
        if (!settings) state.SkipWithError("the settings did not parse");
        benchmark::DoNotOptimize(settings->size());
    }
    reportSize(state, text);
}

// With one number beyond the range of a real among the records: the text is
// looked through once more and read a second time.
void BM_ParseSettingsWithAnOutOfRangeNumber(benchmark::State& state) {
    std::string text = settingsWithServers(static_cast<int>(state.range(0)));
    text.insert(1, " \"X\": 1e400,");
    for (auto _ : state) {
        std::string whyNot;
        auto settings = lanterra::desktop::parseJsonObject(text, whyNot);
        if (!settings) state.SkipWithError("the settings did not parse");
        benchmark::DoNotOptimize(settings->size());
    }
    reportSize(state, text);
}

}  // namespace

BENCHMARK(BM_LibraryParseFloor)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ParseSettings)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ParseSettingsWithAnOutOfRangeNumber)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

#endif
