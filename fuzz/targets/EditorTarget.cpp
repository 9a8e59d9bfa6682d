// The update editor on a file of the user's: every record shown with the arrows, saves
// and deletes, and the rules a rewrite keeps.

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "core/update/UpdateEditor.h"
#include "support/Fakes.h"
#include "support/ProgramStart.h"

namespace velmora::fuzz {

namespace {

using update::Check;
using update::Command;
using velmora::testing::MemoryFileSystem;
using velmora::testing::RecordingMessages;

constexpr const char* kDir = "/prog/";
// Records shown with the arrows, and records saved or deleted, per section and input.
constexpr size_t kWalked = 300;
constexpr size_t kRewritten = 4;

// The lists and name boxes of the program as it starts on its embedded data.
const Database& startedData() {
    const Database* db = velmora::testing::embeddedData();
    if (!db) fuzzFailure("the embedded data do not start");
    return *db;
}

struct Sections {
    std::vector<std::string> races, drivers, teams;
    friend bool operator==(const Sections&, const Sections&) = default;
};

Sections sectionsOf(const UpdateEditor& editor) {
    return {editor.EditRaceList, editor.EditDriverChampList, editor.EditTeamChampList};
}

// The file as a fresh editor reads it.
Sections reread(MemoryFileSystem& files, const Database& db) {
    RecordingMessages boxes;
    UpdateEditor fresh(db, files, boxes, kDir);
    fresh.getdata();
    return sectionsOf(fresh);
}

std::string path(const char* name) { return std::string(kDir) + name; }

// The positions to rewrite in a section of `count` records: first, second, middle, last.
std::vector<int> rewritten(size_t count) {
    std::vector<int> at;
    for (size_t n : {size_t{1}, size_t{2}, count / 2 + 1, count})
        if (n >= 1 && n <= count && std::find(at.begin(), at.end(), static_cast<int>(n)) == at.end())
            at.push_back(static_cast<int>(n));
    if (at.size() > kRewritten) at.resize(kRewritten);
    return at;
}

// Everything but entry `n` (from 1) of `changed` equals `before`.
bool onlyEntryDiffers(const std::vector<std::string>& before, const std::vector<std::string>& changed, int n) {
    if (before.size() != changed.size()) return false;
    for (size_t i = 0; i < before.size(); ++i)
        if (static_cast<int>(i) + 1 != n && before[i] != changed[i]) return false;
    return true;
}

// As onlyEntryDiffers, where a cursor on the add position (count + 1) appends.
bool changedOnlyAt(const std::vector<std::string>& before, const std::vector<std::string>& after, int cursor) {
    if (cursor == static_cast<int>(before.size()) + 1)
        return after.size() == before.size() + 1 && std::equal(before.begin(), before.end(), after.begin());
    return onlyEntryDiffers(before, after, cursor);
}

std::vector<std::string> without(std::vector<std::string> list, int n) {
    if (n >= 1 && n <= static_cast<int>(list.size())) list.erase(list.begin() + (n - 1));
    return list;
}

// The constructors' section as the file is read again: empty lines at the end of the file
// are not records (a delete of the last record can leave blank lines last).
std::vector<std::string> asReadAgain(std::vector<std::string> teams) {
    while (!teams.empty() && teams.back().empty()) teams.pop_back();
    return teams;
}

// Shows record n of a section with the arrows from where its cursor stands.
void walkTo(UpdateEditor& editor, bool races, int n) {
    int& cursor = races ? editor.RaceCursor : editor.DriverChampCursor;
    const Command up = races ? Command::SpeedButton1 : Command::SpeedButton3;
    const Command down = races ? Command::SpeedButton2 : Command::SpeedButton4;
    for (int guard = 0; cursor != n && guard < 100000; ++guard) editor.press(cursor < n ? up : down);
    require(cursor == n, "the arrows do not reach a record");
}

} // namespace

void editorTarget(std::string_view input) {
    const Database& db = startedData();
    MemoryFileSystem files;
    const std::string update = path(UpdateEditor::kUpdateFileName);
    files.files[update] = std::string(input);
    RecordingMessages boxes; // every question answered Yes or OK
    UpdateEditor editor(db, files, boxes, kDir);
    editor.open();

    require(files.files[path(UpdateEditor::kBackUpFileName)] == input, "the safety copy differs from the file read");
    require(files.files[update] == input, "opening the editor changed update.txt");
    const Sections read = sectionsOf(editor);
    require(reread(files, db) == read, "reading the file twice gives different records");

    // Every record with the arrows, down from the add position and up again.
    const size_t races = read.races.size(), champs = std::max(read.drivers.size(), read.teams.size());
    for (size_t i = 0; i < std::min(races, kWalked); ++i) editor.press(Command::SpeedButton2);
    for (size_t i = 0; i < std::min(champs, kWalked); ++i) editor.press(Command::SpeedButton4);
    for (size_t i = 0; i < std::min(races, kWalked); ++i) editor.press(Command::SpeedButton1);
    for (size_t i = 0; i < std::min(champs, kWalked); ++i) editor.press(Command::SpeedButton3);
    require(files.files[update] == input, "showing records changed update.txt");
    require(sectionsOf(editor) == read, "showing records changed the records");

    // A save that cannot be written leaves the file as it was, byte for byte.
    if (races > 0) {
        walkTo(editor, true, 1);
        const std::string before = files.files[update];
        files.failWrites = true;
        editor.setChecked(Check::CheckBox1, true);
        editor.save();
        files.failWrites = false;
        require(files.files[update] == before, "a failed save changed update.txt");
        require(sectionsOf(editor) == read, "a failed save changed the records");
        editor.setChecked(Check::CheckBox1, false);
    }

    // Saving a record shown changes that record alone.
    for (int n : rewritten(races)) {
        walkTo(editor, true, n);
        const Sections before = sectionsOf(editor);
        const std::string bytes = files.files[update];
        editor.setChecked(Check::CheckBox1, true);
        editor.save();
        editor.setChecked(Check::CheckBox1, false);
        const Sections after = sectionsOf(editor);
        if (files.files[update] == bytes) {
            require(after == before, "a save that wrote nothing changed the records");
            continue;
        }
        require(onlyEntryDiffers(before.races, after.races, n) && after.drivers == before.drivers &&
                    after.teams == before.teams,
                "a race save changed another record");
        require(reread(files, db) == after, "the saved file reads back differently");
    }
    for (int n : rewritten(std::min(read.drivers.size(), read.teams.size()))) {
        walkTo(editor, false, n);
        const int teamCursor = editor.TeamChampCursor;
        const Sections before = sectionsOf(editor);
        const std::string bytes = files.files[update];
        editor.setChecked(Check::CheckBox2, true);
        editor.save();
        editor.setChecked(Check::CheckBox2, false);
        const Sections after = sectionsOf(editor);
        if (files.files[update] == bytes) {
            require(after == before, "a save that wrote nothing changed the records");
            continue;
        }
        require(after.races == before.races && onlyEntryDiffers(before.drivers, after.drivers, n) &&
                    changedOnlyAt(before.teams, after.teams, teamCursor),
                "a championship save changed another record");
        require(reread(files, db) == after, "the saved file reads back differently");
    }

    // A delete that cannot be written leaves the file as it was.
    if (!editor.EditRaceList.empty()) {
        walkTo(editor, true, 1);
        const std::string before = files.files[update];
        const Sections records = sectionsOf(editor);
        files.failingWrites.insert(update);
        editor.setChecked(Check::CheckBox1, true);
        editor.deleteRecords();
        files.failingWrites.clear();
        require(files.files[update] == before, "a failed delete changed update.txt");
        require(sectionsOf(editor) == records, "a failed delete changed the records");
        editor.setChecked(Check::CheckBox1, false);
    }

    // Deleting removes that record alone and keeps a copy of the records before it.
    for (int round = 0; round < 2 && !editor.EditRaceList.empty(); ++round) {
        const int n = round == 0 ? static_cast<int>(editor.EditRaceList.size()) : 1;
        walkTo(editor, true, n);
        const Sections before = sectionsOf(editor);
        editor.setChecked(Check::CheckBox1, true);
        editor.deleteRecords();
        const Sections after = reread(files, db);
        require(after.races == without(before.races, n) && after.drivers == before.drivers &&
                    after.teams == asReadAgain(before.teams),
                "a race delete changed another record");
        require(sectionsOf(editor) == after, "the editor's records differ from the file after a delete");
        const std::string copy = path(UpdateEditor::kBeforeDeleteFileName);
        MemoryFileSystem copyOnly;
        copyOnly.files[update] = files.files[copy];
        require(reread(copyOnly, db) == before, "the copy before the delete differs from the records");
    }
    if (!editor.EditDriverChampList.empty() && !editor.EditTeamChampList.empty()) {
        const int n = 1;
        walkTo(editor, false, n);
        const int teamCursor = editor.TeamChampCursor;
        const Sections before = sectionsOf(editor);
        editor.setChecked(Check::CheckBox2, true);
        editor.deleteRecords();
        const Sections after = reread(files, db);
        require(after.races == before.races && after.drivers == without(before.drivers, n) &&
                    after.teams == asReadAgain(without(before.teams, teamCursor)),
                "a championship delete changed another record");
    }
    for (const auto& box : boxes.shown) require(isUtf8(box.text), "a message is not UTF-8");
}

} // namespace velmora::fuzz
