#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace legewort::wertomatik {

// A rectangle in the screen's logical pixels: the window's inside (without the frame the desktop
// draws), or the area of a screen that windows may use.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where the window stood and how large it was, kept between starts.
struct WindowPlace {
    ScreenRect rect;  // the window's inside, unmaximised
    bool maximized = false;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The frame's room around the inside: the title bar above, borders on the other sides.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One line "Fenster: X Y BREITE HÖHE" and "maximiert" after it when it was; ASCII, CR LF.
std::string windowPlaceText(const WindowPlace& place);
// None when the text is not such a line or the size is not positive.
std::optional<WindowPlace> parseWindowPlace(std::string_view text);

// The place moved and shrunk so that the window with its frame lies wholly within the area: at
// QT_SCALE_FACTOR=2 a window kept at 1000×640 on a 1600×1000 screen (800×500 logical) would hang
// off it, with the rack and the list out of reach.
WindowPlace fitToScreen(WindowPlace place, const ScreenRect& area, const FrameMargins& frame);
// The first place: the size wanted, fitted, in the middle of the area.
WindowPlace centredPlace(int width, int height, const ScreenRect& area, const FrameMargins& frame);

}  // namespace legewort::wertomatik
