// The command table and the settings table: every page is wired up (a view flag that
// rebuilds it after Preferences, a velmora-cli page), every control is declared once, and
// the settings table agrees with the settings held in memory.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/settings/SettingsTable.h"
#include "core/ui/Controls.h"

namespace velmora::ui {
namespace {

// Walks the static tables kCommandDefs, kControlDefs, kSettingKeys and kWindowPlaces and
// cross-checks them against the lookup helpers startersOf, controlDef, isMenuItem, records and
// settingKey. No test depends on another or on any state beyond those tables and a default-built
// Settings, so the tests may run in any order.
TEST(CommandTable, EveryPageHasAViewFlagAndACliPage) {
    for (const CommandDef& def : kCommandDefs) {
        // A command with no CLI page is named by its enum value instead, e.g. "command 7", so a
        // failure still says which entry broke.
        const std::string name = def.cliPage ? def.cliPage : "command " + std::to_string(static_cast<int>(def.command));
        switch (def.kind) {
        case CommandKind::Page:
            EXPECT_NE(def.flag, ViewFlag::None)
                << name << ": a page without a view flag is not rebuilt after Preferences";
            EXPECT_NE(def.cliPage, nullptr) << name << ": a page without a velmora-cli page";
            break;
        case CommandKind::UnflaggedPage:
            EXPECT_EQ(def.flag, ViewFlag::None) << name;
            EXPECT_NE(def.cliPage, nullptr) << name << ": a page without a velmora-cli page";
            break;
        case CommandKind::SeasonStep:
        case CommandKind::Action:
            EXPECT_EQ(def.flag, ViewFlag::None) << name << ": only a page records a view flag";
            EXPECT_EQ(def.cliPage, nullptr) << name << ": only a page has a velmora-cli page";
            break;
        }
    }
}

TEST(CommandTable, EachViewFlagBelongsToOneCommand) {
    for (ViewFlag flag : viewFlags()) {
        int commands = 0;
        // The bool adds as 0 or 1, so a count of 0 means an unused flag and 2 or more a flag
        // shared by several commands.
        for (const CommandDef& def : kCommandDefs) commands += def.flag == flag;
        EXPECT_EQ(commands, 1) << "view flag " << number(flag);
    }
}

TEST(CommandTable, CliPagesAndControlNamesAreUnique) {
    std::set<std::string> pages;
    for (const CommandDef& def : kCommandDefs)
        if (def.cliPage) {
            // insert reports false in .second when the name is already in the set, which marks a
            // duplicate.
            EXPECT_TRUE(pages.insert(def.cliPage).second) << def.cliPage;
        }
    std::set<std::string> names;
    for (const ControlDef& def : kControlDefs) EXPECT_TRUE(names.insert(def.name).second) << def.name;
}

TEST(CommandTable, EveryCommandHasAControlAndEveryToolButtonAPicture) {
    for (const CommandDef& def : kCommandDefs) {
        EXPECT_FALSE(startersOf(def.command).empty()) << static_cast<int>(def.command);
        for (Control control : startersOf(def.command)) {
            const ControlDef& c = controlDef(control);
            EXPECT_EQ(c.control, control);
            // Picture and hint are read from the CommandDef, so a command with a control on either
            // tool bar must supply both.
            if (c.place == Place::SmallTools || c.place == Place::LargeTools) {
                EXPECT_NE(def.picture, nullptr) << c.name;
                EXPECT_NE(def.toolHint, nullptr) << c.name;
            }
            if (c.place == Place::Panel && def.kind == CommandKind::Page && c.caption) {
                EXPECT_EQ(startersOf(def.command).front(), control) << c.name << ": the panel control comes first";
            }
        }
    }
}

TEST(CommandTable, MenuItemsAreKnownByTheirPlaceNotTheirOrder) {
    for (const ControlDef& def : kControlDefs) {
        const std::string name = def.name;
        // rfind(prefix, 0) == 0 can only match at position 0, which makes this a starts-with test.
        const bool menu = name.rfind("Menu", 0) == 0 || name.rfind("Popup", 0) == 0;
        EXPECT_EQ(isMenuItem(def.control), menu) << name;
    }
    // A menu item of a page that records only from the panel and tool bars does not record.
    EXPECT_FALSE(records(Command::AllRaces, Control::MenuAllRaces));
    EXPECT_TRUE(records(Command::AllRaces, Control::ToolButton55));
    // SeasonResults records from Button10 but not from ToolButton21, so recording depends on the
    // control and not only on the command.
    EXPECT_TRUE(records(Command::SeasonResults, Control::Button10));
    EXPECT_FALSE(records(Command::SeasonResults, Control::ToolButton21));
}

} // namespace
} // namespace velmora::ui

namespace velmora {
namespace {

TEST(SettingsTable, DefaultsAgreeWithTheSettingsInMemory) {
    const Settings defaults;
    for (const SettingKey& key : kSettingKeys) {
        // Keys with no getter, or with a cap other than ScreenCap::None, are left out of this
        // comparison.
        if (!key.get || key.cap != ScreenCap::None) continue;
        EXPECT_EQ(key.get(defaults), key.defaultValue) << key.section << "/" << key.key;
    }
    EXPECT_EQ(defaults.form1.width, settingKey("FORM1", "Width").defaultValue);
    EXPECT_EQ(defaults.form1.height, settingKey("FORM1", "Height").defaultValue);
    // With a kOptionsLength of 3, the expected default would be "111".
    EXPECT_EQ(defaults.options, std::string(Settings::kOptionsLength, '1'));
}

TEST(SettingsTable, KeysAndWindowSectionsAreUnique) {
    std::set<std::string> keys;
    for (const SettingKey& key : kSettingKeys)
        EXPECT_TRUE(keys.insert(std::string(key.section) + "/" + key.key).second) << key.section << "/" << key.key;
    std::set<std::string> sections;
    for (size_t i = 0; i < std::size(kWindowPlaces); ++i) {
        const WindowPlaceDef& def = kWindowPlaces[i];
        EXPECT_EQ(static_cast<size_t>(def.place), i) << def.section << " is out of enum order";
        EXPECT_TRUE(sections.insert(def.section).second) << def.section;
        // A section/Left key already in kSettingKeys marks that section as the main window's,
        // which a window place may not reuse.
        EXPECT_FALSE(keys.count(std::string(def.section) + "/Left")) << def.section << " is the main window's";
    }
}

} // namespace
} // namespace velmora
