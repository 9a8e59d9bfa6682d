// velmora-cli: prints every page of the program, as the main window would show it.
//
// The pages are produced by the same window model as the desktop program: the
// selection given on the command line is put into its drop-down box, and the page's
// command is run as if started by its panel button.

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/EntryLookup.h"
#include "core/Version.h"
#include "core/data/Startup.h"
#include "core/platform/PlatformWindows.h"
#include "core/settings/IniFile.h"
#include "core/ui/Controls.h"
#include "core/ui/MainModel.h"

namespace {

using velmora::ui::Control;

class ConsoleMessages : public velmora::MessageBoxes {
public:
    velmora::Button show(velmora::MessageKind, const std::string& text, velmora::Buttons buttons) override {
        std::cerr << text << "\n";
        return buttons == velmora::Buttons::YesNo ? velmora::Button::No : velmora::Button::Ok;
    }
};

using velmora::SearchBox;

// A page of velmora-cli: a command of the command table that has a page name.
using PageEntry = velmora::ui::CommandDef;

const PageEntry* findPage(const std::string& name) {
    for (const auto& page : velmora::ui::kCommandDefs)
        if (page.cliPage && name == page.cliPage) return &page;
    return nullptr;
}

constexpr const char* kBoxNouns[velmora::kSearchBoxCount] = {"driver", "team", "engine", "circuit", "venue", "season"};
constexpr const char* kListNames[velmora::kSearchBoxCount] = {"drivers",  "teams",  "engines",
                                                              "circuits", "venues", "seasons"};

void usage(std::ostream& out) {
    out << "Usage: velmora-cli [options] PAGE [SELECTION]\n"
           "       velmora-cli [options] print PAGE [SELECTION]\n"
           "       velmora-cli [options] copy PAGE [SELECTION]\n"
           "       velmora-cli [options] list drivers|teams|engines|circuits|venues|seasons\n"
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
    for (const auto& page : velmora::ui::kCommandDefs) {
        if (!page.cliPage) continue;
        std::string line = std::string("  ") + page.cliPage;
        if (page.box) line += std::string(" [") + kBoxNouns[velmora::index(*page.box)] + "]";
        line.resize(std::max<size_t>(line.size() + 1, 30), ' ');
        line += "e.g. velmora-cli ";
        line += page.cliPage;
        if (*page.cliExample) line += std::string(" ") + page.cliExample;
        out << line << "\n";
    }
    out << "\n"
           "  print PAGE ...              the page as it would be printed (title block and closing notice)\n"
           "  copy PAGE ...               the page as it would be copied to the clipboard\n"
           "  list NAME                   the entries of a drop-down box, one per line\n"
           "\n"
           "Options:\n"
           "  --dir DIR                   the program directory (settings, update.txt; default: the\n"
           "                              current directory)\n"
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

std::string escape(std::uint32_t colour, bool background) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "\x1b[%d;2;%u;%u;%um", background ? 48 : 38,
                  static_cast<unsigned>(colour & 0xFFu), static_cast<unsigned>((colour >> 8) & 0xFFu),
                  static_cast<unsigned>((colour >> 16) & 0xFFu));
    return buffer;
}

void printLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) std::cout << line << "\n";
}

void printColoured(const std::vector<velmora::ColouredLine>& lines, std::uint32_t background) {
    for (const auto& line : lines)
        std::cout << escape(background, true) << escape(line.colour, false) << line.text << "\x1b[0m\n";
}

void printList(const std::vector<std::string>& lines, const velmora::ui::ListColours& colours, bool colour) {
    if (!colour) return printLines(lines);
    for (const auto& line : lines)
        std::cout << escape(colours.background, true) << escape(colours.text, false) << line << "\x1b[0m\n";
}

// A table of the window's table view and the list box that shows it.
struct ShownTable {
    const std::vector<std::string>& lines;
    velmora::ui::TableList list;
};

// The tables the window shows side by side, one after the other with a blank line between.
void printTables(std::initializer_list<ShownTable> tables, const velmora::ui::MainState& state, bool colour) {
    bool first = true;
    for (const ShownTable& table : tables) {
        if (!first) std::cout << "\n";
        first = false;
        printList(table.lines, state.lists[velmora::ui::index(table.list)], colour);
    }
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Names with accents, both ways: UTF-8 arguments and UTF-8 console output.
    velmora::windows::useUtf8Console();
    std::vector<std::string> arguments = velmora::windows::commandLineArguments();
    (void)argc;
    (void)argv;
#else
    std::vector<std::string> arguments(argv + 1, argv + argc);
#endif
    std::string dir;
    std::optional<std::string> options;
    bool colour = false;
    std::vector<std::string> args;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else if (a == "--version") {
            std::cout << "velmora-cli " << VELMORA_VERSION_TEXT << "\n";
            return 0;
        } else if (a == "--colour" || a == "--color") {
            colour = true;
        } else if (a == "--dir" || a == "--options") {
            if (i + 1 >= arguments.size()) {
                std::cerr << "velmora-cli: " << a << " needs a value\n";
                return 1;
            }
            std::string value = arguments[++i];
            if (a == "--dir")
                dir = value;
            else
                options = value;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            std::cerr << "velmora-cli: unknown option \"" << a << "\"; try velmora-cli --help\n";
            return 1;
        } else {
            args.push_back(a);
        }
    }
    if (options) {
        if (options->size() > velmora::Settings::kOptionsLength ||
            options->find_first_not_of("01") != std::string::npos) {
            std::cerr << "velmora-cli: --options takes up to 37 characters '0' or '1', not \"" << *options << "\"\n";
            return 1;
        }
    }

    // What to show.
    enum class Form { Page, Print, Copy } form = Form::Page;
    if (!args.empty() && (args[0] == "print" || args[0] == "copy")) {
        form = args[0] == "print" ? Form::Print : Form::Copy;
        args.erase(args.begin());
        if (args.empty()) {
            std::cerr << "velmora-cli: " << (form == Form::Print ? "print" : "copy")
                      << " needs a page; try velmora-cli --help\n";
            return 1;
        }
    }
    bool listing = !args.empty() && args[0] == "list";
    int listBox = -1;
    const PageEntry* page = nullptr;
    if (listing) {
        if (form != Form::Page || args.size() != 2) {
            std::cerr << "velmora-cli: list takes one of drivers, teams, engines, circuits, venues, seasons\n";
            return 1;
        }
        for (SearchBox box : velmora::kSearchBoxes)
            if (args[1] == kListNames[velmora::index(box)]) listBox = velmora::index(box);
        if (listBox < 0) {
            std::cerr << "velmora-cli: no list \"" << args[1]
                      << "\"; try drivers, teams, engines, circuits, venues or seasons\n";
            return 1;
        }
    } else {
        page = findPage(args.empty() ? "opening" : args[0]);
        if (!page) {
            std::cerr << "velmora-cli: unknown page \"" << args[0] << "\"; try velmora-cli --help\n";
            return 1;
        }
        size_t allowed = !page->box ? 1 : 2;
        if (args.size() > allowed) {
            std::cerr << "velmora-cli: too many words for " << page->cliPage
                      << (!page->box ? "" : "; put a name with blanks in quotes") << "\n";
            return 1;
        }
    }

    if (dir.empty()) {
        std::string reason;
        dir = velmora::currentDirectory(&reason);
        if (dir.empty()) {
            std::cerr << "velmora-cli: " << reason << "; start it in a folder that exists or give one with --dir\n";
            return 1;
        }
    } else if (std::error_code ec;
               !std::filesystem::is_directory(std::filesystem::path(std::u8string(dir.begin(), dir.end())), ec)) {
        std::cerr << "velmora-cli: there is no folder \"" << dir << "\" (given with --dir)\n";
        return 1;
    }
    velmora::LocalFileSystem files;
    velmora::IniFileStore ini(files);
    velmora::SystemClock clock;
    ConsoleMessages messages;
    velmora::StartupEnvironment env;
    env.currentDir = dir;
    env.files = &files;
    env.ini = &ini;
    env.messages = &messages;
    env.clock = &clock;
    auto result = velmora::runStartup(env);
    if (!result.ok) return 2;

    if (listing) {
        printLines(result.boxes.items[static_cast<size_t>(listBox)]);
        return 0;
    }

    velmora::Settings settings = result.settings;
    if (options) settings.options = velmora::repairOptions(*options);
    if (colour) settings.setOption(velmora::Option::PlainText, false); // the coloured display
    if (page->box && args.size() == 2) {
        size_t b = static_cast<size_t>(velmora::index(*page->box));
        const auto match = velmora::cli::findEntry(result.boxes.items[b], args[1],
                                                   {page->box == SearchBox::Driver, page->box != SearchBox::Season});
        if (match.outcome == velmora::cli::EntryMatch::Outcome::NotFound) {
            std::cerr << "velmora-cli: no " << kBoxNouns[b] << " \"" << args[1] << "\"; try velmora-cli list "
                      << kListNames[b] << "\n";
            return 1;
        }
        if (match.outcome == velmora::cli::EntryMatch::Outcome::Ambiguous) {
            std::cerr << "velmora-cli: " << match.matches.size() << " " << kListNames[b] << " fit \"" << args[1]
                      << "\"; name one of them in full:\n";
            for (int i : match.matches) std::cerr << "  " << result.boxes.items[b][static_cast<size_t>(i)] << "\n";
            return 1;
        }
        const int index = match.index;
        result.boxes.selected[b] = index;
    }

    velmora::ui::MainModelEnvironment modelEnv;
    modelEnv.messages = &messages;
    modelEnv.files = &files;
    modelEnv.clock = &clock;
    velmora::ui::MainModel model(*result.db, settings, result.boxes, modelEnv);
    // The opening screen is on show after start-up; every other page is its command run
    // from its first control (the panel button where it has one).
    if (page->command != velmora::ui::Command::OpeningScreen)
        model.trigger(velmora::ui::startersOf(page->command).front());
    const auto& state = model.state();
    // Without a calendar for the season the message (on the error stream) is all.
    if (page->command == velmora::ui::Command::Calendar && !state.calendarOnShow) return 0;

    if (form != Form::Page) {
        printLines(form == Form::Print ? model.printTextOnShow() : model.copyTextOnShow());
        return 0;
    }
    switch (state.area) {
    case velmora::ui::ViewArea::Opening: printLines(state.opening); break;
    case velmora::ui::ViewArea::ResultsPlain:
    case velmora::ui::ViewArea::ResultsColoured:
        if (state.calendarOnShow || colour) {
            if (colour)
                printColoured(state.coloured, state.resultsBackground);
            else
                for (const auto& line : state.coloured) std::cout << line.text << "\n";
        } else {
            printLines(state.plain);
        }
        break;
    case velmora::ui::ViewArea::WinTables: {
        using velmora::ui::TableList;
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
