/*
 * Builds the drop-down forms for the three release pages, keeps a form's round box in step with
 * its season box, and turns a filled form back into remembered choices and then into a page.
 * choiceForm fills a ChoiceForm from the source and the last ReleaseChoices. choiceChanged
 * rebuilds the round box after the season box changes. chosen reads each value back by its
 * position in the form. choicePage passes the stored choices to the source. choiceForm and chosen
 * must agree on the position of every choice, so moving a box in one needs the same change in the
 * other.
 */
#include "core/ui/ReleaseChoices.h"

#include <algorithm>

namespace velmora::ui {

namespace {

// The item of `choice` that stands for `value`, else its last (`orLast`) or first item.
void selectValue(Choice& choice, int value, bool orLast) {
    // Takes the first item whose value matches; e.g. values {0, 2024, 2023} with value 2023 select
    // index 2. When nothing matches, it takes the last item if orLast is set and the list is not
    // empty, else index 0, and value() then yields 0 on an empty list.
    const auto it = std::find(choice.values.begin(), choice.values.end(), value);
    if (it != choice.values.end())
        choice.selected = static_cast<int>(it - choice.values.begin());
    else
        choice.selected = orLast && !choice.values.empty() ? static_cast<int>(choice.values.size()) - 1 : 0;
}

// The seasons, the latest first.
Choice seasonChoice(const ReleaseSource& source, int season, bool everySeason) {
    Choice choice{"Season", "&Season:", {}, {}, 0};
    if (everySeason) {
        choice.items.push_back("All seasons");
        // Value 0 stands for every season, as in ReleaseChoices, and comes before the reversed
        // years so it stays the first item.
        choice.values.push_back(0);
    }
    std::vector<int> seasons = source.resultSeasons();
    std::reverse(seasons.begin(), seasons.end());
    for (int year : seasons) {
        choice.items.push_back(std::to_string(year));
        choice.values.push_back(year);
    }
    selectValue(choice, season, false); // else the first: every season, or the latest
    return choice;
}

// The rounds of a season with a result, choosing `round` (the last when it is 0 or not there).
Choice roundChoice(const ReleaseSource& source, int season, int round, const char* name, const char* label) {
    // Each item reads as the round number, ". " and the grand prix, e.g. round 5 shows as "5. "
    // followed by its name; its value is the bare round number.
    Choice choice{name, label, {}, {}, 0};
    for (const ReleaseRound& r : source.resultRounds(season)) {
        choice.items.push_back(std::to_string(r.round) + ". " + r.grandPrix);
        choice.values.push_back(r.round);
    }
    // orLast makes round 0 (the latest) or a round the season lacks fall to the last round listed.
    selectValue(choice, round, true);
    return choice;
}

// The values are the item indexes 0..n-1, so value() returns the position chosen; `selected` is
// taken as given, and value() gives 0 if it is out of range.
Choice listChoice(const char* name, const char* label, std::vector<std::string> items, int selected) {
    Choice choice{name, label, std::move(items), {}, selected};
    for (size_t i = 0; i < choice.items.size(); ++i) choice.values.push_back(static_cast<int>(i));
    return choice;
}

// Place limits; 0 is shown as "All", the others as "First N".
constexpr int kTops[] = {0, 10, 20, 50, 100};

} // namespace

bool isReleaseCommand(Command command) {
    return command == Command::RaceClassification || command == Command::SeasonStandings ||
           command == Command::Leaderboards;
}

ChoiceForm choiceForm(Command command, const ReleaseSource& source, const ReleaseChoices& last) {
    ChoiceForm form;
    form.command = command;
    switch (command) {
    case Command::RaceClassification: {
        form.title = "Race Classification";
        Choice season = seasonChoice(source, last.raceSeason, false);
        // With no season that has a result, the form keeps its title but has no choices.
        if (season.items.empty()) break;
        // The year is read before `season` is moved into the form, because the moved-from Choice
        // can no longer be relied on.
        const int year = season.value();
        form.choices.push_back(std::move(season));
        form.choices.push_back(roundChoice(source, year, last.raceRound, "Round", "&Round:"));
        break;
    }
    case Command::SeasonStandings: {
        form.title = "Season Standings";
        Choice season = seasonChoice(source, last.standingsSeason, false);
        if (season.items.empty()) break;
        const int year = season.value();
        form.choices.push_back(std::move(season));
        form.choices.push_back(roundChoice(source, year, last.standingsAfter, "AfterRound", "&After round:"));
        // The bool converts to 0 or 1, which are the indexes of "Drivers" and "Constructors".
        form.choices.push_back(listChoice("Table", "S&tandings:", {"Drivers", "Constructors"}, last.constructors));
        break;
    }
    case Command::Leaderboards: {
        form.title = "Leaderboards";
        Choice season = seasonChoice(source, last.leadersSeason, true);
        // Size 1 means only the "All seasons" item, which is added whenever everySeason is set.
        if (season.items.size() <= 1) break; // no season with a result
        std::vector<std::string> boards;
        int board = 0;
        for (const LeaderboardName& name : leaderboardNames()) {
            // The index of the last board in leaderboardNames(); if it is not found this stays 0,
            // and chosen maps the index back through the same list.
            if (name.board == last.board) board = static_cast<int>(boards.size());
            boards.push_back(name.title);
        }
        form.choices.push_back(listChoice("Leaderboard", "&Leaderboard:", boards, board));
        form.choices.push_back(
            listChoice("Ranked", "&Ranked:", {"Drivers", "Teams", "Engines"}, static_cast<int>(last.ranked)));
        // The season is third here, so chosen reads it at index 2; choiceChanged does nothing for
        // leaderboard forms.
        form.choices.push_back(std::move(season));
        Choice top{"Top", "&Places:", {}, {}, 0};
        for (int places : kTops) {
            top.items.push_back(places == 0 ? std::string("All") : "First " + std::to_string(places));
            top.values.push_back(places);
        }
        // A stored limit that is not among kTops falls back to "All".
        selectValue(top, last.top, false);
        form.choices.push_back(std::move(top));
        break;
    }
    default: break;
    }
    return form;
}

void choiceChanged(ChoiceForm& form, size_t changed, const ReleaseSource& source) {
    const bool rounds = form.command == Command::RaceClassification || form.command == Command::SeasonStandings;
    // Only the season box (index 0) of a race or standings form has a dependent box; a form built
    // without choices has fewer than two and is left as it is.
    if (!rounds || changed != 0 || form.choices.size() < 2) return;
    Choice& round = form.choices[1];
    // The old round is read before the box is replaced, so roundChoice can select it again if the
    // new season has it, and otherwise the last round.
    const int kept = round.value();
    // The name and label pointers are copied into the new Choice before the assignment overwrites
    // `round`.
    round = roundChoice(source, form.choices[0].value(), kept, round.name.c_str(), round.label.c_str());
    // The standings follow a new season to its latest round.
    if (form.command == Command::SeasonStandings && !round.values.empty())
        round.selected = static_cast<int>(round.values.size()) - 1;
}

// `last` is a copy; only the fields of the form's own page are overwritten, so the other pages
// keep their earlier choices.
ReleaseChoices chosen(const ChoiceForm& form, ReleaseChoices last) {
    // A missing index yields 0, so a form built without choices stores 0 (latest or every) for its
    // page.
    const auto value = [&form](size_t i) { return i < form.choices.size() ? form.choices[i].value() : 0; };
    switch (form.command) {
    case Command::RaceClassification:
        last.raceSeason = value(0);
        last.raceRound = value(1);
        break;
    case Command::SeasonStandings:
        last.standingsSeason = value(0);
        last.standingsAfter = value(1);
        last.constructors = value(2) == 1;
        break;
    case Command::Leaderboards: {
        const auto& names = leaderboardNames();
        const size_t board = static_cast<size_t>(value(0));
        // An index outside leaderboardNames() leaves the earlier board in place.
        if (board < names.size()) last.board = names[board].board;
        last.ranked = static_cast<Ranked>(std::clamp(value(1), 0, 2));
        last.leadersSeason = value(2);
        last.top = value(3);
        break;
    }
    default: break;
    }
    return last;
}

// An "after round" of 0 is passed as no round at all; commands that are not release pages get a
// default PageOrMessage.
PageOrMessage choicePage(Command command, const ReleaseChoices& choices, const ReleaseSource& source) {
    switch (command) {
    case Command::RaceClassification: return source.race(choices.raceSeason, choices.raceRound);
    case Command::SeasonStandings:
        return source.standings(choices.standingsSeason,
                                choices.standingsAfter > 0 ? std::optional<int>(choices.standingsAfter) : std::nullopt,
                                choices.constructors);
    case Command::Leaderboards:
        return source.leaders(choices.board, choices.ranked, choices.leadersSeason, choices.top);
    default: return {};
    }
}

} // namespace velmora::ui
