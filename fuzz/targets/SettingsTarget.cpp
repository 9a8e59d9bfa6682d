// The settings file as start-up reads it, written at every save point and read back.

#include <string>

#include "FuzzTargets.h"
#include "core/settings/IniFile.h"
#include "core/settings/ScreenFit.h"
#include "core/settings/Settings.h"
#include "support/Fakes.h"

namespace velmora::fuzz {

namespace {

using velmora::testing::FixedClock;
using velmora::testing::MemoryFileSystem;

// The program directory in memory; the settings file is placed in it under kSettingsFileName.
constexpr const char* kDir = "/velmora/";
// The screen size given to the start-up reading, here and in readBack.
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

// Compares every stored group of a read-back with what was written. Passing false for withPlace
// leaves out the main window's place, which a maximised exit keeps as it was; that case is checked
// on its own after such an exit.
void requireSame(const Settings& read, const Settings& written, bool withPlace, const std::string& when) {
    require(read.options == written.options, when + ": Options read back differently");
    require(read.allowHyperlink == written.allowHyperlink, when + ": Allow Hyperlink read back differently");
    require(read.printLines == written.printLines, when + ": PRINT Lines read back differently");
    require(read.search == written.search, when + ": a SEARCH index read back differently");
    require(read.colours == written.colours, when + ": a colour read back differently");
    require(read.lb2 == written.lb2 && read.lb3 == written.lb3 && read.lb5 == written.lb5 && read.lb6 == written.lb6,
            when + ": a list width read back differently");
    if (withPlace)
        require(read.form1.left == written.form1.left && read.form1.top == written.form1.top &&
                    read.form1.width == written.form1.width && read.form1.height == written.form1.height,
                when + ": the main window's place read back differently");
}

// The start-up's reading of the settings on a fresh store, as the next run would do it.
Settings readBack(MemoryFileSystem& files, const Settings& location) {
    // A new store over the same files, with only the two location fields copied, so every other
    // value comes from what the file now holds.
    IniFileStore ini(files);
    FixedClock clock;
    Settings again;
    again.programDir = location.programDir;
    again.settingsFile = location.settingsFile;
    readStartupSettings(ini, again, kScreenWidth, kScreenHeight, clock);
    return again;
}

// The sums are taken in long long so left plus width cannot overflow int. An area of zero width or
// height means no known screen, and then only the size is bounded. On area 0,0,1920,1040, a window
// at left 1900 with width 100 ends at 2000 and fails.
void requireInside(const Geometry& g, const Geometry& area, const std::string& what) {
    require(g.width >= 1 && g.height >= 1, what + ": a size below 1");
    if (area.width > 0 && area.height > 0) {
        require(g.width <= area.width && g.height <= area.height, what + ": larger than the screen");
        require(static_cast<long long>(g.left) >= area.left && static_cast<long long>(g.top) >= area.top &&
                    static_cast<long long>(g.left) + g.width <= static_cast<long long>(area.left) + area.width &&
                    static_cast<long long>(g.top) + g.height <= static_cast<long long>(area.top) + area.height,
                what + ": outside the screen");
    } else {
        require(g.width <= kLargestWindowExtent && g.height <= kLargestWindowExtent, what + ": unbounded size");
    }
}

// The main window's stored layout as the window fits it to three kinds of screen.
void checkFitted(const Settings& settings) {
    // A screen at the origin, one to its left at negative x with its top below 0, and an empty
    // area with no screen.
    static const Geometry kAreas[] = {{0, 0, 1920, 1040}, {-1280, 24, 1280, 1000}, {0, 0, 0, 0}};
    for (const Geometry& area : kAreas) {
        Settings fitted = settings;
        fitMainWindowLayout(fitted, area);
        // FORM1 is checked only when its stored size is positive; the list widths and fitToScreen
        // are checked for every area.
        if (settings.form1.width > 0 && settings.form1.height > 0) requireInside(fitted.form1, area, "FORM1");
        // Widths must fit within the screen's width, or within kLargestWindowExtent when there is
        // no screen.
        const int limit = area.width > 0 ? area.width : kLargestWindowExtent;
        for (int w : {fitted.lb2, fitted.lb3, fitted.lb5, fitted.lb6})
            require(w >= 0 && w <= limit, "a list width outside the screen");
        // The sums the window's layout makes.
        require(fitted.lb2 + fitted.lb3 + 200 > 0 && fitted.lb5 + fitted.lb6 + 8 > 0, "a layout sum overflows");
        // The raw stored values, not the fitted ones, must also come out inside.
        const Geometry g =
            fitToScreen(settings.form1.left, settings.form1.top, settings.form1.width, settings.form1.height, area);
        requireInside(g, area, "a window");
    }
}

} // namespace

void settingsTarget(std::string_view input) {
    MemoryFileSystem files;
    const std::string path = std::string(kDir) + kSettingsFileName;
    files.files[path] = std::string(input);
    IniFileStore ini(files);
    FixedClock clock;

    // Decides the settings file and whether to fall back; a file that cannot be read is reported
    // in unreadableSettings.
    const SettingsLocation location = resolveSettingsLocation(kDir, ini, files, clock);
    if (!location.unreadableSettings.empty()) {
        // A file that makes no text (zero bytes that are not UTF-16) is left as it is and
        // the settings go to the fallback folder.
        require(location.usingFallback, "an unreadable settings file was used");
        require(files.files[path] == input, "an unreadable settings file was changed");
        return;
    }
    // The file here can be written, so a fallback would mean the write test failed on it.
    require(!location.usingFallback, "the write test failed on a writable file");
    Settings settings;
    settings.programDir = location.programDir;
    settings.settingsFile = location.settingsFile;
    // The options are read alone first and again by the full reading. Both times they must be
    // exactly kOptionsLength characters, each 0 or 1.
    settings.options = readOptionsOnly(ini, settings.settingsFile);
    require(settings.options.size() == Settings::kOptionsLength &&
                settings.options.find_first_not_of("01") == std::string::npos,
            "the options are not 37 positions of 0 and 1");
    readStartupSettings(ini, settings, kScreenWidth, kScreenHeight, clock);
    require(settings.options.size() == Settings::kOptionsLength &&
                settings.options.find_first_not_of("01") == std::string::npos,
            "the options are not 37 positions of 0 and 1");
    for (auto colour : settings.colours) require(colour <= 0xFFFFFFu, "a colour beyond 24 bits");
    checkFitted(settings);

    // Exit in the normal state: everything read is written back as it was read.
    require(saveOnExit(ini, settings, true), "Exit could not save");
    // Read back as the next run would read it, everything must equal what was read, the main
    // window's place included.
    requireSame(readBack(files, settings), settings, true, "Exit");

    // The user changed things: every value written must read back.
    Settings changed = settings;
    // The new place comes from the layout fitted to a 1920 by 1040 screen, moved by 1 and 2 and
    // sized 900 by 600, so the screen can hold it. A fitted left 0, top 0 gives 1, 2, 900, 600.
    Settings fitted = settings;
    fitMainWindowLayout(fitted, Geometry{0, 0, 1920, 1040});
    changed.form1 = Geometry{fitted.form1.left + 1, fitted.form1.top + 2, 900, 600};
    // Each list width changes in a different way: halved, one more, set to 0, and left as it was.
    changed.lb2 = fitted.lb2 / 2;
    changed.lb3 = fitted.lb3 + 1;
    changed.lb5 = 0;
    changed.lb6 = fitted.lb6;
    changed.allowHyperlink = !settings.allowHyperlink;
    // Always differs from the value read: 10 becomes 11, and any other value becomes 10.
    changed.printLines = settings.printLines == 10 ? 11 : 10;
    // Index 0 gets -1, and the others get i times 7: 7, 14, 21 and so on.
    for (int i = 0; i < kSearchBoxCount; ++i) changed.search[static_cast<size_t>(i)] = i == 0 ? -1 : i * 7;
    // Every third position flipped, unused positions included (they are kept as they are).
    for (size_t i = 0; i < changed.options.size(); i += 3) changed.options[i] = changed.options[i] == '1' ? '0' : '1';
    // Colour i becomes i times 0x010203, so colour 0 is 0 and colour 2 is 0x020406.
    for (int i = 0; i < kColourCount; ++i)
        changed.colours[static_cast<size_t>(i)] = 0x010203u * static_cast<unsigned>(i);

    // Exit with the window maximised keeps the stored place.
    Settings maximised = changed;
    require(saveOnExit(ini, maximised, false), "Exit could not save");
    // Every value but the place must be the changed one, and the place must still be the one first
    // read.
    Settings back = readBack(files, settings);
    requireSame(back, maximised, false, "Exit maximised");
    require(back.form1.left == settings.form1.left && back.form1.top == settings.form1.top &&
                back.form1.width == settings.form1.width && back.form1.height == settings.form1.height,
            "Exit maximised changed the stored place");

    require(saveOnExit(ini, changed, true), "Exit could not save");
    requireSame(readBack(files, settings), changed, true, "Exit after changes");

    // One option is toggled and colour 0 is set to the largest 24-bit value before the preferences
    // save; saveOptions below toggles two more options.
    changed.setOption(Option::PlainText, !changed.option(Option::PlainText));
    changed.colours[0] = 0xFFFFFFu;
    require(savePreferences(ini, changed), "the preferences could not be saved");
    requireSame(readBack(files, settings), changed, true, "closing the preferences");

    changed.setOption(Option::Landscape, !changed.option(Option::Landscape));
    changed.setOption(Option::Courier, !changed.option(Option::Courier));
    require(saveOptions(ini, changed), "the options could not be saved");
    requireSame(readBack(files, settings), changed, true, "closing the print set-up");

    // Every secondary window's place.
    static const char* const kForms[] = {"FORM2", "FORM3", "FORM4", "FORM6", "FORM7", "FORM8", "FORM9", "FORM10"};
    // Forms at even positions (FORM2, FORM4, FORM7, FORM9) are read and written with their size,
    // and the others with their place alone.
    int n = 0;
    for (const char* form : kForms) {
        const bool withSize = n % 2 == 0;
        // The form's place as read, with 8,8,540,320 as the default. Fitted to a 1920 by 1040
        // screen, it must lie inside that screen.
        const Geometry before = readWindowGeometry(ini, changed, form, Geometry{8, 8, 540, 320}, withSize);
        requireInside(fitToScreen(before.left, before.top, before.width, before.height, Geometry{0, 0, 1920, 1040}),
                      Geometry{0, 0, 1920, 1040}, form);
        WindowState state;
        // Each form gets a different place: n = 3 gives 30, 23, 503, 303.
        state.geometry = Geometry{10 * n, 20 + n, 500 + n, 300 + n};
        require(writeWindowGeometry(ini, changed, form, state, withSize), std::string(form) + " could not be saved");
        const Geometry after = readWindowGeometry(ini, changed, form, Geometry{8, 8, 540, 320}, withSize);
        require(after.left == state.geometry.left && after.top == state.geometry.top,
                std::string(form) + ": the place read back differently");
        if (withSize)
            require(after.width == state.geometry.width && after.height == state.geometry.height,
                    std::string(form) + ": the size read back differently");
        ++n;
    }
    // Writing the secondary windows' places must leave the main settings as they were saved.
    requireSame(readBack(files, settings), changed, true, "after the windows' places");
}

} // namespace velmora::fuzz
