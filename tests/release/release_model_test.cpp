// The window model's side of the pages read from the kept F1DB release: the choosing
// windows' forms (rounds following the season), the pages they show (the same as
// velmora-cli's), the commands without a local copy and after one is opened, a race's
// header line on any result page opening its classification, and Print and Copy.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/LocalCopyFile.h"
#include "core/release/LocalCopy.h"
#include "core/release/ReleaseQueries.h"
#include "core/ui/MainModel.h"
#include "core/views/Views.h"
#include "support/Fakes.h"
#include "support/ProgramStart.h"

namespace {

using namespace velmora;
using ui::ChoiceForm;
using ui::Command;
using ui::Control;
namespace support = velmora::testing;

// Answers a choosing window by picking items by their text, one choice at a time, as a
// user does (each pick handed back to the model before the next).
class ChoosingHost : public ui::MainWindowHost {
public:
    std::vector<std::pair<std::string, std::string>> picks; // choice name, item text
    bool accept = true;
    std::vector<ChoiceForm> asked;
    // Each pick is looked for in every choice of that name and set as its selected index. The
    // model's callback runs with the form and that choice's index before the next pick, so a list
    // that depends on an earlier choice is already rebuilt when the later pick searches it. An
    // item that is missing fails the test, and the loop goes on with the next pick. The form is
    // recorded as it stands after all picks, and `accept` is returned, so false answers as Cancel.
    bool askChoices(ChoiceForm& form, const std::function<void(ChoiceForm&, size_t)>& changed) override {
        for (const auto& [name, item] : picks)
            for (size_t i = 0; i < form.choices.size(); ++i) {
                ui::Choice& choice = form.choices[i];
                if (choice.name != name) continue;
                const auto it = std::find(choice.items.begin(), choice.items.end(), item);
                EXPECT_NE(it, choice.items.end()) << name << ": no item " << item;
                // Skipping here stops the end iterator from being turned into a selected index
                // after the failure has been reported.
                if (it == choice.items.end()) continue;
                choice.selected = static_cast<int>(it - choice.items.begin());
                // Calling back at once is what lets picks like {"Season", "2021"} then {"Round",
                // "14. Italian Grand Prix"} work: the round list must already be 2021's when the
                // second pick is searched.
                changed(form, i);
            }
        asked.push_back(form);
        return accept;
    }
};

class ReleaseModelTest : public ::testing::Test {
protected:
    // Starts the program on the embedded results with the update file applied, then opens the
    // 2020–2021 cut of the release. Any failed ASSERT here ends the test before the model is
    // built.
    void SetUp() override {
        result = support::startEmbedded(files, support::readSourceFile("examples/update-2018-2026.txt"));
        ASSERT_TRUE(result.ok);
        settings = result.settings;
        std::string error;
        auto copy =
            release::openReleaseFile(std::string(VELMORA_SOURCE_DIR) + "/tests/data/f1db/f1db-2020-2021.db", &error);
        ASSERT_TRUE(copy) << error;
        // The release's names are replaced by the program's before any page is built. Pages made
        // through `copy()` and pages shown by the model then read the same renamed copy and can be
        // compared line for line.
        release::useProgramNames(*copy, *result.db);
        source = std::make_unique<release::LocalCopySource>(std::move(copy));
        makeModel(source.get());
    }
    // Builds a fresh model over the test's fakes. Passing null models the state with no local
    // copy. Tests call this again after changing `settings`, so the new model starts from the
    // changed options.
    void makeModel(const ReleaseSource* release) {
        ui::MainModelEnvironment env;
        env.messages = &messages;
        env.files = &files;
        env.clock = &clock;
        env.clipboard = &clipboard;
        env.host = &host;
        env.release = release;
        model = std::make_unique<ui::MainModel>(*result.db, settings, result.boxes, env);
    }
    const release::LocalCopy& copy() const { return source->copy(); }
    // A message instead of a page fails the test and gives an empty vector, so the comparison that
    // follows also fails rather than reading a null page.
    std::vector<std::string> pageOf(const PageOrMessage& page) const {
        EXPECT_TRUE(page.page) << page.message;
        return page.page ? releasePageText(*page.page).plain : std::vector<std::string>();
    }
    // The season's results page on show.
    void showSeason(const std::string& year) {
        // The Season search box lists years as text. Selecting a year's index is what puts that
        // season's results page on show.
        const auto& items = model->state().box(SearchBox::Season).items;
        const auto it = std::find(items.begin(), items.end(), year);
        ASSERT_NE(it, items.end());
        model->selectItem(SearchBox::Season, static_cast<int>(it - items.begin()));
    }
    // Both display modes are reduced to plain text, so the coloured view can be compared with
    // `releasePageText`'s plain lines.
    std::vector<std::string> shownLines() const {
        if (model->state().area == ui::ViewArea::ResultsPlain) return model->state().plain;
        std::vector<std::string> lines;
        for (const auto& line : model->state().coloured) lines.push_back(line.text);
        return lines;
    }

    support::MemoryFileSystem files;
    StartupResult result;
    Settings settings;
    support::RecordingMessages messages;
    support::FixedClock clock;
    support::RecordingClipboard clipboard;
    ChoosingHost host;
    std::unique_ptr<release::LocalCopySource> source;
    std::unique_ptr<ui::MainModel> model;
};

TEST_F(ReleaseModelTest, FormsOpenOnTheLatestAndTheRoundsFollowTheSeason) {
    // Seasons are listed newest first, and the round defaults to the last round of the latest
    // season. `value()` gives the round's number, which is 22 for the 22nd item.
    ChoiceForm race = ui::choiceForm(Command::RaceClassification, *source, {});
    ASSERT_EQ(race.choices.size(), 2u);
    EXPECT_EQ(race.choices[0].items, (std::vector<std::string>{"2021", "2020"}));
    EXPECT_EQ(race.choices[1].items.size(), 22u);
    EXPECT_EQ(race.choices[1].items.front(), "1. Bahrain Grand Prix");
    EXPECT_EQ(race.choices[1].value(), 22); // the latest round
    // Round 14 of 2021, then 2020 (17 rounds): round 14 stays; 2021 again, still 14.
    race.choices[1].selected = 13;
    for (const char* season : {"2020", "2021"}) {
        // Index 1 is 2020 and index 0 is 2021, because seasons are listed newest first.
        race.choices[0].selected = season == std::string("2020") ? 1 : 0;
        // Passing index 0 tells the form that the season changed, so the round list is rebuilt for
        // that season. The selected round 14 is kept because 2020's 17 rounds still reach it.
        ui::choiceChanged(race, 0, *source);
        EXPECT_EQ(race.choices[1].items.size(), season == std::string("2020") ? 17u : 22u);
        EXPECT_EQ(race.choices[1].value(), 14) << season;
    }
    // The standings go with a new season to its latest round.
    ChoiceForm standings = ui::choiceForm(Command::SeasonStandings, *source, {});
    ASSERT_EQ(standings.choices.size(), 3u);
    // Round 5 of 2021 is chosen, then 2020. Unlike the race form, the AfterRound choice does not
    // keep round 5; it moves to 2020's last round, 17.
    standings.choices[1].selected = 4;
    standings.choices[0].selected = 1;
    ui::choiceChanged(standings, 0, *source);
    EXPECT_EQ(standings.choices[1].value(), 17);
    EXPECT_EQ(standings.choices[2].items, (std::vector<std::string>{"Drivers", "Constructors"}));
    // The leaderboards: every board, who is ranked, every season or one, how many places.
    ChoiceForm leaders = ui::choiceForm(Command::Leaderboards, *source, {});
    ASSERT_EQ(leaders.choices.size(), 4u);
    EXPECT_EQ(leaders.choices[0].items.size(), leaderboardNames().size());
    EXPECT_EQ(leaders.choices[1].items, (std::vector<std::string>{"Drivers", "Teams", "Engines"}));
    EXPECT_EQ(leaders.choices[2].items, (std::vector<std::string>{"All seasons", "2021", "2020"}));
    EXPECT_EQ(leaders.choices[3].items.front(), "All");
    // A form opens again on what was chosen in it.
    leaders.choices[0].selected = 2;
    leaders.choices[1].selected = 2;
    leaders.choices[2].selected = 2;
    leaders.choices[3].selected = 1;
    // The empty second argument starts from default choices, so only this form's selections fill
    // `last`.
    const ui::ReleaseChoices last = ui::chosen(leaders, {});
    EXPECT_EQ(last.board, Leaderboard::Poles);
    EXPECT_EQ(last.ranked, Ranked::Engines);
    EXPECT_EQ(last.leadersSeason, 2020);
    EXPECT_EQ(last.top, 10);
    // Reopening with `last` must land on the same index in every choice.
    const ChoiceForm again = ui::choiceForm(Command::Leaderboards, *source, last);
    for (size_t i = 0; i < again.choices.size(); ++i)
        EXPECT_EQ(again.choices[i].selected, leaders.choices[i].selected) << again.choices[i].name;
}

TEST_F(ReleaseModelTest, EachCommandShowsThePageVelmoraCliPrints) {
    // Each case is a menu command, the picks the user makes in its form, and the page built
    // straight from the release functions that the model must show. Cases with no picks take the
    // form's defaults.
    struct Case {
        Control control;
        std::vector<std::pair<std::string, std::string>> picks;
        PageOrMessage expected;
    };
    const Case cases[] = {
        {Control::MenuRaceClassification,
         {{"Season", "2021"}, {"Round", "14. Italian Grand Prix"}},
         release::racePage(copy(), 2021, 14)},
        {Control::MenuRaceClassification, {{"Season", "2020"}}, release::racePage(copy(), 2020, 17)},
        {Control::MenuSeasonStandings, {}, release::standingsPage(copy(), 2021, std::nullopt, false)},
        {Control::MenuSeasonStandings,
         {{"Season", "2021"}, {"AfterRound", "10. British Grand Prix"}, {"Table", "Constructors"}},
         release::standingsPage(copy(), 2021, 10, true)},
        {Control::MenuLeaderboards, {}, release::leadersPage(copy(), Leaderboard::Wins, Ranked::Drivers)},
        {Control::MenuLeaderboards,
         {{"Leaderboard", "Pole positions"}, {"Ranked", "Teams"}, {"Season", "2021"}, {"Top", "First 10"}},
         release::leadersPage(copy(), Leaderboard::Poles, Ranked::Constructors, 2021, 10)},
    };
    // The option is set to '0' for the coloured results area and '1' for the plain one, as the
    // area assert below checks.
    for (const bool coloured : {false, true}) {
        settings.options[16] = coloured ? '0' : '1';
        for (const Case& c : cases) {
            // A new model for every case, so no choice made in an earlier case is carried into
            // this form, since a form reopens on what was last chosen.
            makeModel(source.get());
            host.picks = c.picks;
            model->trigger(c.control);
            const std::string name = ui::controlName(c.control);
            EXPECT_EQ(model->state().area, coloured ? ui::ViewArea::ResultsColoured : ui::ViewArea::ResultsPlain)
                << name;
            EXPECT_EQ(shownLines(), pageOf(c.expected)) << name;
            EXPECT_EQ(model->state().title, pageOf(c.expected).front()) << name;
            // No view flag: Preferences leaves the page as it is.
            EXPECT_TRUE(model->setViewFlags().empty()) << name;
            EXPECT_TRUE(model->state().tableLines) << name; // a table is not wrapped
            EXPECT_FALSE(model->flag(ui::ViewFlag::OpeningOnShow)) << name;
        }
    }
    // None of the commands raised a message in either mode.
    EXPECT_TRUE(messages.shown.empty());
    // Cancel shows nothing new.
    host.accept = false;
    const auto before = model->state().plain;
    model->trigger(Control::MenuRaceClassification);
    EXPECT_EQ(model->state().plain, before);
}

TEST_F(ReleaseModelTest, WithoutALocalCopyTheCommandsSaySoUntilOneIsOpened) {
    // Without a release, each of the three commands must show exactly one message, the
    // no-local-copy one, and never open a choosing form.
    makeModel(nullptr);
    EXPECT_FALSE(model->state().releaseAvailable);
    for (Control control : {Control::MenuRaceClassification, Control::MenuSeasonStandings, Control::MenuLeaderboards}) {
        messages.shown.clear();
        model->trigger(control);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.front().text, kNoLocalCopyMessage);
    }
    EXPECT_TRUE(host.asked.empty());
    EXPECT_NE(std::string(ui::releaseHint()).find("Import Results..."), std::string::npos);
    EXPECT_NE(std::string(ui::releaseHint()).find("Check for New Results"), std::string::npos);
    // Opened (an import, Reload): the same model takes the commands.
    const auto version = model->version();
    model->setRelease(source.get());
    EXPECT_TRUE(model->state().releaseAvailable);
    EXPECT_GT(model->version(), version);
    messages.shown.clear();
    model->trigger(Control::MenuLeaderboards);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(shownLines().front(), pageOf(release::leadersPage(copy(), Leaderboard::Wins, Ranked::Drivers)).front());
    // Closed while an import replaces it.
    model->setRelease(nullptr);
    EXPECT_FALSE(model->state().releaseAvailable);
}

TEST_F(ReleaseModelTest, ARaceHeaderLineOpensThatRace) {
    // In each display mode, every line of 2021's season page is tried. A header line must open the
    // release's race and give an empty note. Any other line must give no note and leave the page
    // unchanged. Exactly 22 lines open races.
    for (const bool coloured : {false, true}) {
        settings.options[16] = coloured ? '0' : '1';
        makeModel(source.get());
        // Every race of 2021's results page opens the release's race of the same date.
        showSeason("2021");
        const std::vector<std::string> season = shownLines();
        int opened = 0;
        for (size_t line = 0; line < season.size(); ++line) {
            // The season page is shown again each time, because opening a race replaces it and
            // `line` counts lines of the season page.
            showSeason("2021");
            EXPECT_FALSE(model->state().tableLines); // the blocks' long lines are wrapped
            // The header's number is used as an index into the program's RaceSeasonTable, and that
            // entry's `number` is the round expected from the release.
            const std::optional<int> n = raceOfHeaderLine(season[line]);
            const std::optional<std::string> note = model->openRaceOnLine(line);
            ASSERT_EQ(note.has_value(), n.has_value()) << season[line];
            if (!n) {
                EXPECT_EQ(shownLines(), season); // any other line leaves the page
                continue;
            }
            EXPECT_EQ(*note, "") << season[line];
            const int round = result.db->RaceSeasonTable[static_cast<size_t>(*n)].number;
            EXPECT_EQ(shownLines(), pageOf(release::racePage(copy(), 2021, round))) << season[line];
            // The opened round is kept as the release choice, so the race form would reopen on it.
            EXPECT_EQ(model->releaseChoices().raceRound, round);
            ++opened;
        }
        EXPECT_EQ(opened, 22);
    }
    // The title block of Print and Copy, as velmora-cli's print and copy give it.
    ui::ReleaseChoices last;
    last.raceSeason = 2021;
    last.raceRound = 22;
    model->showReleasePage(Command::RaceClassification, last);
    const std::vector<std::string> page = pageOf(release::racePage(copy(), 2021, 22));
    OutputSource out;
    out.area = ShownArea::Results;
    out.results = &page;
    EXPECT_EQ(model->copyTextOnShow(), copyText(*result.db, out));
    EXPECT_EQ(model->printTextOnShow(), printText(*result.db, out));

    // A race the release does not hold (1988), and the same line without a local copy.
    showSeason("1988");
    const std::vector<std::string> old = shownLines();
    // find_if gives the end when no line is a header, and the ASSERT_LT below catches that.
    const size_t header = static_cast<size_t>(
        std::find_if(old.begin(), old.end(), [](const std::string& l) { return raceOfHeaderLine(l).has_value(); }) -
        old.begin());
    ASSERT_LT(header, old.size());
    const std::optional<std::string> note = model->openRaceOnLine(header);
    ASSERT_TRUE(note);
    EXPECT_NE(note->find("does not hold the race of Sunday April 3rd 1988"), std::string::npos) << *note;
    EXPECT_EQ(shownLines(), old);
    model->setRelease(nullptr);
    // Without a release, the header line gives the no-local-copy message. The line after it still
    // gives nothing, so only header lines answer at all.
    EXPECT_EQ(model->openRaceOnLine(header), std::optional<std::string>(kNoLocalCopyMessage));
    EXPECT_EQ(model->openRaceOnLine(header + 1), std::nullopt); // the first place's line
}

TEST(RaceHeaderLine, OnlyABlocksHeaderNamesARace) {
    // A header must start at the first character with "[#", a number, a space, two numbers joined
    // by a hyphen, and "]". Text after the bracket is allowed. The result is the number after "#".
    // A leading space, a missing bracket or hyphen, a non-digit number, or an empty line gives
    // nothing.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"[#833 2010-13]  Sunday 29 Aug, 2010  Spa, Belgium.", 833},
        {"[#1 1950-1]     Saturday 13 May, 1950", 1},
        {"[#1 1950-1]", 1},
        {"   1st Nino Farina", std::nullopt},
        {"[#833 2010-13", std::nullopt},
        {"[#833 2010]", std::nullopt},
        {"[#x 2010-13]", std::nullopt},
        {" [#833 2010-13]", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, n] : cases) EXPECT_EQ(raceOfHeaderLine(line), n) << line;
}

} // namespace
