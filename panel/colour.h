#pragma once

#include <optional>

namespace legewort {

// The colours the main window shows: four fixed ones and two of the desktop's own.
enum class Colour {
    WindowText,  // the system's colour for text in entry boxes
    ButtonFace,  // the system's colour for button faces
    Green,
    Red,
    LightGreen,
    LightRed,
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Rgb&) const = default;
};

// The red, green and blue components of a fixed colour; empty for the desktop's colours.
constexpr std::optional<Rgb> fixedRgb(Colour colour) {
    switch (colour) {
        case Colour::Green:
            return Rgb{0, 128, 0};
        case Colour::Red:
            return Rgb{255, 0, 0};
        case Colour::LightGreen:
            return Rgb{192, 255, 192};
        case Colour::LightRed:
            return Rgb{255, 192, 192};
        case Colour::WindowText:
        case Colour::ButtonFace:
            break;
    }
    return std::nullopt;
}

}  // namespace legewort
