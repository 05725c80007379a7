// Where the finder's window opens: within the screen it is on, at the place and size it had,
// kept by the window that keeps the game.

#include "wertomatik/window_place.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "wertomatik/kept_game.h"
#include "wordlist/text_file.h"

namespace legewort {
namespace {

using wertomatik::centredPlace;
using wertomatik::fitToScreen;
using wertomatik::FrameMargins;
using wertomatik::KeptGame;
using wertomatik::parseWindowPlace;
using wertomatik::ScreenRect;
using wertomatik::WindowPlace;
using wertomatik::windowPlaceText;

// Frame margins are left, top, right and bottom, as the edge checks below use them. Traced: in
// 800×500 the largest inner size is 800−4−4=792 by 500−24−4=472, placed at 4,24. A bottom edge at
// 400+300+4=704, beyond 600, moves y up to 600−4−300=296. A place left of or above the area is
// clamped to its margins, which gives 1920+4=1924 and 32+24=56 on the second screen.
TEST(WindowPlace, FittedWithItsFrameIntoTheScreen) {
    const FrameMargins frame{4, 24, 4, 4};
    const struct {
        const char* name;
        WindowPlace place;
        ScreenRect area;
        WindowPlace fitted;
    } cases[] = {
        // 1600×1000 at QT_SCALE_FACTOR=2 is 800×500 logical; 1000×640 hung off it.
        {"too large for a screen at scale 2",
         {{100, 80, 1000, 640}, false},
         {0, 0, 800, 500},
         {{4, 24, 792, 472}, false}},
        {"a place that fits stays",
         {{50, 60, 700, 400}, false},
         {0, 0, 800, 500},
         {{50, 60, 700, 400}, false}},
        {"moved back from beyond the right and bottom edges",
         {{600, 400, 500, 300}, true},
         {0, 0, 1280, 600},
         {{600, 296, 500, 300}, true}},
        {"a screen that is gone: back onto the one there",
         {{-2000, -50, 600, 400}, false},
         {0, 0, 1280, 1024},
         {{4, 24, 600, 400}, false}},
        {"a second screen to the right, with a panel on top",
         {{1900, 0, 900, 700}, false},
         {1920, 32, 1024, 736},
         {{1924, 56, 900, 700}, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In each case here the maximised flag comes back as it went in; only the rectangle moves
        // or shrinks.
        const WindowPlace fitted = fitToScreen(c.place, c.area, frame);
        EXPECT_EQ(fitted, c.fitted);
        // With its frame inside the area.
        EXPECT_GE(fitted.rect.x - frame.left, c.area.x);
        EXPECT_GE(fitted.rect.y - frame.top, c.area.y);
        EXPECT_LE(fitted.rect.x + fitted.rect.width + frame.right, c.area.x + c.area.width);
        EXPECT_LE(fitted.rect.y + fitted.rect.height + frame.bottom, c.area.y + c.area.height);
    }
}

TEST(WindowPlace, TheFirstPlaceIsInTheMiddle) {
    // Centring counts the frame. 1920−1000 leaves 920, and half of that is 460. 1080 less 640 and
    // the 20-pixel top margin leaves 420; half is 210, and the inner rectangle starts 20 lower, at
    // 230.
    const WindowPlace place = centredPlace(1000, 640, {0, 0, 1920, 1080}, {0, 20, 0, 0});
    EXPECT_EQ(place, (WindowPlace{{460, 230, 1000, 640}, false}));
    // Too large: as large as the screen allows.
    EXPECT_EQ(centredPlace(1000, 640, {0, 0, 800, 500}, {4, 24, 4, 4}),
              (WindowPlace{{4, 24, 792, 472}, false}));
}

// parseWindowPlace accepts only the exact shape that windowPlaceText writes: the label, four
// numbers, CRLF, and a second line when maximised. Anything else gives nullopt, including a zero
// or negative size or a trailing line.
TEST(WindowPlace, TextRoundTripAndRefusals) {
    for (const WindowPlace& place :
         {WindowPlace{{-20, 30, 800, 500}, false}, WindowPlace{{0, 0, 1000, 640}, true}}) {
        const std::string text = windowPlaceText(place);
        EXPECT_TRUE(text.ends_with("\r\n"));
        EXPECT_EQ(parseWindowPlace(text), place) << text;
    }
    EXPECT_EQ(windowPlaceText({{1, 2, 3, 4}, true}), "Fenster: 1 2 3 4\r\nmaximiert\r\n");
    const struct {
        const char* name;
        std::string text;
    } refused[] = {
        {"empty", ""},
        {"no label", "1 2 3 4\r\n"},
        {"a number missing", "Fenster: 1 2 3\r\n"},
        {"no size", "Fenster: 1 2 0 4\r\n"},
        {"a negative size", "Fenster: 1 2 3 -4\r\n"},
        {"something else after it", "Fenster: 1 2 3 4\r\nmehr\r\n"},
        {"a letter in a number", "Fenster: 1 2x 3 4\r\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseWindowPlace(c.text), std::nullopt);
    }
}

// Only the first KeptGame opened on a folder writes the place file. A second one reads the place,
// but its savePlace returns a value and the file keeps the first text.
TEST(WindowPlace, KeptByTheWindowThatKeepsTheGameOnly) {
    test::TempDir dir;
    const auto folder = dir / "config";
    const WindowPlace place{{120, 80, 900, 600}, false};
    KeptGame first(folder);
    first.open();
    EXPECT_EQ(first.place(), std::nullopt);
    // savePlace returns nullopt on success.
    ASSERT_EQ(first.savePlace(place), std::nullopt);
    EXPECT_EQ(first.place(), place);

    // A second window reads it and never writes it.
    KeptGame second(folder);
    second.open();
    EXPECT_EQ(second.place(), place);
    EXPECT_TRUE(second.savePlace({{0, 0, 300, 200}, true}).has_value());
    EXPECT_EQ(test::readFile(KeptGame::placeFile(folder)), windowPlaceText(place));

    // A file that is not a place is no place; the window opens in the middle then.
    test::writeFile(KeptGame::placeFile(folder), "Fenster: groß\r\n");
    // The first KeptGame reports no place once the file is replaced, so place() reads the file on
    // each call rather than holding the saved value.
    EXPECT_EQ(first.place(), std::nullopt);
}

}  // namespace
}  // namespace legewort
