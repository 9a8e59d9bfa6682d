#pragma once
// What the update editor checks before a save and how it writes a record: the readers
// of the numbers typed into its boxes, the two forms of a driver's name, the race and
// championship checks with their message lines, the composing of the three kinds of
// record, and the names that are not yet in the start-up's lists.

#include <string>
#include <string_view>
#include <vector>

#include "core/update/UpdateInputs.h"
#include "core/update/UpdateRecords.h"

namespace velmora::update {

// A number typed by the user: decimal digits with a full stop, an optional sign and
// exponent, blanks allowed around it; the same whatever the regional settings.
bool readNumber(std::string_view text, double& value);
// A whole number (optional sign, digits), blanks allowed around it.
bool readInteger(std::string_view text, int& value);
// A number as the program writes it: the shortest decimal text that reads back as the
// same value, without padding or exponent ("395.5", "408", "4.275").
std::string plainNumber(double value);
// Three decimals, without padding ("104.095", "9.000").
std::string threeDecimals(double value);
// The text without blanks (or tabs) at either end.
std::string trimmed(std::string_view text);
// The comment memo's text as one record field: its lines joined by single blanks,
// empty lines left out, so that a comment typed over several lines stays on one line.
std::string commentField(std::string_view memoText);
// Driver names: the display form of a stored name (an empty name shows as one blank)
// and the stored form of a name typed or picked in display form.
std::string displayName(const std::string& stored);
std::string storedName(const std::string& display);

// An input whose text is empty or one blank counts as empty.
bool isBlank(const std::string& text);

// The editor's form as the records it saves: names trimmed and in stored form, the
// comment on one line, the race with its time for the checks.
RaceEntry raceEntry(const Inputs& in);
ChampionshipEntry driverChampionship(const Inputs& in);
ChampionshipEntry teamChampionship(const Inputs& in);

// The failed checks of each section, one message line each, in message order.
std::vector<std::string> raceFailures(const Inputs& in);
std::vector<std::string> championshipFailures(const Inputs& in);
// The message for a section's failed checks ("Race Data", "Championship Data").
std::string failuresMessage(const std::string& section, const std::vector<std::string>& lines);

// The race's speed worked out from Distance Miles and the race time (checks passed).
std::string raceSpeed(const Inputs& in);
// The records as they are written to the file (checks passed); the race's speed is the
// text of the hidden speed box Edit2.
std::string composeRaceLine(const Inputs& in);
std::string composeDriverChampLine(const Inputs& in);
std::string composeTeamChampLine(const Inputs& in);

// The names the lists of the drop-down boxes offer.
struct NameLists {
    std::vector<std::string> drivers; // display form
    std::vector<std::string> teams;
    std::vector<std::string> engines;
};

// A driver, team or engine typed into a box that no list holds.
struct NewName {
    Combo box;
    std::string caption; // the input, as the message names it
    std::string name;
    std::vector<std::string> closest; // the nearest names of its list, nearest first
};

// Brings the driver, team and engine names of the saved sections to the spelling of
// their list where they differ from an entry only in case (and, everywhere, drops blanks
// at either end), then lists the names still unknown.
std::vector<NewName> settleNames(Inputs& in, bool race, bool championship, const NameLists& lists);
// The question asked once before names unknown so far are saved.
std::string newNamesQuestion(const std::vector<NewName>& names);
// Up to `count` names of `list` nearest to `name` (ignoring case and the order of its
// words), and only those near enough to be a likely misspelling.
std::vector<std::string> closestNames(const std::string& name, const std::vector<std::string>& list, size_t count = 3);

} // namespace velmora::update
