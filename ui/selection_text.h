#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/unique_fd.h"

// Pieces of reading a clipboard selection as text that need neither Qt nor a display server:
// which of the offered types to ask for, how to read the answer without blocking and without
// letting it grow without end, and how to make sure the result is UTF-8.

namespace legewort {

// The offered type to request for text, or none when the selection holds no text. Wayland
// clients name UTF-8 text "text/plain;charset=utf-8"; selections that come from X11 clients
// through Xwayland often carry only the X11 name "UTF8_STRING"; plain "text/plain" is the last
// resort because its encoding is not stated. The returned string is the offered spelling,
// which is what the owner expects to be asked for.
std::optional<std::string> chooseTextMimeType(const std::vector<std::string>& offered);

// The bytes as UTF-8: valid UTF-8 stays as it is, anything else is taken as Latin-1, which is
// what an older program that offers "text/plain" most likely wrote.
std::string toValidUtf8(const std::string& bytes);

// Collects what a clipboard owner writes into a pipe, one non-blocking read at a time, up to a
// limit. Whoever drives it waits for the descriptor to become readable and gives up after a
// time of its own choosing.
class BoundedTextReader {
public:
    enum class Status {
        NeedMore,  // the pipe is open but empty for now
        Complete,  // the owner closed its end: text() is all of it
        TooLarge,  // more than the limit arrived; the rest is not read
        Failed,    // read error
    };

    BoundedTextReader(UniqueFd readEnd, std::size_t limit);

    int fd() const { return readEnd_.get(); }
    // Reads whatever the pipe holds right now, never blocking.
    Status readAvailable();
    const std::string& text() const { return text_; }

private:
    UniqueFd readEnd_;
    std::size_t limit_;
    std::string text_;
};

}  // namespace legewort
