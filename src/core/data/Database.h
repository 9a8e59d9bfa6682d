#pragma once
// Everything start-up loads and derives: the race and championship lists, the name
// lists behind the six drop-down boxes, the win counts, the season table, the record
// races and the opening text. Built once per run and then only read.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/StringList.h"
#include "core/text/Routines.h"

namespace velmora {

struct RaceSeasonEntry {
    int season = 0;
    int number = 0; // running number within the season, from 1
};

struct Database {
    // Race records (20 fields) and their comments, parallel, in date order.
    StringList RaceList{StringList::Mode::Unsorted};
    StringList CommentList{StringList::Mode::Unsorted};
    // Championship records, sorted and free of repeats: season order.
    StringList DriverChampList{StringList::Mode::SortedUnique};
    StringList TeamChampList{StringList::Mode::SortedUnique};

    // Derived name lists; entry i is item i of the matching drop-down box.
    StringList DriverList{StringList::Mode::SortedUnique}; // display form "|" stored form
    StringList TeamList{StringList::Mode::SortedUnique};
    StringList EngineList{StringList::Mode::SortedUnique};
    StringList CircuitList{StringList::Mode::SortedUnique};
    StringList VenueList{StringList::Mode::SortedUnique};
    StringList SeasonList{StringList::Mode::SortedUnique};

    // Win counts: "key|stored name" with six counts in the key, "count|team", "count|engine";
    // every count of a run has the same number of digits (winCountDigits).
    StringList DriverWinList{StringList::Mode::Sorted};
    StringList TeamWinList{StringList::Mode::Sorted};
    StringList EngineWinList{StringList::Mode::Sorted};

    // Entry n (1 to RaceCount) is race n; entry 0 is unused.
    std::vector<RaceSeasonEntry> RaceSeasonTable;

    int FirstSeason = 0;
    int LastSeason = 0;
    int RaceCount = 0;

    // Record races (race numbers, 0 when none qualifies).
    int LongestRace = 0, ShortestRace = 0, FastestRace = 0, SlowestRace = 0;
    int YoungestWinnerRace = 0, OldestWinnerRace = 0;

    bool updateMerged = false;  // the update file was found and merged
    bool updateIgnored = false; // there is an update file, left unread for this run at the user's choice
    // The races carried inside the program (the update file's races follow them) and
    // the last season among them; 0 until start-up has filled the lists.
    int embeddedRaceCount = 0;
    int embeddedLastSeason = 0;

    // The opening screen (Memo1), line by line.
    std::vector<std::string> openingText;
    // Captions of the First and Last season buttons.
    std::string firstButtonCaption, lastButtonCaption;

    // Race n split into its fields (n from 1 to RaceCount), kept so that views need not
    // split a record again.
    const SharedFields& race(int n) const { return raceFields_[static_cast<size_t>(n - 1)]; }
    const std::string& comment(int n) const { return CommentList[static_cast<size_t>(n - 1)]; }
    void splitRaces();

    // Stored form of DriverList entry i, and its display form.
    std::string driverStored(size_t i) const;
    std::string driverDisplay(size_t i) const;

private:
    // The field texts of the split races, each text held once; shared by copies.
    std::shared_ptr<SharedFields::Pool> fieldPool_;
    std::vector<SharedFields> raceFields_;
};

// Win-list count keys. Every count is written with leading zeros to one width for the
// whole run: four digits, or as many as the race count has when that is more, so that
// sorting the keys as text sorts them by their counts whatever the counts reach.
int winCountDigits(int raceCount);
std::string winCountKey(int count, int digits);
// The six counts of a DriverWinList entry (sole and shared wins, seconds, thirds),
// read back at the width its key was written with; 0 for what does not read.
std::array<int, 6> driverWinCounts(std::string_view entry);
// The count of a TeamWinList or EngineWinList entry.
int winCount(std::string_view entry);

// The display form of a stored driver name: the text after its last blank, a blank,
// and the text before that blank. A name without a blank is shown as it stands.
std::string displayForm(const std::string& stored);
// The stored form of a display-form name (the inverse of displayForm for names with a
// blank: the first word moves to the end).
std::string storedForm(const std::string& display);

} // namespace velmora
