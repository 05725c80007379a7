#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "finder/tiles.h"

namespace legewort::finder {

// The tiles a player holds: up to seven, letters and blanks.
class Rack {
public:
    Rack() = default;

    // Reads a rack as a player types it: letters in either case (umlauts included), `?` for a
    // blank. Refused, with a German reason, if a character is no tile or there are more than
    // seven tiles or none.
    struct Parsed;
    static Parsed parse(std::string_view utf8);

    int count(Letter letter) const { return counts_[letter]; }
    int blanks() const { return blanks_; }
    int size() const { return size_; }

    void add(Letter letter);
    void addBlank();
    // Takes a tile off the rack; false, and nothing changed, if the rack holds none.
    bool remove(Letter letter);
    bool removeBlank();

    // The points of the tiles held (blanks 0).
    int faceValue() const;

    // The rack as typed: letters in alphabet order, then one `?` per blank.
    std::string text() const;

    friend bool operator==(const Rack&, const Rack&) = default;

private:
    std::array<std::uint8_t, kLetterCount> counts_{};
    int blanks_ = 0;
    int size_ = 0;
};

struct Rack::Parsed {
    std::optional<Rack> rack;
    std::string error;  // German, when there is no rack
};

}  // namespace legewort::finder
