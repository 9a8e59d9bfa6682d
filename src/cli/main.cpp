// velmora-cli: prints every page of the program, as the main window would show it.
//
// The pages are produced by the same window model as the desktop program: the
// selection given on the command line is put into its drop-down box, and the page's
// command is run as if started by its panel button.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli/EntryLookup.h"
#include "cli/ImportCommand.h"
#include "cli/ReleaseCommands.h"
#include "cli/TerminalText.h"
#include "core/Version.h"
#include "core/data/Startup.h"
#include "core/platform/PlatformWindows.h"
#include "core/settings/IniFile.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/Settings.h"
#include "core/ui/Controls.h"
#include "core/ui/MainModel.h"
#include "core/views/Views.h"
#ifdef VELMORA_HAVE_RELEASE_PAGES
#include "core/release/ReleaseQueries.h"
#endif

namespace {

using velmora::ui::Control;

// ---------------------------------------------------------------- output
// The standard output and the error stream as cli/TerminalText.h writes them.

using velmora::cli::ErrorText;
using velmora::cli::finish;
using velmora::cli::writeRaw;
using velmora::cli::writeText;

// Start-up and the window model report through this. Each message goes to the error stream,
// escaped there on a terminal. A Yes/No question gets No and any other button set gets Ok, so a
// run never waits for input.
class ConsoleMessages : public velmora::MessageBoxes {
public:
    velmora::Button show(velmora::MessageKind, const std::string& text, velmora::Buttons buttons) override {
        ErrorText() << text << "\n";
        return buttons == velmora::Buttons::YesNo ? velmora::Button::No : velmora::Button::Ok;
    }
};

using velmora::SearchBox;

// A page of velmora-cli: a command of the command table that has a page name.
using PageEntry = velmora::ui::CommandDef;

// The pages of who won most at a circuit, a venue or in a season.
bool isWinnersPage(velmora::ui::Command command) {
    using velmora::ui::Command;
    // Two later steps use this test: these pages refuse to run without a selection, and their
    // tables are printed plain.
    return command == Command::CircuitWinners || command == Command::VenueWinners || command == Command::SeasonWinners;
}

// This is a linear search of the command table that skips commands without a page name. The
// comparison is exact and case-sensitive. It returns null when nothing fits, which run reports as
// an unknown page.
const PageEntry* findPage(const std::string& name) {
    for (const auto& page : velmora::ui::kCommandDefs)
        if (page.cliPage && name == page.cliPage) return &page;
    return nullptr;
}

// Both arrays are indexed by velmora::index of a search box, so their order must follow that
// index. They supply the nouns and list names used in usage and error messages.
constexpr const char* kBoxNouns[velmora::kSearchBoxCount] = {"driver", "team", "engine", "circuit", "venue", "season"};
constexpr const char* kListNames[velmora::kSearchBoxCount] = {"drivers",  "teams",  "engines",
                                                              "circuits", "venues", "seasons"};

void usage(std::ostream& out) {
    out << "Usage: velmora-cli [options] PAGE [SELECTION]\n"
           "       velmora-cli [options] print PAGE [SELECTION]\n"
           "       velmora-cli [options] copy PAGE [SELECTION]\n"
           "       velmora-cli [options] list drivers|teams|engines|circuits|venues|seasons\n"
           "       velmora-cli [options] import FILE [--dry-run]\n"
           "       velmora-cli [options] race YEAR ROUND\n"
           "       velmora-cli [options] standings YEAR [--after ROUND] [--constructors]\n"
           "       velmora-cli [options] leaders WHAT [--season YEAR] [--constructors|--engines] [--top N]\n"
           "       velmora-cli [options] update-online [--url URL] [--dry-run]\n"
           "\n"
           "Prints a page of Velmora, the Formula 1 World Championship results program, as\n"
           "its main window shows it. SELECTION names an entry of the page's drop-down box:\n"
           "as the box lists it (drivers surname first: \"Senna Ayrton\"), in any case, drivers\n"
           "also forenames first (\"Ayrton Senna\"), or by part of the name (\"senna\"); a\n"
           "season is named in full. A whole name always wins over parts of longer names; a\n"
           "part that fits several entries lists them. Without SELECTION, the box's saved\n"
           "selection is used.\n"
           "\n"
           "Pages:\n";
    // Each page row holds the page name, its box noun in brackets, and an example starting at
    // column 30. A name of 17 characters is padded to 30; one of 35 gets a single blank, making
    // 36.
    for (const auto& page : velmora::ui::kCommandDefs) {
        if (!page.cliPage) continue;
        std::string line = std::string("  ") + page.cliPage;
        if (page.box) line += std::string(" [") + kBoxNouns[velmora::index(*page.box)] + "]";
        line.resize(std::max<size_t>(line.size() + 1, 30), ' ');
        line += "e.g. velmora-cli ";
        line += page.cliPage;
        // An empty example adds nothing after the page name.
        if (*page.cliExample) line += std::string(" ") + page.cliExample;
        out << line << "\n";
    }
    out << "\n"
           "  print PAGE ...              the page as it would be printed (title block and closing notice)\n"
           "  copy PAGE ...               the page as it would be copied to the clipboard\n"
           "  list NAME                   the entries of a drop-down box, one per line\n"
           "  import FILE [--dry-run]     adds the newer races and championships of an F1DB release\n"
           "                              (f1db-sqlite.zip or f1db.db) or of another update file to\n"
           "                              update.txt, after showing them; --dry-run only shows them\n"
           "  update-online [--url URL]   downloads F1DB's latest release (or URL; the setting\n"
           "                              [IMPORT] Source= of Velmora.INI) and imports it\n"
           "\n"
           "From the F1DB release kept by the last import (f1db.db in the program directory):\n"
           "  race YEAR ROUND             a race's full classification, pole position, fastest lap,\n"
           "                              and the sprint's classification on a sprint weekend\n"
           "  standings YEAR              the drivers' standings after the latest round (--after ROUND:\n"
           "                              after that round; --constructors: the constructors')\n"
           "  leaders WHAT                every driver ranked by WHAT: wins, podiums, poles, fastest-laps,\n"
           "                              starts, points, win-rate or win-streak (--season YEAR: in one\n"
           "                              season; --constructors, --engines: teams, engines; --top N)\n"
           "  --format csv|json           these tables as CSV or JSON instead of the page\n"
           "\n"
           "Options:\n"
           "  --dir DIR                   the program directory (settings, update.txt; default: the\n"
           "                              current directory; for the installed program started in\n"
           "                              a folder without Velmora.INI or update.txt, the user's\n"
           "                              own folder, ~/.local/share/Velmora)\n"
           "  --options STRING            the display options for this run: up to 37 characters '0' or\n"
           "                              '1' (missing positions are '1'); nothing is saved\n"
           "  --colour                    the coloured rendition, in 24-bit terminal colours\n"
           "  --version                   the program's version\n"
           "  --help                      this text\n"
           "\n"
           "Exit status:\n"
           "  0  the page, list or text was printed (a season without a calendar prints only\n"
           "     the program's message, on the error stream)\n"
           "  1  the command line cannot be carried out: an unknown page, list or option, a\n"
           "     wrong value, or a SELECTION that fits no entry or several\n"
           "  2  the race data could not be loaded (the message says why)\n";
}

// This builds an SGR sequence: 48 sets the background, 38 the foreground, then ;2; and three
// values. The lowest byte is written in the red place, the next in green, the third in blue, so
// 0x0000FF gives 255;0;0. The longest result, for 48 and 255;255;255, is 19 characters, within the
// buffer.
std::string escape(std::uint32_t colour, bool background) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "\x1b[%d;2;%u;%u;%um", background ? 48 : 38,
                  static_cast<unsigned>(colour & 0xFFu), static_cast<unsigned>((colour >> 8) & 0xFFu),
                  static_cast<unsigned>((colour >> 16) & 0xFFu));
    return buffer;
}

// The line's text may come from user files, so it goes through writeText. The line end is the
// program's own and is written raw.
void printLine(std::string_view line) {
    writeText(line);
    writeRaw("\n");
}

void printLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) printLine(line);
}

// The colour sequences are written raw so they are not escaped on a terminal. The closing reset
// keeps the colour from spilling into the next line or the shell prompt.
void printColouredLine(std::uint32_t background, std::uint32_t colour, std::string_view text) {
    writeRaw(escape(background, true) + escape(colour, false));
    writeText(text);
    writeRaw("\x1b[0m\n");
}

void printColoured(const std::vector<velmora::ColouredLine>& lines, std::uint32_t background) {
    for (const auto& line : lines) printColouredLine(background, line.colour, line.text);
}

// Without --colour the lines are printed plain. With it, every line takes the list box's own text
// and background colours.
void printList(const std::vector<std::string>& lines, const velmora::ui::ListColours& colours, bool colour) {
    if (!colour) return printLines(lines);
    for (const auto& line : lines) printColouredLine(colours.background, colours.text, line);
}

// A table of the window's table view and the list box that shows it.
struct ShownTable {
    // This holds a reference: a ShownTable must not outlive the vectors it names. Here each one
    // lives only in the argument list of one printTables call.
    const std::vector<std::string>& lines;
    velmora::ui::TableList list;
};

// The tables the window shows side by side, one after the other with a blank line between.
void printTables(std::initializer_list<ShownTable> tables, const velmora::ui::MainState& state, bool colour) {
    // A blank line goes between tables, never before the first or after the last.
    bool first = true;
    for (const ShownTable& table : tables) {
        if (!first) writeRaw("\n");
        first = false;
        printList(table.lines, state.lists[velmora::ui::index(table.list)], colour);
    }
}

} // namespace

// This parses the command line and refuses option and page combinations that do not fit. It then
// picks the program folder and runs start-up. Finally it prints one of four things: a release
// page, a box list, the print or copy text, or the model's page. The returned status passes
// through finish in main.
int run(int argc, char** argv) {
#ifdef _WIN32
    // Names with accents, both ways: UTF-8 arguments and UTF-8 console output.
    velmora::windows::useUtf8Console();
    // On Windows the words come from the system's command line rather than argv, which is why argc
    // and argv go unused.
    std::vector<std::string> arguments = velmora::windows::commandLineArguments();
    (void)argc;
    (void)argv;
#else
    std::vector<std::string> arguments(argv + 1, argv + argc);
#endif
    std::string dir;
    std::optional<std::string> options;
    bool colour = false;
    bool dryRun = false;
    std::string url;
    velmora::cli::ReleaseArguments release;
    std::vector<std::string> args;
    // Options may stand anywhere among the words, and every other word is kept in args in order.
    // --help and --version end the run as soon as they are met, so a bad option before them still
    // fails first.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--help" || a == "-h") {
            std::ostringstream text;
            usage(text);
            writeRaw(text.str());
            return 0;
        } else if (a == "--version") {
            writeRaw(std::string("velmora-cli ") + VELMORA_VERSION_TEXT + "\n");
            return 0;
        } else if (a == "--colour" || a == "--color") {
            colour = true;
        } else if (a == "--dry-run") {
            dryRun = true;
        } else if (a == "--constructors" || a == "--engines") {
            (a == "--constructors" ? release.constructors : release.engines) = true;
            // firstGiven keeps only the first release option met, for the "goes with" message.
            if (release.firstGiven.empty()) release.firstGiven = a;
        } else if (a == "--after" || a == "--season" || a == "--top" || a == "--format") {
            if (i + 1 >= arguments.size()) {
                ErrorText() << "velmora-cli: " << a << " needs a value\n";
                return 1;
            }
            // The next word is taken as the value even when it starts with "--".
            const std::string value = arguments[++i];
            if (release.firstGiven.empty()) release.firstGiven = a;
            if (a == "--format") {
                release.format = value;
                continue;
            }
            // At most six digits are allowed, so std::stoi cannot overflow. "2024" and "0" pass;
            // "-1", "+3" and "1e3" are refused.
            if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos) {
                ErrorText() << "velmora-cli: " << a << " takes a number, not \"" << value << "\"\n";
                return 1;
            }
            (a == "--after" ? release.after : a == "--season" ? release.season : release.top) = std::stoi(value);
        } else if (a == "--dir" || a == "--options" || a == "--url") {
            if (i + 1 >= arguments.size()) {
                ErrorText() << "velmora-cli: " << a << " needs a value\n";
                return 1;
            }
            std::string value = arguments[++i];
            if (a == "--dir")
                dir = value;
            else if (a == "--url")
                url = value;
            else
                options = value;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            // Only words longer than two characters starting with "--" count as options. A lone
            // "--" or a word like "-x" becomes an ordinary word in args.
            ErrorText() << "velmora-cli: unknown option \"" << a << "\"; try velmora-cli --help\n";
            return 1;
        } else {
            args.push_back(a);
        }
    }
    // When --options is given more than once, only the last value is checked and used.
    if (options) {
        if (options->size() > velmora::Settings::kOptionsLength ||
            options->find_first_not_of("01") != std::string::npos) {
            ErrorText() << "velmora-cli: --options takes up to 37 characters '0' or '1', not \"" << *options << "\"\n";
            return 1;
        }
    }

    // What to show.
    enum class Form { Page, Print, Copy } form = Form::Page;
    // print and copy are leading words that are removed, after which args[0] is the page.
    if (!args.empty() && (args[0] == "print" || args[0] == "copy")) {
        form = args[0] == "print" ? Form::Print : Form::Copy;
        args.erase(args.begin());
        if (args.empty()) {
            ErrorText() << "velmora-cli: " << (form == Form::Print ? "print" : "copy")
                        << " needs a page; try velmora-cli --help\n";
            return 1;
        }
    }
    // These checks come before any page lookup. --dry-run and --url belong to import or
    // update-online, and the release options belong to race, standings and leaders.
    const bool importing = velmora::cli::isImportCommand(args);
    if (!importing && (dryRun || !url.empty())) {
        ErrorText() << "velmora-cli: " << (dryRun ? "--dry-run" : "--url") << " goes with import or update-online\n";
        return 1;
    }
    const bool releasePage = velmora::cli::isReleaseCommand(args);
    if (!releasePage && !release.firstGiven.empty()) {
        ErrorText() << "velmora-cli: " << release.firstGiven << " goes with race, standings or leaders\n";
        return 1;
    }
    // list counts only as the first word. After print or copy, or with anything but one name, it
    // is refused.
    bool listing = !importing && !releasePage && !args.empty() && args[0] == "list";
    int listBox = -1;
    const PageEntry* page = nullptr;
    if (listing) {
        if (form != Form::Page || args.size() != 2) {
            ErrorText() << "velmora-cli: list takes one of drivers, teams, engines, circuits, venues, seasons\n";
            return 1;
        }
        for (SearchBox box : velmora::kSearchBoxes)
            if (args[1] == kListNames[velmora::index(box)]) listBox = velmora::index(box);
        if (listBox < 0) {
            ErrorText() << "velmora-cli: no list \"" << args[1]
                        << "\"; try drivers, teams, engines, circuits, venues or seasons\n";
            return 1;
        }
    } else if (!importing && !releasePage) {
        // With no words at all, the opening screen is shown.
        page = findPage(args.empty() ? "opening" : args[0]);
        if (!page) {
            ErrorText() << "velmora-cli: unknown page \"" << args[0] << "\"; try velmora-cli --help\n";
            return 1;
        }
        // The page name may be followed by one selection word, and only when the page has a box. A
        // name with blanks must therefore be quoted.
        size_t allowed = !page->box ? 1 : 2;
        if (args.size() > allowed) {
            ErrorText() << "velmora-cli: too many words for " << page->cliPage
                        << (!page->box ? "" : "; put a name with blanks in quotes") << "\n";
            return 1;
        }
    }

    velmora::LocalFileSystem files;
    const bool dirGiven = !dir.empty();
    // Without --dir, the current directory is used. chooseStartFolder may replace it with the
    // per-user folder; its error stops the run, while its warning is only printed. An empty dir
    // afterwards means the current directory could not be read, and reason says why. A --dir
    // folder must exist; its name is made into a path from UTF-8 bytes.
    if (dir.empty()) {
        std::string reason;
        dir = velmora::currentDirectory(&reason);
        // Installed, and started in a folder that is no program folder: the user's own folder.
        const velmora::StartFolder start =
            velmora::chooseStartFolder(files, velmora::executableDirectory(), dir, velmora::fallbackDirectory());
        if (!start.error.empty()) {
            ErrorText() << "velmora-cli: " << start.error << "; give a folder with --dir\n";
            return 1;
        }
        if (!start.warning.empty()) ErrorText() << "velmora-cli: " << start.warning << "\n";
        if (start.perUser) dir = start.dir;
        if (dir.empty()) {
            ErrorText() << "velmora-cli: " << reason << "; start it in a folder that exists or give one with --dir\n";
            return 1;
        }
    } else if (std::error_code ec;
               !std::filesystem::is_directory(std::filesystem::path(std::u8string(dir.begin(), dir.end())), ec)) {
        ErrorText() << "velmora-cli: there is no folder \"" << dir << "\" (given with --dir)\n";
        return 1;
    }
    // Import needs only the folder, so it runs before settings are resolved and the data is
    // started up.
    if (importing) return velmora::cli::runImportCommand(args, dir, dryRun, url);

    velmora::IniFileStore ini(files);
    velmora::SystemClock clock;
    ConsoleMessages messages;
    // The settings location first: a folder named with --dir whose settings file cannot be
    // written would have the per-user folder's data shown in its place, as if they were its
    // own. That is refused.
    const velmora::PreparedLocation where{dir, velmora::resolveSettingsLocation(dir, ini, files, clock)};
    // Only a --dir folder is refused when the settings fall back to another folder. Without --dir
    // the fallback is accepted.
    if (dirGiven && where.location.usingFallback) {
        ErrorText() << "velmora-cli: the folder \"" << dir << "\" (given with --dir) cannot be used: "
                    << (where.location.unreadableSettings.empty() ? std::string("it cannot be written (its ") +
                                                                        velmora::kSettingsFileName + " cannot be saved)"
                                                                  : where.location.unreadableSettings)
                    << "; Velmora would show the data of the folder \"" << where.location.programDir
                    << "\" in its place. Give a folder you can write to.\n";
        return 1;
    }
    velmora::StartupEnvironment env;
    // Start-up is handed the location already checked above.
    env.preparedLocation = [&where] { return std::optional<velmora::PreparedLocation>(where); };
    env.currentDir = dir;
    env.files = &files;
    env.ini = &ini;
    env.messages = &messages;
    env.clock = &clock;
    auto result = velmora::runStartup(env);
    // This gives status 2, which the usage text gives for race data that could not be loaded.
    if (!result.ok) return 2;

    // CSV or JSON text takes precedence over the page. The coloured page is used only with
    // --colour in the plain page form, drawn on the settings' results colour; print and copy
    // always use the plain lines.
    if (releasePage) {
        const auto shown = velmora::cli::runReleaseCommand(args, release, dir, *result.db,
                                                           form == Form::Print  ? velmora::cli::ReleaseForm::Print
                                                           : form == Form::Copy ? velmora::cli::ReleaseForm::Copy
                                                                                : velmora::cli::ReleaseForm::Page);
        if (shown.status != 0) {
            ErrorText() << shown.error << "\n";
            return shown.status;
        }
        if (!shown.text.empty())
            writeText(shown.text);
        else if (colour && form == Form::Page)
            printColoured(shown.coloured, result.settings.colour(velmora::Colour::Results));
        else
            printLines(shown.lines);
        return 0;
    }

    // A list is printed plain, one entry per line, even with --colour.
    if (listing) {
        printLines(result.boxes.items[static_cast<size_t>(listBox)]);
        return 0;
    }

    // Settings are copied, so --options and --colour change only this run and nothing is saved.
    velmora::Settings settings = result.settings;
    if (options) settings.options = velmora::repairOptions(*options);
    // Turning PlainText off makes the model build the coloured display.
    if (colour) settings.setOption(velmora::Option::PlainText, false); // the coloured display
    // The first flag is true only for the driver box and the second for every box but seasons. The
    // usage text ties these to forenames-first driver names and to finding a name by part of it.
    if (page->box && args.size() == 2) {
        size_t b = static_cast<size_t>(velmora::index(*page->box));
        const auto match = velmora::cli::findEntry(result.boxes.items[b], args[1],
                                                   {page->box == SearchBox::Driver, page->box != SearchBox::Season});
        if (match.outcome == velmora::cli::EntryMatch::Outcome::NotFound) {
            ErrorText() << "velmora-cli: no " << kBoxNouns[b] << " \"" << args[1] << "\"; try velmora-cli list "
                        << kListNames[b] << "\n";
            return 1;
        }
        if (match.outcome == velmora::cli::EntryMatch::Outcome::Ambiguous) {
            ErrorText() << "velmora-cli: " << match.matches.size() << " " << kListNames[b] << " fit \"" << args[1]
                        << "\"; name one of them in full:\n";
            // Each candidate is its own ErrorText statement, so each line is written as its
            // statement ends.
            for (int i : match.matches) ErrorText() << "  " << result.boxes.items[b][static_cast<size_t>(i)] << "\n";
            return 1;
        }
        const int index = match.index;
        // The chosen index replaces the saved selection before the model is built from these
        // boxes.
        result.boxes.selected[b] = index;
    }

    // Who won most at a circuit, a venue or in a season: its box must name one.
    const bool winners = isWinnersPage(page->command);
    if (winners) {
        const size_t b = static_cast<size_t>(velmora::index(*page->box));
        const int selected = result.boxes.selected[b];
        if (selected < 0 || static_cast<size_t>(selected) >= result.boxes.items[b].size()) {
            ErrorText() << "velmora-cli: name a " << kBoxNouns[b] << "; try velmora-cli list " << kListNames[b] << "\n";
            return 1;
        }
    }

    velmora::ui::MainModelEnvironment modelEnv;
    modelEnv.messages = &messages;
    modelEnv.files = &files;
    modelEnv.clock = &clock;
    // A page is printed in one rendition; only that one is built.
    modelEnv.renditions = colour ? velmora::Renditions::ColouredOnly : velmora::Renditions::PlainOnly;
#ifdef VELMORA_HAVE_RELEASE_PAGES
    // The calendar takes the season's rounds and session times from the kept release.
    std::unique_ptr<velmora::release::LocalCopySource> localCopy;
    // Only the calendar uses the kept release, and only when a local copy opens; otherwise it runs
    // without one. localCopy is declared before the model, so the source the model points to
    // outlives it.
    if (page->command == velmora::ui::Command::Calendar) {
        if (auto copy = velmora::release::openLocalCopy(dir)) {
            velmora::release::useProgramNames(*copy, *result.db);
            localCopy = std::make_unique<velmora::release::LocalCopySource>(std::move(copy));
            modelEnv.release = localCopy.get();
        }
    }
#endif
    // The model reads the database, the copied settings and the boxes with their updated
    // selection.
    velmora::ui::MainModel model(*result.db, settings, result.boxes, modelEnv);
    // The opening screen is on show after start-up; every other page is its command run
    // from its first control (the panel button where it has one).
    if (page->command != velmora::ui::Command::OpeningScreen)
        model.trigger(velmora::ui::startersOf(page->command).front());
    const auto& state = model.state();
    // Without a calendar for the season the message (on the error stream) is all.
    if (page->command == velmora::ui::Command::Calendar && !state.calendarOnShow) return 0;

    // Print and copy take the model's text on show, whatever area it shows.
    if (form != Form::Page) {
        printLines(form == Form::Print ? model.printTextOnShow() : model.copyTextOnShow());
        return 0;
    }
    // The results area prints the coloured lines when a calendar is on show or --colour is given.
    // Without --colour, only their text is printed; otherwise the plain lines are printed.
    switch (state.area) {
    case velmora::ui::ViewArea::Opening: printLines(state.opening); break;
    case velmora::ui::ViewArea::ResultsPlain:
    case velmora::ui::ViewArea::ResultsColoured:
        if (state.calendarOnShow || colour) {
            if (colour)
                printColoured(state.coloured, state.resultsBackground);
            else
                for (const auto& line : state.coloured) printLine(line.text);
        } else {
            printLines(state.plain);
        }
        break;
    case velmora::ui::ViewArea::WinTables: {
        using velmora::ui::TableList;
        // On winners pages the three tables are printed plain even with --colour, and a blank line
        // follows each one, including the last.
        if (winners) {
            // The winners' tables are written plain, each followed by an empty line.
            for (const auto* table :
                 {&state.winTables.drivers, &state.winTables.constructors, &state.winTables.engines}) {
                printLines(*table);
                writeRaw("\n");
            }
            break;
        }
        printTables({{state.winTables.drivers, TableList::DriverWins},
                     {state.winTables.constructors, TableList::TeamWins},
                     {state.winTables.engines, TableList::EngineWins}},
                    state, colour);
        break;
    }
    case velmora::ui::ViewArea::ChampionshipTables: {
        using velmora::ui::TableList;
        printTables({{state.championships.drivers, TableList::DriverChamps},
                     {state.championships.constructors, TableList::TeamChamps},
                     {state.championships.success, TableList::Success}},
                    state, colour);
        break;
    }
    }
    return 0;
}

// Every return from run passes through finish, including --help and --version. finish flushes the
// output and turns the status into 1 when writing failed.
int main(int argc, char** argv) { return finish(run(argc, argv)); }
