/*
 * Holds a rack as per-letter counts plus a blank count, and reads it from and writes it back to
 * typed text. parse adds each tile through add or addBlank; size_ counts letters and blanks
 * together, and each add or remove moves it in step.
 */
#include "finder/rack.h"

#include "wordlist/word_rule.h"

#include "wordlist/cp1252.h"
#include "wordlist/utf8.h"

namespace legewort::finder {

namespace {

// The first character of the text, whole, for a message.
std::string firstCharacter(std::string_view utf8) {
    return std::string(utf8Prefix(utf8, 1));
}

}  // namespace

Rack::Parsed Rack::parse(std::string_view typed) {
    Rack rack;
    // Composed as every typed word is, so A and a combining diaeresis are the tile Ä.
    const std::string utf8 = composeUtf8(typed);
    std::string_view rest = utf8;
    while (!rest.empty()) {
        // Takes a whole character, which may be several bytes, so the rest is cut by its byte
        // length.
        const std::string character = firstCharacter(rest);
        rest.remove_prefix(character.size());
        const auto byte = utf8ToCp1252(character);
        std::optional<Letter> letter;
        // A character with no single Windows-1252 byte gets no letter and ends in the error below.
        if (byte && byte->size() == 1) {
            letter = letterOfCp1252AnyCase((*byte)[0]);
        }
        if (character == "?") {
            rack.addBlank();
        } else if (letter) {
            rack.add(*letter);
        } else {
            return {std::nullopt, "„" + printableUtf8(character) +
                                      "“ ist kein Spielstein (A–Z, Ä, Ö, Ü, ? für einen Blanko)"};
        }
        // Checked after each tile, so an eighth tile ends the parse at once.
        if (rack.size() > kRackSize) {
            return {std::nullopt, "mehr als sieben Steine auf dem Bänkchen"};
        }
    }
    // Reached only for empty input, since every character either adds a tile or returns.
    if (rack.size() == 0) {
        return {std::nullopt, "keine Steine auf dem Bänkchen"};
    }
    return {rack, {}};
}

void Rack::add(Letter letter) {
    ++counts_[letter];
    ++size_;
}

void Rack::addBlank() {
    ++blanks_;
    ++size_;
}

bool Rack::remove(Letter letter) {
    if (counts_[letter] == 0) {
        return false;
    }
    --counts_[letter];
    --size_;
    return true;
}

bool Rack::removeBlank() {
    if (blanks_ == 0) {
        return false;
    }
    --blanks_;
    --size_;
    return true;
}

int Rack::faceValue() const {
    int value = 0;
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        value += counts_[letter] * letterPoints(letter);
    }
    return value;
}

std::string Rack::text() const {
    std::string text;
    // Order follows the Letter numbering, so umlauts come after Z: a rack parsed from "ü?a" gives
    // "AÜ?".
    for (Letter letter = 0; letter < kLetterCount; ++letter) {
        for (int i = 0; i < counts_[letter]; ++i) {
            text += utf8OfLetter(letter);
        }
    }
    text.append(static_cast<std::size_t>(blanks_), '?');
    return text;
}

}  // namespace legewort::finder
