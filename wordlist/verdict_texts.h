#pragma once

#include <string>
#include <string_view>

namespace legewort {

// The check run's verdicts. Players know them by heart and legewort-cli prints them too, so
// every character counts.
inline constexpr std::string_view kTooLongSuffix = " > 9 Buchstaben!";
inline constexpr std::string_view kAllAllowed = "alle Wörter sind erlaubt";
inline constexpr std::string_view kSomeNotAllowed = "mindestens ein Wort ist nicht erlaubt";

// One word: in double quotes, then " ist erlaubt" or " ist nicht erlaubt".
inline std::string oneWordVerdict(std::string_view word, bool allowed) {
    std::string text = "\"";
    text += word;
    text += allowed ? "\" ist erlaubt" : "\" ist nicht erlaubt";
    return text;
}

}  // namespace legewort
