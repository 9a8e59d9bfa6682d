// Timings of the pages read from the local copy of an F1DB release, on the whole release
// of 21 August 2026 (../shared/data/f1db/f1db-sqlite.zip beside the repository), kept as
// f1db.db in a temporary program directory as an import keeps it: opening the copy (what
// it adds to the launch), and each page from its SQL to its laid-out lines.
//
// Run: build/bench/velmora_release_bench   (--benchmark_filter=REGEX to pick some)

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/import/Release.h"
#include "core/release/LocalCopy.h"
#include "core/release/ReleaseQueries.h"
#include "core/views/ReleasePages.h"
#include "support/ProgramStart.h"

using namespace velmora;
using namespace velmora::release;

namespace {

// The program directory holding the release's f1db.db; empty when the release is not there.
const std::string& programDir() {
    static const std::string dir = [] {
        const std::string zip = testing::readSourceFile("../shared/data/f1db/f1db-sqlite.zip");
        if (zip.empty()) return std::string();
        const sqlite::Buffer db = import::databaseFromZip(zip);
        const auto path = std::filesystem::temp_directory_path() / "velmora-release-bench";
        std::filesystem::create_directories(path);
        std::ofstream(path / kLocalCopyName, std::ios::binary)
            .write(reinterpret_cast<const char*>(db.data), static_cast<std::streamsize>(db.size));
        return path.string();
    }();
    return dir;
}

const LocalCopy* copy(benchmark::State& state) {
    static std::unique_ptr<LocalCopy> opened = programDir().empty() ? nullptr : openLocalCopy(programDir());
    if (!opened) state.SkipWithError("../shared/data/f1db/f1db-sqlite.zip is not beside the repository");
    return opened.get();
}

void BM_OpenLocalCopy(benchmark::State& state) {
    if (programDir().empty()) state.SkipWithError("../shared/data/f1db/f1db-sqlite.zip is not beside the repository");
    for (auto _ : state) {
        auto opened = openLocalCopy(programDir());
        if (!opened) state.SkipWithError("the local copy did not open");
        benchmark::DoNotOptimize(opened.get());
    }
}
BENCHMARK(BM_OpenLocalCopy)->Unit(benchmark::kMillisecond);

// A page from its SQL to the lines shown.
void shown(benchmark::State& state, const PageOrMessage& result) {
    if (!result.page) {
        state.SkipWithError(result.message.c_str());
        return;
    }
    Page page = releasePageText(*result.page);
    benchmark::DoNotOptimize(page.plain.data());
}

void BM_RacePage(benchmark::State& state) {
    const LocalCopy* c = copy(state);
    for (auto _ : state) shown(state, racePage(*c, 2021, 14));
}
BENCHMARK(BM_RacePage)->Unit(benchmark::kMillisecond);

void BM_StandingsPage(benchmark::State& state) {
    const LocalCopy* c = copy(state);
    for (auto _ : state) shown(state, standingsPage(*c, 2021, std::nullopt, state.range(0) != 0));
    state.SetLabel(state.range(0) ? "constructors" : "drivers");
}
BENCHMARK(BM_StandingsPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LeadersPage(benchmark::State& state) {
    const LocalCopy* c = copy(state);
    const LeaderboardName& board = leaderboardNames()[static_cast<size_t>(state.range(0))];
    const Ranked ranked = static_cast<Ranked>(state.range(1));
    for (auto _ : state) shown(state, leadersPage(*c, board.board, ranked));
    state.SetLabel(std::string(board.word) + (ranked == Ranked::Drivers        ? " drivers"
                                              : ranked == Ranked::Constructors ? " constructors"
                                                                               : " engines"));
}
BENCHMARK(BM_LeadersPage)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_SeasonCalendar(benchmark::State& state) {
    const LocalCopy* c = copy(state);
    for (auto _ : state) {
        auto rounds = seasonRounds(*c, 2026);
        benchmark::DoNotOptimize(rounds.data());
    }
}
BENCHMARK(BM_SeasonCalendar)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
