// Placing a framed window on the usable screen area, and the note about a typing box
// whose text matches no entry.
#include <gtest/gtest.h>

#include <climits>

#include "core/settings/WindowFrame.h"
#include "core/ui/BoxNote.h"

using namespace velmora;

namespace {

// Field-by-field equality, so that a failure can print both geometries through text().
bool same(const Geometry& a, const Geometry& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Formats a geometry as "(left, top) width x height", for example "(9, 29) 860 x 400".
std::string text(const Geometry& g) {
    return "(" + std::to_string(g.left) + ", " + std::to_string(g.top) + ") " + std::to_string(g.width) + " x " +
           std::to_string(g.height);
}

} // namespace

TEST(WindowFrame, PlacesTheFrameNotTheClientAndKeepsItOnTheScreen) {
    // From the cases the margins read as left 1, top 21, right 1, bottom 5: a frame at (8, 8) puts
    // its client at (9, 29), and the frame is 2 pixels wider and 26 higher than its client.
    const FrameMargins openbox{1, 21, 1, 5};
    struct Case {
        const char* what;
        Geometry stored; // frame left, top; client width, height
        FrameMargins margins;
        Geometry available;
        Geometry client; // expected
    };
    // Traced for the case past the right and bottom edges: the frame is 542 x 346, so its corner
    // is pulled to (1920 - 542, 1080 - 346) = (1378, 734), which puts the client at (1379, 755). A
    // client too large for the area shrinks to the area less the margins, for example 768 - 26 =
    // 742 high.
    const Case cases[] = {
        {"the default place: the frame's corner at (8, 8), the client inside it",
         {8, 8, 860, 400},
         openbox,
         {0, 0, 1920, 1080},
         {9, 29, 860, 400}},
        {"a title bar stored above the screen comes down",
         {8, -12, 860, 400},
         openbox,
         {0, 0, 1920, 1080},
         {9, 21, 860, 400}},
        {"under a top panel of 30 pixels", {8, 8, 860, 400}, openbox, {0, 30, 1920, 1050}, {9, 51, 860, 400}},
        {"a main window as high as the screen less 16 is made to fit with its frame",
         {8, 8, 1350, 752},
         openbox,
         {0, 0, 1366, 768},
         {9, 21, 1350, 742}},
        {"scale 1.5 on a full-HD screen: 1280 x 720 usable",
         {8, 8, 1374, 861},
         openbox,
         {0, 0, 1280, 720},
         {1, 21, 1278, 694}},
        {"beyond the right and bottom edges",
         {3000, 2000, 540, 320},
         openbox,
         {0, 0, 1920, 1080},
         {1919 - 540, 1079 - 320 - 4, 540, 320}},
        {"no frame (no window manager)", {8, 8, 860, 400}, FrameMargins{}, {0, 0, 1920, 1080}, {8, 8, 860, 400}},
        {"absurd stored values", {INT_MIN, INT_MAX, INT_MAX, INT_MAX}, openbox, {0, 0, 1366, 768}, {1, 21, 1364, 742}},
        {"a second screen to the left",
         {-1900, 100, 800, 600},
         openbox,
         {-1920, 0, 1920, 1080},
         {-1899, 121, 800, 600}},
    };
    for (const Case& c : cases) {
        const Geometry client = placeFramedWindow(c.stored, c.margins, c.available);
        EXPECT_TRUE(same(client, c.client)) << c.what << ": got " << text(client) << ", expected " << text(c.client);
        // However the window was moved or shrunk, the frame rebuilt from the returned client must
        // lie inside the available area.
        EXPECT_TRUE(containedIn(frameAround(client, c.margins), c.available)) << c.what;
    }
}

TEST(WindowFrame, AFrameThatFitsStaysWhereItWasStored) {
    // Saving the frame's corner and placing it again gives the same corner: no drift.
    const FrameMargins margins{4, 30, 4, 4};
    Geometry stored{100, 50, 700, 500};
    for (int cycle = 0; cycle < 3; ++cycle) {
        // A width of 700 + 8 and a height of 500 + 34 fit in 1366 x 768, so the stored corner is
        // kept.
        const Geometry client = placeFramedWindow(stored, margins, {0, 0, 1366, 768});
        const Geometry frame = frameAround(client, margins);
        EXPECT_EQ(frame.left, 100);
        EXPECT_EQ(frame.top, 50);
        // The next cycle starts from the frame's corner and the client's size, the mixed form that
        // placeFramedWindow takes.
        stored = Geometry{frame.left, frame.top, client.width, client.height};
    }
}

TEST(BoxNote, NamesEveryTypingBoxThatMatchesNothing) {
    // Every box starts out with its text equal to its first item and that item selected, which
    // gives an empty note.
    std::array<ui::BoxState, kSearchBoxCount> boxes{};
    for (auto& box : boxes) {
        box.items = {"Ferrari", "Senna Ayrton"};
        box.selected = 0;
        box.text = "Ferrari";
    }
    EXPECT_EQ(ui::unmatchedBoxNote(boxes), "");

    // A box counts as unmatched when nothing is selected; box 1 is named as the Constructors box.
    boxes[1].selected = -1;
    boxes[1].text = "Ferrarri";
    const std::string one = ui::unmatchedBoxNote(boxes);
    EXPECT_NE(one.find("\"Ferrarri\" in the Constructors box matches no entry"), std::string::npos) << one;

    boxes[0].selected = -1;
    boxes[0].text = "Sena";
    const std::string two = ui::unmatchedBoxNote(boxes);
    // Two unmatched boxes are listed in box order, the Driver box before the Constructors box, and
    // the verb turns plural.
    EXPECT_NE(two.find("\"Sena\" in the Driver box, \"Ferrarri\" in the Constructors box match no entry"),
              std::string::npos)
        << two;

    // The season box offers its list only and never stops anything.
    boxes[0].selected = boxes[1].selected = 0;
    // Boxes 0 and 1 keep their misspelt text but have a selection again, so a selection alone
    // takes them out of the note; box 5, unselected with text that is in its list, adds nothing
    // either.
    boxes[5].selected = -1;
    EXPECT_EQ(ui::unmatchedBoxNote(boxes), "");
}
