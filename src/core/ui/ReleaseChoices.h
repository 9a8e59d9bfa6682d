#pragma once
// The choices of the pages read from the kept F1DB release, as the main window's small
// choosing windows show them: a race (season and round), the standings (season, the
// round they are after, drivers or constructors) and a leaderboard (which figure, who is
// ranked, a season or all, how many places). The window shows each choice as a
// drop-down box and hands every change back, so that the rounds follow the season.

#include <string>
#include <vector>

#include "core/ui/Controls.h"
#include "core/views/ReleasePages.h"

namespace velmora::ui {

// One drop-down choice.
struct Choice {
    std::string name;  // the box's object name ("Season", "Round", ...)
    std::string label; // its caption, with the accelerator's ampersand
    std::vector<std::string> items;
    std::vector<int> values; // what each item stands for
    int selected = 0;
    int value() const { return selected >= 0 && selected < static_cast<int>(values.size()) ? values[selected] : 0; }
};

struct ChoiceForm {
    Command command = Command::None;
    std::string title;
    std::vector<Choice> choices;
};

// What was last chosen (0: the latest season or round, every season, every place).
struct ReleaseChoices {
    int raceSeason = 0, raceRound = 0;
    int standingsSeason = 0, standingsAfter = 0;
    bool constructors = false;
    Leaderboard board = Leaderboard::Wins;
    Ranked ranked = Ranked::Drivers;
    int leadersSeason = 0;
    int top = 0;
};

// Is the command one of the release pages (RaceClassification, SeasonStandings,
// Leaderboards)?
bool isReleaseCommand(Command command);

// The form of a release page's command, opening on the last choices; no choices when the
// release holds no race result.
ChoiceForm choiceForm(Command command, const ReleaseSource& source, const ReleaseChoices& last);
// After the user changed choice `changed`: the choices that depend on it (the rounds of
// the season chosen), keeping the round chosen where the new season has it.
void choiceChanged(ChoiceForm& form, size_t changed, const ReleaseSource& source);
// The choices the form holds, over `last` for the other pages.
ReleaseChoices chosen(const ChoiceForm& form, ReleaseChoices last);
// The page of a release command for the choices.
PageOrMessage choicePage(Command command, const ReleaseChoices& choices, const ReleaseSource& source);

} // namespace velmora::ui
