// Start-up over a program directory held in memory, then every page of the main
// window and its print and copy texts.

#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "core/data/Startup.h"
#include "core/settings/ScreenFit.h"
#include "core/ui/MainModel.h"
#include "support/ProgramContext.h"

namespace velmora::fuzz {

namespace {

using ui::Command;
using ui::Control;

class PrintingHost : public ui::MainWindowHost {
public:
    std::vector<std::string> printed;
    void runPrintSetup(const std::vector<std::string>& text) override { printed = text; }
};

void requireText(const std::vector<std::string>& lines, const char* what) {
    for (const auto& line : lines) require(isUtf8(line), std::string(what) + " holds a line that is not UTF-8");
}

void requirePage(const ui::MainModel& model, bool withOutput) {
    const ui::MainState& s = model.state();
    requireText(s.plain, "a page");
    for (const auto& line : s.coloured) require(isUtf8(line.text), "a coloured page holds a line that is not UTF-8");
    requireText(s.winTables.drivers, "the driver win table");
    requireText(s.winTables.constructors, "the constructor win table");
    requireText(s.winTables.engines, "the engine win table");
    if (!withOutput) return;
    requireText(model.printTextOnShow(), "the print text");
    requireText(model.copyTextOnShow(), "the copy text");
}

} // namespace

void startupTarget(std::string_view input) {
    const ProgramFiles parts = splitProgramFiles(input);
    velmora::testing::ProgramContext<> program;
    auto& files = program.files.files;
    const std::string& dir = program.programDir;
    if (!parts.update.empty()) files[dir + "update.txt"] = parts.update;
    if (parts.hasIni) files[dir + kSettingsFileName] = parts.ini;
    if (parts.hasMore) files[dir + "moreinstructions.txt"] = parts.more;

    StartupEnvironment env = program.startupEnvironment();
    env.screenWidth = 1600;
    env.screenHeight = 900;
    StartupResult result = runStartup(env);
    for (const auto& box : program.boxes.shown) require(isUtf8(box.text), "a message is not UTF-8");
    if (!result.ok) return;
    require(result.db != nullptr, "start-up succeeded without data");
    const Database& db = *result.db;
    require(db.RaceList.size() == db.CommentList.size(), "races and comments differ in number");
    require(db.DriverChampList.size() == db.TeamChampList.size() + 8, "the championship lists do not agree");
    requireText(db.openingText, "the opening text");

    // The window's stored layout, as the window fits it to its screen.
    Settings fitted = result.settings;
    fitMainWindowLayout(fitted, Geometry{0, 0, 1600, 860});
    // (a stored size of 0 or less leaves the window its own size)
    if (result.settings.form1.width > 0 && result.settings.form1.height > 0)
        require(fitted.form1.width <= 1600 && fitted.form1.height <= 860, "the main window is larger than the screen");
    for (int w : {fitted.lb2, fitted.lb3, fitted.lb5, fitted.lb6})
        require(w >= 0 && w <= 1600, "a list is wider than the screen");

    program.settings = result.settings;
    PrintingHost host;
    ui::MainModel model(db, program.settings, result.boxes, program.modelEnvironment(&host));
    requirePage(model, true);

    // Every page on the boxes' first items (with its print and copy texts), the searches
    // again on their last items.
    for (int pick = 0; pick < 2; ++pick) {
        for (SearchBox box : kSearchBoxes) {
            const size_t count = model.state().boxes[static_cast<size_t>(index(box))].items.size();
            if (count == 0) continue;
            const size_t index = pick == 0 ? 0 : count - 1;
            model.selectItem(box, static_cast<int>(index));
            model.boxChanged(box);
        }
        // The commands that show a page, each from its first (panel) control.
        for (const ui::CommandDef& page : ui::kCommandDefs) {
            if (page.kind == ui::CommandKind::Action) continue;
            if (pick > 0 && !page.box) continue; // the same page whatever the boxes hold
            const Command command = page.command;
            model.trigger(ui::startersOf(command).front());
            requirePage(model, pick == 0);
            if (command == Command::RaceWinTables)
                for (Control list : {Control::ListBox2, Control::ListBox3, Control::ListBox4}) {
                    model.clickRow(list, 0);
                    model.doubleClickRow(list, 0);
                    model.trigger(ui::startersOf(Command::RaceWinTables).front());
                }
            if (command == Command::ChampionshipTables)
                for (Control list : {Control::ListBox5, Control::ListBox6, Control::ListBox7}) {
                    model.doubleClickRow(list, 2);
                    model.trigger(ui::startersOf(Command::ChampionshipTables).front());
                }
        }
    }
    model.trigger(ui::startersOf(Command::Print).front());
    requireText(host.printed, "the print text");
    model.trigger(ui::startersOf(Command::Copy).front());
    require(isUtf8(program.clipboard.text), "the copied text is not UTF-8");
    // Typed text in a box, as a user may type anything.
    model.typeText(SearchBox::Driver, parts.more.substr(0, 40));
    model.boxChanged(SearchBox::Driver);
    requirePage(model, false);
}

} // namespace velmora::fuzz
