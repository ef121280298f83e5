// A synthetic set of 2,000 levels (the sixteen fixture levels, every board size, repeated and renumbered 1..2000)
// read into the catalogue's form: the SDK's JSON reader into the level records, every level checked, the index map
// built. Then every level looked up by index, and the piece texts of every level made.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "_Game/Levels/LevelSet.h"

namespace {

std::string SyntheticSet(int count) {
    std::ifstream file(std::string(LEXALINE_SOURCE_DIR) + "/tests/game_levels/fixtures/EN_Fixture.json");
    const std::string fixture((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> levels;
    const std::regex line(R"(\{"i":\d+,(.*)\})");
    for (auto it = std::sregex_iterator(fixture.begin(), fixture.end(), line); it != std::sregex_iterator(); ++it) {
        levels.push_back((*it)[1].str());
    }
    std::string text = "{\"ls\":[\n";
    for (int i = 1; i <= count; ++i) {
        text += "{\"i\":" + std::to_string(i) + "," + levels[(i - 1) % levels.size()] + "}";
        text += i < count ? ",\n" : "\n";
    }
    return text + "]}";
}

const std::string& SetText() {
    static const std::string text = SyntheticSet(2000);
    return text;
}

void ReadSet(benchmark::State& state) {
    const std::string& text = SetText();
    for (auto _ : state) {
        std::string error;
        auto set = Lexaline::Levels::LevelSet::Read("EN_Bench", text, error);
        if (!set || set->PlayableCount() != 2000) state.SkipWithError("the synthetic set did not read whole");
        benchmark::DoNotOptimize(set);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadSet)->Unit(benchmark::kMillisecond);

void LookUpEveryLevel(benchmark::State& state) {
    std::string error;
    const auto set = Lexaline::Levels::LevelSet::Read("EN_Bench", SetText(), error);
    for (auto _ : state) {
        for (int i = 1; i <= 2000; ++i) {
            Lexaline::Levels::LevelSet::Lookup lookup{};
            benchmark::DoNotOptimize(set->Find(i, lookup));
        }
    }
}
BENCHMARK(LookUpEveryLevel)->Unit(benchmark::kMicrosecond);

void PiecesOfEveryLevel(benchmark::State& state) {
    std::string error;
    const auto set = Lexaline::Levels::LevelSet::Read("EN_Bench", SetText(), error);
    for (auto _ : state) {
        for (int i = 1; i <= 2000; ++i) {
            Lexaline::Levels::LevelSet::Lookup lookup{};
            benchmark::DoNotOptimize(set->Find(i, lookup)->GetPieces());
        }
    }
}
BENCHMARK(PiecesOfEveryLevel)->Unit(benchmark::kMillisecond);

}  // namespace
