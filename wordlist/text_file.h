#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace legewort {

inline constexpr std::string_view kLineEnd = "\r\n";

// Print line: the text and CR LF.
inline void printLine(std::string& out, std::string_view text) {
    out.append(text);
    out.append(kLineEnd);
}

// Replaces target with content so that a crash at any moment leaves either the old or the new
// file whole: the content goes to temp (same folder, overwritten if a stale one lies there), is
// flushed to disk and then renamed over target. On failure target is untouched and temp removed.
bool replaceFileAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                           std::string_view content);

// Appends line and CR LF to the file, creating it if missing, and flushes it to disk. A last line
// that lacks its line end is ended first, so the new line never sticks to it. Existing bytes are
// never rewritten.
bool appendLineToFile(const std::filesystem::path& path, std::string_view line);

// A write beyond the process's file size limit fails with an error the caller handles, instead
// of ending the program. For main() to call once.
void reportOversizeWritesAsErrors();

}  // namespace legewort
