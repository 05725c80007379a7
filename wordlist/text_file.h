#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "wordlist/write_lock.h"

namespace legewort {

inline constexpr std::string_view kLineEnd = "\r\n";

// Print line: the text and CR LF.
inline void printLine(std::string& out, std::string_view text) {
    out.append(text);
    out.append(kLineEnd);
}

// The text with every LF written as CR LF, as the files on disk have it.
std::string withCrLf(std::string_view lfText);

// Replaces target with content so that a crash at any moment leaves either the old or the new
// file whole: the content goes to a temporary file of its own beside target, made new under a
// name no other process uses, is flushed to disk and then renamed over target. The new file keeps
// target's permission bits and owner; a symbolic link stays a link and the file it points to is
// replaced. A target the user may not write, or one without any write permission bit, is left
// alone. Leftovers of writers that died are removed first. On failure target is untouched and
// the temporary file gone. The caller holds the write lock of target's folder.
bool replaceFileAtomically(const WriteLock& lock, const std::filesystem::path& target,
                           std::string_view content);

// The same for a file of the user's own outside the Data folder, such as a board saved under a
// name the player chose: no lock, and no leftovers removed, as another writer may be at work
// there. errno tells why it failed (ENOSPC for a full disk, EFBIG beyond the file size limit).
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// Why the file may not be changed: EACCES when it has no write permission bit at all (a file
// protected on purpose, which not even root rewrites, replaces or deletes) or the user may not
// write it; another error when it cannot be looked at; 0 when it may be changed or is missing.
int writeRefusal(const std::filesystem::path& path);

// Writes all bytes to an open file, going on after interrupted writes; false on any error.
bool writeAll(int descriptor, std::string_view bytes);

// Whether name is that of a temporary file left by replaceFileAtomically (".U.txt~k3Xq9a", or
// the settings file's); a user's ".notes~backup" is not.
bool isTemporaryFileName(std::string_view name);

// Appends line and CR LF to the file, creating it if missing, and flushes it to disk. A last line
// that lacks its line end is ended first, so the new line never sticks to it. Existing bytes are
// never rewritten. The caller holds the Data folder's write lock.
bool appendLineToFile(const WriteLock& lock, const std::filesystem::path& path,
                      std::string_view line);

// A write beyond the process's file size limit fails with an error the caller handles, instead
// of ending the program. For main() to call once.
void reportOversizeWritesAsErrors();

}  // namespace legewort
