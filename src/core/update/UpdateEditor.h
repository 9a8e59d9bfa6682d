#pragma once
// The update editor: the records of "update.txt" held in its three sections, the
// cursors and modes of the window (TForm10), what every input shows, and the save,
// delete and navigation that the window's buttons start. The Qt window binds its
// controls to this model through the typed controls of UpdateInputs.h, shows the
// model's state after every call it makes, and forwards each change the user makes.
//
// The file is read and written by data/UpdateFile; the checks and the records live in
// update/UpdateChecks; showing a record in the inputs is UpdateEditorRecords.cpp. Every rewrite goes through
// FileSystem::writeFileAtomic, so a failed or interrupted write leaves the previous file whole; the model then keeps
// its lists and inputs as they were, so the user can simply save again.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/UpdateFile.h"
#include "core/platform/Platform.h"
#include "core/update/UpdateChecks.h"
#include "core/update/UpdateInputs.h"

namespace velmora {

struct Database;
struct Settings;

// The comment memo's look, from the OptionsString and the Results colour.
struct CommentMemoStyle {
    std::string family; // "Arial" or "Courier New"
    int pointSize = 10;
    std::uint32_t background; // 0x00BBGGRR
    std::uint32_t text;
};
CommentMemoStyle commentMemoStyle(const Settings& settings);

namespace update_text {
inline constexpr const char* kCancelQuestion =
    "Changes have been made and not saved.\n\nClose Update Form anyway and loose changes?";
inline constexpr const char* kMoveQuestion =
    "Changes have been made and not saved.\n\nMove to another record anyway and lose the changes?";
// Ends the status line after a save: the pages are made from the file at start-up.
inline constexpr const char* kSavedShowsAfterRestart = "; the pages show it after Velmora is started again";
} // namespace update_text

class UpdateEditor {
public:
    static constexpr const char* kUpdateFileName = UpdateFile::kName;
    static constexpr const char* kBackUpFileName = "UpdateBackUp.txt";
    static constexpr const char* kBeforeDeleteFileName = "UpdateBeforeDelete.txt";
    static constexpr int kNoLimit = std::numeric_limits<int>::max();

    // `db` supplies the name lists and the season range built at start-up; it must
    // outlive the editor. `programDir` ends with its separator.
    UpdateEditor(const Database& db, FileSystem& files, MessageBoxes& boxes, std::string programDir);

    // ---------------------------------------------------------------- the file
    std::vector<std::string> EditRaceList;
    std::vector<std::string> EditDriverChampList;
    std::vector<std::string> EditTeamChampList;
    // From 1; count + 1 is the add position.
    int RaceCursor = 1;
    int DriverChampCursor = 1;
    int TeamChampCursor = 1;
    // Any input changed since opening or the last move, save or delete; Save is enabled
    // exactly while it is set.
    bool FormChanged = false;
    // The records composed by the last save (empty when their section was not saved).
    std::string composedRace, composedDriverChamp, composedTeamChamp;

    // The full path of the file the editor works on, found without regard to case as
    // start-up finds it.
    std::string updateFilePath() const { return findFileIgnoringCase(files_, programDir_, kUpdateFileName); }

    // Showing the window: year range, backup copy, getdata, every section on its add
    // position with empty inputs.
    void open();
    // Reads "update.txt" into the three section lists.
    void getdata();
    // Fill the inputs from the record at the cursor(s).
    void loadRace();
    void loadChampionship();
    // Refills the drop-down lists and clears the inputs of both sections.
    void dolists();
    // The arrows: +1 for the up arrow, -1 for the down arrow, 0 to show the cursor's
    // record again (SpeedButton1Click, SpeedButton3Click). A section with unsaved
    // changes asks first; false when the user chose to stay.
    bool moveRace(int step);
    bool moveChampionship(int step);
    // Goes to a race by its number in the file or by its date (dd/mm/yyyy, leading zeros
    // optional); false, after a message, when there is no such race.
    bool goToRace(std::string_view where);
    // Save (Button2Click). Before "update.txt" is written (by a save or a delete), the
    // editor checks that the file is still the one it read; when another editor or program
    // has changed it meanwhile, nothing is written: the user is told and offered to reload
    // the file, the inputs staying as they are.
    void save();
    // Reads "update.txt" again as it now is, keeping every input, tick and change mark: a
    // record being edited is found again by its text (when it is gone, the inputs stand on
    // the add position, so a save adds them rather than replacing another record).
    void reload();
    // Places the composed records in their lists and rewrites "update.txt"; false (after
    // a message) when the file could not be written, nothing having changed.
    bool reconstructupdatefile();
    // Delete (Button4Click).
    void deleteRecords();
    // Cancel (Button1Click, Escape): true when the window may close.
    bool cancel();

    // What the last save did ("Race 5 of 2026 saved; the pages show it after Velmora is
    // started again"), shown in the window without a box;
    // empty after any other step.
    const std::string& status() const { return status_; }

    // ---------------------------------------------------------------- the controls
    const std::string& text(update::Combo c) const { return in_[c]; }
    const std::string& text(update::Edit e) const { return in_[e]; }
    const std::string& memo() const { return in_.memo; }
    const std::string& caption(update::Caption c) const { return c == update::Caption::Label1 ? label1_ : label40_; }
    int value(update::Spin s) const { return in_[s]; }
    double points(update::Points p) const { return in_[p]; }
    int minimum(update::Spin s) const { return ranges_[static_cast<size_t>(s)].min; } // -kNoLimit when unlimited
    int maximum(update::Spin s) const { return ranges_[static_cast<size_t>(s)].max; } // kNoLimit when unlimited
    bool checked(update::Check c) const { return c == update::Check::CheckBox1 ? checkBox1_ : checkBox2_; }
    // Save and Delete change; every other command is always enabled.
    bool enabled(update::Command c) const;
    // The drop-down items of a box.
    const std::vector<std::string>& items(update::Combo c) const;

    // The user typed or picked a value. Edit2 is the hidden speed box and marks no change.
    // On a new race, a venue named in full (typed whole or chosen) fills the circuit and
    // distance of the latest race there, and a place's driver named in full the team and
    // engine of his latest race of the season, where empty. Values so filled follow the
    // venue or driver as it changes; values the user typed are never replaced.
    void setText(update::Combo c, std::string value);
    void setText(update::Edit e, std::string value);
    void setMemo(std::string value);
    // A paste or a drop into the comment box, putting `inserted` characters in the place
    // of `replaced` ones: true when the comment stays within the longest a comment may
    // be. Otherwise the user is told and the text is to be left out: the checks would
    // refuse the comment when saved, and a box holding a text that long is slow at every
    // key. (Typing goes on a key at a time; the checks refuse a comment typed too long.)
    bool acceptCommentInsertion(size_t inserted, size_t replaced);
    void setValue(update::Spin s, int value); // kept within the box's range
    void setPoints(update::Points p, double value);
    void setChecked(update::Check c, bool on); // ticking a section is no change
    // Presses a button; true when the window is to close.
    bool press(update::Command c);

    // Whether the file could be read when the window opened; when it could not, saves
    // and deletes are refused so that the unreadable file is never replaced.
    bool fileReadable() const { return !readFailed_; }

private:
    struct Range {
        int min = -kNoLimit;
        int max = kNoLimit;
    };

    // Internal setter: no change is marked; false when the value had to be brought into range.
    bool setSpin(update::Spin s, int value);
    void clearRaceInputs();
    void fillFromVenue();
    void fillFromDriver(size_t place);
    // Does the text (blanks at either end aside) name an entry of the list, whatever its capitals?
    static bool namesEntry(const std::vector<std::string>& items, const std::string& text);
    void clearChampionshipInputs();
    void fillLists();
    // The season the year box starts on: the last race's in the file, or the one after the
    // program's own data when the file holds no race.
    int startingSeason() const;

    void loadDriverChampionship();
    void loadTeamChampionship();
    // Keeps a cursor within 1 .. count + 1 and shows where it stands: past the last record
    // a new one with empty inputs ("Adding"), else the record ("Editting").
    void placeRace();
    void placeChampionship();
    bool askToDiscard(bool changed);
    // `fileLine` gives the record's line of the file, worked out only when there is
    // something to report.
    void reportUnreadable(const std::function<int()>& fileLine, const std::vector<std::string>& problems);

    bool writeUpdateFile(const UpdateFile& file);
    // Whether "update.txt" differs from the file the editor last read or wrote.
    bool changedSinceRead() const;
    // True when the file may be written; otherwise (changed meanwhile) asks whether to
    // reload it, does so on Yes, and returns false. `action` is "Saving" or "Deleting".
    bool confirmUnchanged(const char* action);
    void noteFileAsRead(const std::string* bytes);
    // Whether an existing safety copy is to be kept rather than replaced when the editor
    // opens: one made since the file was last written belongs to an editor that may still
    // be open, and holds the file as that editor found it.
    bool keepBackUp(const std::string& backUp, const std::string& path, const std::string& bytes) const;
    UpdateFile fileWith(std::vector<std::string> races, std::vector<std::string> drivers,
                        std::vector<std::string> teams) const;
    bool refuseUnreadable();
    void showAddStates();
    std::string savedStatus(bool race, bool championship) const;

    const Database& db_;
    FileSystem& files_;
    MessageBoxes& boxes_;
    std::string programDir_;

    update::Inputs in_;
    std::vector<Range> ranges_ = std::vector<Range>(17);
    std::string label1_, label40_;
    bool checkBox1_ = false, checkBox2_ = false;
    bool deleteEnabled_ = false;
    bool raceChanged_ = false, championshipChanged_ = false;
    // Which inputs hold what the quick-fill put there (and the user has not typed over).
    struct QuickFill {
        bool circuit = false, distance = false;
        std::array<bool, kPlaceCount> team{}, engine{};
    };
    QuickFill quickFill_;
    std::string status_;

    std::vector<std::string> driverItems_, venueItems_, circuitItems_, teamItems_, engineItems_;

    // How the file was found: a byte-order mark to keep, which separators it had (for the
    // line numbers of records), whether it could be read at all.
    UpdateFile read_;
    bool readFailed_ = false;
    // The file as last read or written: whether there was one, its size and time, and a
    // hash of its bytes.
    bool readExisted_ = false;
    std::optional<FileStamp> readStamp_;
    std::uint64_t readHash_ = 0;

    // The distance, race time and speed of the race record on show as loaded: while the
    // first three are as they were, a save writes the speed as it stood in the file
    // (a time worked out from it and rounded to the thousandth of a second would give
    // back a speed that differs in its last digit).
    struct LoadedTime {
        bool active = false;
        std::string distance, seconds, speed;
        int hours = 0, minutes = 0;
    };
    LoadedTime loadedTime_;
    std::string speedToWrite() const;
};

} // namespace velmora
