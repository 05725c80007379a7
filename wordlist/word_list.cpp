/*
 * Lookups and edits over the letter files. Each call maps the encoded word to its letter file
 * name, locates the Data folder, then reads or changes only that one file. Lookups take no lock.
 * append and remove take the folder's write lock before reading and hold it until the new content
 * is written. They report every failure as an EditStatus, together with the errno and path behind
 * it.
 */
#include "word_list.h"

#include <cerrno>

#include "cp1252.h"
#include "data_dir.h"
#include "field_reader.h"
#include "field_removal.h"
#include "field_search.h"
#include "input_file.h"
#include "letter_file_name.h"
#include "text_file.h"
#include "write_lock.h"

namespace legewort {

namespace {

// A lock that is not held was either busy for the whole wait or could not be had at all, for
// example when the folder failed to open; only the busy case is reported as Busy.
EditStatus statusOf(const WriteLock& lock) {
    return lock.status() == WriteLock::Status::Busy ? EditStatus::Busy : EditStatus::WriteFailed;
}

}  // namespace

std::optional<bool> WordList::tryLookup(std::string_view encodedWord) const {
    return tryLookup(encodedWord, location_.locate());
}

std::optional<bool> WordList::tryLookup(std::string_view encodedWord,
                                        const std::optional<DataDir>& dataDir) const {
    const auto name = letterFileName(encodedWord);
    // A key that cannot be a file name, or a missing Data folder, means the word cannot be in the
    // list, so the answer is false rather than unknown.
    if (!name || !dataDir) {
        return false;
    }
    auto file = dataDir->openFile(*name);
    if (!file) {
        // Only a missing letter file means the word is absent; any other open error, such as a
        // permission error, leaves the answer empty.
        if (errno == ENOENT) {
            return false;
        }
        return std::nullopt;
    }
    return FieldSearch(encodedWord).inFile(*file);
}

EditResult WordList::append(std::string_view encodedWord) const {
    return appendWord(encodedWord, false);
}

EditResult WordList::appendIfMissing(std::string_view encodedWord) const {
    return appendWord(encodedWord, true);
}

EditResult WordList::appendWord(std::string_view encodedWord, bool onlyIfMissing) const {
    const auto name = letterFileName(encodedWord);
    if (!name) {
        return {EditStatus::UnsafeKey};
    }
    const auto dataDir = location_.locate();
    if (!dataDir) {
        return {EditStatus::NoDataDir};
    }
    const WriteLock lock = WriteLock::acquire(dataDir->path());
    if (!lock.held()) {
        return {statusOf(lock)};
    }
    const auto path = dataDir->resolve(*name);
    // This runs under the lock just taken, so no other writer can add the word between the check
    // and the append; a file that cannot be opened counts as not holding the word.
    if (onlyIfMissing) {
        if (auto file = InputFile::open(path)) {
            if (FieldSearch(encodedWord).inFile(*file)) {
                return {EditStatus::Ok, 0, true};
            }
        }
    }
    if (const int refusal = writeRefusal(path); refusal != 0) {
        return {EditStatus::WriteFailed, 0, false, {refusal, path}};
    }
    // Cleared first, so a failing helper that sets no errno is reported as EIO rather than with a
    // stale value.
    errno = 0;
    if (!appendLineToFile(lock, path, encodedWord)) {
        return {EditStatus::WriteFailed, 0, false, {errno != 0 ? errno : EIO, path}};
    }
    return {};
}

EditResult WordList::remove(std::string_view encodedWord) const {
    const auto name = letterFileName(encodedWord);
    if (!name) {
        return {EditStatus::UnsafeKey};
    }
    const auto dataDir = location_.locate();
    if (!dataDir) {
        return {EditStatus::NoDataDir};
    }
    const WriteLock lock = WriteLock::acquire(dataDir->path());
    if (!lock.held()) {
        return {statusOf(lock)};
    }
    // A missing letter file has nothing to remove: the result is Ok with removed 0, and no file is
    // created.
    const auto path = dataDir->find(*name);
    if (!path) {
        return {};
    }
    errno = 0;
    const auto content = readWholeFile(*path);
    if (!content) {
        // Without a system error the entry is no regular file, as a folder would be.
        return {EditStatus::ReadFailed, 0, false, {errno != 0 ? errno : EISDIR, *path}};
    }
    const FieldRemoval removal = removeField(*content, encodedWord);
    // With no matching line, the file is not rewritten at all.
    if (removal.removed == 0) {
        return {};
    }
    if (const int refusal = writeRefusal(*path); refusal != 0) {
        return {EditStatus::WriteFailed, 0, false, {refusal, *path}};
    }
    errno = 0;
    if (!replaceFileAtomically(lock, *path, removal.text)) {
        return {EditStatus::WriteFailed, 0, false, {errno != 0 ? errno : EIO, *path}};
    }
    return {EditStatus::Ok, removal.removed};
}

}  // namespace legewort
