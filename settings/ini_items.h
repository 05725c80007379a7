#pragma once

#include <array>
#include <cassert>
#include <string>

namespace legewort {

// The 21 settings items, numbered 1 to 21 as the file orders them; the position is the meaning.
// Texts are Windows-1252 bytes, kept exactly as read.
class IniItems {
public:
    static constexpr int kCount = 21;

    // Item numbers with a meaning of their own; 6 to 21 are carried along untouched.
    static constexpr int kTitle = 1;
    static constexpr int kDate = 2;
    static constexpr int kWordCount = 3;
    static constexpr int kViewSize = 4;
    static constexpr int kEntryCount = 5;

    // What a start without a (complete) settings file uses.
    static IniItems defaults();

    std::string& operator[](int number) { return items_[index(number)]; }
    const std::string& operator[](int number) const { return items_[index(number)]; }

    bool operator==(const IniItems&) const = default;

private:
    static std::size_t index(int number) {
        assert(number >= 1 && number <= kCount);
        return static_cast<std::size_t>(number - 1);
    }

    std::array<std::string, kCount> items_;
};

}  // namespace legewort
