/*
 * Picks a text type from a clipboard offer in a fixed order of preference, reads a pipe in
 * 4096-byte chunks without blocking until it ends, stalls, fails or passes a byte limit, and turns
 * the result into UTF-8.
 */
#include "ui/selection_text.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "wordlist/utf8.h"

namespace legewort {

namespace {

// Folds only ASCII letters; bytes above 127 compare as they are.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> chooseTextMimeType(const std::vector<std::string>& offered) {
    static constexpr std::array<std::string_view, 4> preferred = {
        "text/plain;charset=utf-8", "text/plain; charset=utf-8", "UTF8_STRING", "text/plain"};
    // The outer loop is the preference, so an offer listing "text/plain" before "UTF8_STRING"
    // still yields "UTF8_STRING".
    for (const std::string_view wanted : preferred) {
        for (const std::string& type : offered) {
            if (equalsIgnoringCase(type, wanted)) {
                return type;
            }
        }
    }
    return std::nullopt;
}

std::string toValidUtf8(const std::string& bytes) {
    if (isValidUtf8(bytes)) {
        return bytes;
    }
    std::string utf8;
    // Each Latin-1 byte becomes at most two UTF-8 bytes.
    utf8.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        appendUtf8(utf8, static_cast<unsigned char>(c));  // Latin-1 is the first 256 code points
    }
    return utf8;
}

BoundedTextReader::BoundedTextReader(UniqueFd readEnd, std::size_t limit)
    : readEnd_(std::move(readEnd)), limit_(limit) {}

BoundedTextReader::Status BoundedTextReader::readAvailable() {
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t count = ::read(readEnd_.get(), buffer.data(), buffer.size());
        if (count > 0) {
            // Checked before appending, so text_ never exceeds the limit: with a limit of 65536
            // and 65000 bytes held, a 4096-byte read is refused whole.
            if (text_.size() + static_cast<std::size_t>(count) > limit_) {
                return Status::TooLarge;
            }
            text_.append(buffer.data(), static_cast<std::size_t>(count));
        } else if (count == 0) {
            return Status::Complete;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Status::NeedMore;
        } else {
            return Status::Failed;
        }
    }
}

}  // namespace legewort
