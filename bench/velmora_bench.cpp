// Timings of the start-up and of the pages, and of the win counting done the plain
// way (every name against every race, each record split again) beside the program's.
//
// Run: build/bench/velmora_bench   (--benchmark_filter=REGEX to pick some)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/data/RaceDataUnit.h"
#include "core/data/Startup.h"
#include "core/data/TextFile.h"
#include "core/views/Views.h"
#include "support/ProgramStart.h"

using namespace velmora;

namespace {

using testing::FixedClock;
using testing::RecordingMessages;

// The data as the start-up on files held in memory gives it (the fakes and start-up shared
// with the tests, headers that need no GoogleTest).
const Database& data(const benchmark::State& state) {
    // Argument 0 of each benchmark picks the data: 0 gives the embedded data alone, and any other
    // value gives the data with the update merged. label names the matching years.
    return *(state.range(0) ? testing::updatedData() : testing::embeddedData());
}
void label(benchmark::State& state) { state.SetLabel(state.range(0) ? "1950-2026" : "1950-2017"); }

// ---------------------------------------------------------------- start-up

void BM_Startup(benchmark::State& state) {
    // With argument 1 the start-up gets the update file's text; with argument 0 it gets an empty
    // string. A missing file also reads empty, so that run is skipped rather than timing a
    // start-up without the update.
    const std::string update = state.range(0) ? testing::updateFile2018to2026() : std::string();
    if (state.range(0) && update.empty()) state.SkipWithError("update file not found");
    for (auto _ : state) {
        // A new file system each iteration, so every start-up begins on the same empty directory
        // and nothing an earlier iteration wrote carries over.
        testing::MemoryFileSystem files;
        StartupResult result = testing::startEmbedded(files, update);
        if (!result.ok) state.SkipWithError("start-up failed");
        benchmark::DoNotOptimize(result.db.get());
    }
    label(state);
}
BENCHMARK(BM_Startup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The race and championship lists as loaded, before anything is derived.
Database loadedLists(bool withUpdate) {
    // Built once, outside the timed loop. With the update, its text is decoded and split into
    // lines before the merge.
    Database db;
    fillEmbeddedTables(db);
    if (withUpdate) mergeUpdateLines(db, splitLines(decodeText(testing::updateFile2018to2026())));
    return db;
}

// The program's analysis: seasons, names, win counts, season table and statistics.
void BM_DeriveLists(benchmark::State& state) {
    const Database loaded = loadedLists(state.range(0) != 0);
    RecordingMessages messages;
    for (auto _ : state) {
        // deriveLists changes the database it is given, so each iteration needs a fresh copy of
        // the loaded lists. The copy is kept out of the timing so only the derivation is measured.
        state.PauseTiming();
        Database db = loaded;
        state.ResumeTiming();
        if (!deriveLists(db, messages, nullptr, nullptr)) state.SkipWithError("data error");
        benchmark::DoNotOptimize(db.DriverWinList.size());
    }
    label(state);
}
BENCHMARK(BM_DeriveLists)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The win counting done literally: every name against every race, and each race
// record split again for every comparison.
struct LiteralCounts {
    // These are sorted but not unique, the same kind of list as the program's win lists, so
    // BM_LiteralCounting can compare the two line for line.
    StringList drivers{StringList::Mode::Sorted}, teams{StringList::Mode::Sorted}, engines{StringList::Mode::Sorted};
};

// Zero-pads to at least four digits so counts sort as text in number order: 7 gives 0007 and 12
// gives 0012, and 0007 sorts first. A value of 10000 or more gives five digits.
std::string fourDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

LiteralCounts literalCounting(const StringList& races) {
    LiteralCounts out;
    StringList work(StringList::Mode::SortedUnique);
    // First pass: every name from the three groups of three fields (5-7, 11-13, 16-18) is
    // collected once. The first field of a group is added even when empty, the other two only when
    // filled.
    for (const std::string& record : races) {
        LineFields f = splitrecord(record);
        work.add(f[5]);
        if (!f[6].empty()) work.add(f[6]);
        if (!f[7].empty()) work.add(f[7]);
        work.add(f[11]);
        if (!f[12].empty()) work.add(f[12]);
        if (!f[13].empty()) work.add(f[13]);
        work.add(f[16]);
        if (!f[17].empty()) work.add(f[17]);
        if (!f[18].empty()) work.add(f[18]);
    }
    for (const std::string& name : work) {
        int c[6] = {0, 0, 0, 0, 0, 0};
        for (const std::string& record : races) {
            LineFields f = splitrecord(record);
            // Each place has a base field and the two after it. c[2*place] counts the name at the
            // base with the next field empty; c[2*place+1] counts it at the base with the next
            // field filled, or in either later field. For place 1 (base 11), a name alone in field
            // 11 adds to c[2], and the same name in field 12 adds to c[3].
            static constexpr int kBase[3] = {5, 11, 16};
            for (int place = 0; place < 3; ++place) {
                int base = kBase[place];
                if (name == f[base]) {
                    if (!f[base + 1].empty())
                        ++c[place * 2 + 1];
                    else
                        ++c[place * 2];
                }
                if (name == f[base + 1])
                    ++c[place * 2 + 1];
                else if (name == f[base + 2])
                    ++c[place * 2 + 1];
            }
        }
        // The empty name, collected from an empty first field, gets no line.
        if (!name.empty()) {
            // The key is the six counts in four digits each, then | and the name. Counts
            // 3,1,0,0,2,0 give 000300010000000000020000|name, so the sorted list orders by the
            // counts as text.
            std::string key;
            for (int value : c) key += fourDigits(value);
            out.drivers.add(key + "|" + name);
        }
    }
    // Counts one field the same plain way: every value of that field, the empty one included, is
    // matched against every record, each split again. A line is the count in four digits, then |
    // and the value, e.g. 0004|name.
    auto countField = [&races](int field, StringList& result) {
        StringList names(StringList::Mode::SortedUnique);
        for (const std::string& record : races) names.add(splitrecord(record)[field]);
        for (const std::string& name : names) {
            int wins = 0;
            for (const std::string& record : races)
                if (splitrecord(record)[field] == name) ++wins;
            result.add(fourDigits(wins) + "|" + name);
        }
    };
    countField(8, out.teams);
    countField(9, out.engines);
    return out;
}

void BM_LiteralCounting(benchmark::State& state) {
    const Database& db = data(state);
    // Counted once before timing and compared line for line with the program's win lists. A
    // difference skips the run, so the two timings stand side by side only when both give the same
    // lists.
    LiteralCounts check = literalCounting(db.RaceList);
    if (check.drivers.lines() != db.DriverWinList.lines() || check.teams.lines() != db.TeamWinList.lines() ||
        check.engines.lines() != db.EngineWinList.lines())
        state.SkipWithError("the literal counts differ from the program's");
    for (auto _ : state) {
        LiteralCounts counts = literalCounting(db.RaceList);
        benchmark::DoNotOptimize(counts.drivers.size());
    }
    label(state);
}
BENCHMARK(BM_LiteralCounting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- pages

void BM_DriverWins(benchmark::State& state) {
    const Database& db = data(state);
    ViewSettings settings;
    for (auto _ : state) {
        // DoNotOptimize on the page's plain text keeps the page from being optimised away. The
        // page benchmarks below follow the same pattern.
        Page page = searchPage(db, SearchCommand::DriverWins, "Michael Schumacher", settings);
        benchmark::DoNotOptimize(page.plain.data());
    }
    label(state);
}
BENCHMARK(BM_DriverWins)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DriverPodiums(benchmark::State& state) {
    const Database& db = data(state);
    ViewSettings settings;
    for (auto _ : state) {
        Page page = searchPage(db, SearchCommand::DriverPodiums, "Lewis Hamilton", settings);
        benchmark::DoNotOptimize(page.plain.data());
    }
    label(state);
}
BENCHMARK(BM_DriverPodiums)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AllRaces(benchmark::State& state) {
    const Database& db = data(state);
    ViewSettings settings;
    for (auto _ : state) {
        Page page = searchPage(db, SearchCommand::AllRaces, "", settings);
        benchmark::DoNotOptimize(page.plain.data());
    }
    label(state);
}
BENCHMARK(BM_AllRaces)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WinTables(benchmark::State& state) {
    const Database& db = data(state);
    for (auto _ : state) {
        WinTables tables = winTables(db);
        benchmark::DoNotOptimize(tables.drivers.data());
    }
    label(state);
}
BENCHMARK(BM_WinTables)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Career(benchmark::State& state) {
    const Database& db = data(state);
    ViewSettings settings;
    for (auto _ : state) {
        Page page = careerPage(db, "Lewis Hamilton", settings);
        benchmark::DoNotOptimize(page.plain.data());
    }
    label(state);
}
BENCHMARK(BM_Career)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Championships(benchmark::State& state) {
    const Database& db = data(state);
    ViewSettings settings;
    for (auto _ : state) {
        ChampionshipTables tables = championshipTables(db, settings);
        benchmark::DoNotOptimize(tables.success.data());
    }
    label(state);
}
BENCHMARK(BM_Championships)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Specials(benchmark::State& state) {
    const Database& db = data(state);
    ViewSettings settings;
    for (auto _ : state) {
        Page page = specialsPage(db, settings);
        benchmark::DoNotOptimize(page.plain.data());
    }
    label(state);
}
BENCHMARK(BM_Specials)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Calendar(benchmark::State& state) {
    const Database& db = data(state);
    // A fixed clock gives the calendar the same current moment in every iteration, so each one
    // builds the same page.
    FixedClock clock{{2025, 12, 8, 12, 0, 0}};
    for (auto _ : state) {
        CalendarPage page = calendarPage(db, clock);
        benchmark::DoNotOptimize(page.coloured.data());
    }
    label(state);
}
BENCHMARK(BM_Calendar)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PrintText(benchmark::State& state) {
    const Database& db = data(state);
    ViewSettings settings;
    // The career page is built once, outside the timing. source.results points at its plain text,
    // so page must live until the loop ends, and only printText is timed.
    Page page = careerPage(db, "Lewis Hamilton", settings);
    OutputSource source;
    source.area = ShownArea::Results;
    source.results = &page.plain;
    for (auto _ : state) {
        std::vector<std::string> text = printText(db, source);
        benchmark::DoNotOptimize(text.data());
    }
    label(state);
}
BENCHMARK(BM_PrintText)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
