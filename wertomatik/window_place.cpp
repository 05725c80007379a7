/*
 * Writes and reads the window's kept place as one text line, followed by an optional "maximiert"
 * line, and moves a place onto a screen area. parseWindowPlace accepts what windowPlaceText
 * writes, with some slack in blanks and line ends, and refuses anything else whole. fitToScreen
 * first shrinks the inner rectangle and then clamps its position, so that the frame around it lies
 * within the area. centredPlace fits a wanted size, centres the frame and fits the result once
 * more.
 */
#include "wertomatik/window_place.h"

#include <algorithm>
#include <charconv>

namespace legewort::wertomatik {

namespace {

constexpr std::string_view kLabel = "Fenster: ";
constexpr std::string_view kMaximized = "maximiert";

// Reads a whole number and the blanks after it; false when there is none.
bool readNumber(std::string_view& text, int& number) {
    // from_chars accepts a leading minus, so a window kept left of or above the origin reads back.
    // A number too large for int fails as out of range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data()) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    while (text.starts_with(' ')) {
        text.remove_prefix(1);
    }
    return true;
}

}  // namespace

std::string windowPlaceText(const WindowPlace& place) {
    std::string text = std::string(kLabel) + std::to_string(place.rect.x) + " " +
                       std::to_string(place.rect.y) + " " + std::to_string(place.rect.width) + " " +
                       std::to_string(place.rect.height) + "\r\n";
    if (place.maximized) {
        text += std::string(kMaximized) + "\r\n";
    }
    return text;
}

std::optional<WindowPlace> parseWindowPlace(std::string_view text) {
    if (!text.starts_with(kLabel)) {
        return std::nullopt;
    }
    text.remove_prefix(kLabel.size());
    WindowPlace place;
    if (!readNumber(text, place.rect.x) || !readNumber(text, place.rect.y) ||
        !readNumber(text, place.rect.width) || !readNumber(text, place.rect.height) ||
        place.rect.width <= 0 || place.rect.height <= 0) {
        return std::nullopt;
    }
    // CR and LF are skipped in any mix, so LF-only line ends or a missing final line end still
    // read.
    const auto skipLineEnd = [&] {
        while (text.starts_with('\r') || text.starts_with('\n')) {
            text.remove_prefix(1);
        }
    };
    skipLineEnd();
    if (text.starts_with(kMaximized)) {
        place.maximized = true;
        text.remove_prefix(kMaximized.size());
        skipLineEnd();
    }
    // Anything left over, such as a third line, refuses the text rather than reading part of it.
    if (!text.empty()) {
        return std::nullopt;
    }
    return place;
}

WindowPlace fitToScreen(WindowPlace place, const ScreenRect& area, const FrameMargins& frame) {
    // The minimum of 1 keeps clamp's bounds in order when the frame is wider than the area. For
    // example, area width 800 with frame sides 10 and 10 leaves 780 for the inside.
    const int roomX = std::max(1, area.width - frame.left - frame.right);
    const int roomY = std::max(1, area.height - frame.top - frame.bottom);
    ScreenRect& r = place.rect;
    r.width = std::clamp(r.width, 1, roomX);
    r.height = std::clamp(r.height, 1, roomY);
    // The frame's outer edges within the area: left and top edges win when it cannot fit.
    r.x = std::clamp(r.x, area.x + frame.left, area.x + frame.left + roomX - r.width);
    r.y = std::clamp(r.y, area.y + frame.top, area.y + frame.top + roomY - r.height);
    return place;
}

WindowPlace centredPlace(int width, int height, const ScreenRect& area, const FrameMargins& frame) {
    WindowPlace place{{0, 0, width, height}, false};
    place = fitToScreen(place, area, frame);
    const int outerWidth = place.rect.width + frame.left + frame.right;
    const int outerHeight = place.rect.height + frame.top + frame.bottom;
    // Centres the outer frame, not the inside. Area width 800 and inside 600 with frames 10 and 10
    // give outer 620, so x = 0 + 90 + 10 = 100.
    place.rect.x = area.x + (area.width - outerWidth) / 2 + frame.left;
    place.rect.y = area.y + (area.height - outerHeight) / 2 + frame.top;
    // Fitted again because centring can push the frame out of the area when the frame is larger
    // than the area.
    return fitToScreen(place, area, frame);
}

}  // namespace legewort::wertomatik
