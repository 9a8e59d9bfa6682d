// Stored window places, sizes and list widths fitted into the screen before use.

#include <gtest/gtest.h>

#include <climits>

#include "core/settings/ScreenFit.h"
#include "support/ProgramStart.h"

namespace velmora {
namespace {

bool same(const Geometry& a, const Geometry& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

std::string text(const Geometry& g) {
    return "(" + std::to_string(g.left) + ", " + std::to_string(g.top) + ", " + std::to_string(g.width) + " x " +
           std::to_string(g.height) + ")";
}

TEST(FitToScreen, RectanglesComeIntoTheArea) {
    const Geometry screen{0, 0, 1920, 1040};
    const Geometry leftScreen{-1280, 24, 1280, 1000};
    struct Case {
        Geometry stored, area, fitted;
    } cases[] = {
        {{8, 8, 1370, 861}, screen, {8, 8, 1370, 861}},                     // fits: unchanged
        {{8, 8, 1000000, 861}, screen, {0, 8, 1920, 861}},                  // too wide
        {{8, 8, 1370, 1000000}, screen, {8, 0, 1370, 1040}},                // too high
        {{1800, 900, 400, 300}, screen, {1520, 740, 400, 300}},             // hangs over the far edges
        {{-500, -40, 400, 300}, screen, {0, 0, 400, 300}},                  // above and left of the area
        {{INT_MAX, INT_MIN, INT_MAX, INT_MAX}, screen, {0, 0, 1920, 1040}}, // the extremes
        {{INT_MIN, INT_MAX, INT_MIN, 0}, screen, {0, 1039, 1, 1}},          // no size
        {{-1000, 100, 800, 600}, leftScreen, {-1000, 100, 800, 600}},       // a screen left of the primary
        {{100, 100, 800, 600}, leftScreen, {-800, 100, 800, 600}},
        {{INT_MAX, 5, 1000000, 5}, Geometry{0, 0, 0, 0}, {kLargestWindowExtent, 5, kLargestWindowExtent, 5}},
        {{INT_MIN, 5, -3, 5}, Geometry{0, 0, 0, 0}, {-kLargestWindowExtent, 5, 1, 5}},
    };
    for (const Case& c : cases) {
        const Geometry g = fitToScreen(c.stored.left, c.stored.top, c.stored.width, c.stored.height, c.area);
        EXPECT_TRUE(same(g, c.fitted)) << text(c.stored) << " in " << text(c.area) << " gave " << text(g);
    }
}

TEST(FitToScreen, ListWidths) {
    EXPECT_EQ(fitListWidth(420, 1920), 420);
    EXPECT_EQ(fitListWidth(2147483647, 1920), 1920);
    EXPECT_EQ(fitListWidth(-5, 1920), 0);
    EXPECT_EQ(fitListWidth(0, 1920), 0);
    EXPECT_EQ(fitListWidth(2147483647, 0), kLargestWindowExtent);
}

// The stored values as start-up reads them, fitted as the main window does.
Settings readAndFit(const std::string& ini, const Geometry& area) {
    testing::MemoryFileSystem files;
    files.files[std::string(testing::kProgramDir) + "Velmora.INI"] = ini;
    StartupResult result = testing::startEmbedded(files);
    EXPECT_TRUE(result.ok);
    fitMainWindowLayout(result.settings, area);
    return result.settings;
}

TEST(FitToScreen, MainWindowLayoutFromTheSettingsFile) {
    const Geometry area{0, 0, 1600, 860};
    Settings s = readAndFit("[FORM1]\r\nLB2=2147483647\r\nLB3=2147483647\r\nLB5=-9\r\n", area);
    EXPECT_EQ(s.lb2, 1600);
    EXPECT_EQ(s.lb3, 1600);
    EXPECT_EQ(s.lb5, 0);
    EXPECT_EQ(s.lb6, 400);
    // The splitter sums stay within an int.
    EXPECT_GT(s.lb2 + s.lb3 + 200, 0);

    s = readAndFit("[FORM1]\r\nLeft=50\r\nTop=20\r\nWidth=1000000\r\nHeight=700\r\n", area);
    EXPECT_TRUE(same(s.form1, Geometry{0, 20, 1600, 700})) << text(s.form1);

    // What fits is left alone.
    s = readAndFit("[FORM1]\r\nLeft=100\r\nTop=50\r\nWidth=1200\r\nHeight=700\r\nLB2=500\r\n", area);
    EXPECT_TRUE(same(s.form1, Geometry{100, 50, 1200, 700})) << text(s.form1);
    EXPECT_EQ(s.lb2, 500);
}

} // namespace
} // namespace velmora
