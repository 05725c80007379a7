#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace legewort {

class InputFile;

// One line of a text: [begin, end), end being the position of its line end or the text's end.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Finds the lines that hold a field equal to a word, with exactly the result of reading the text
// field by field, but at the speed of a substring search: only a line in which the word occurs
// is read field by field. The word must not be empty.
class FieldSearch {
public:
    explicit FieldSearch(std::string_view word) : word_(word) {}

    // The first such line that starts at or after from; from must be at a line start.
    std::optional<LineSpan> findLine(std::string_view text, std::size_t from = 0) const;

    bool lineHasField(std::string_view line) const;

    // Reads the file in blocks from its start and stops at the first matching line.
    bool inFile(InputFile& file, std::size_t blockSize = kDefaultBlockSize) const;

    // The same over any source of bytes: read fills a buffer and says how much it filled (0 at
    // the end, empty on an error).
    using BlockReader = std::function<std::optional<std::size_t>(char* buffer, std::size_t size)>;
    bool inBlocks(const BlockReader& read, std::size_t blockSize) const;

    // Large enough that a read costs little beside the copy, small enough to stay in cache.
    static constexpr std::size_t kDefaultBlockSize = 256 * 1024;
    // Room beyond a block for the unfinished line carried over from the one before.
    static constexpr std::size_t kCarryRoom = 4096;

private:
    std::string word_;
};

// The vector registers a search may use, narrowest first.
enum class VectorWidth { None, Bits128, Bits256, Bits512 };

// The widest this CPU and its system offer (None where the search is not vectorised).
VectorWidth widestVectors();

// First occurrence of needle in text at or after from, or npos. Vectorised where the CPU allows.
std::size_t findSubstring(std::string_view text, std::size_t from, std::string_view needle);

// The same with vectors no wider than width, so every path can be checked on any machine that
// has it.
std::size_t findSubstring(std::string_view text, std::size_t from, std::string_view needle,
                          VectorWidth width);

}  // namespace legewort
