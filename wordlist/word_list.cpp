#include "word_list.h"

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

EditStatus statusOf(const WriteLock& lock) {
    return lock.status() == WriteLock::Status::Busy ? EditStatus::Busy : EditStatus::WriteFailed;
}

}  // namespace

std::optional<bool> WordList::tryLookup(std::string_view encodedWord) const {
    const auto name = letterFileName(encodedWord);
    const auto dataDir = location_.locate();
    if (!name || !dataDir) {
        return false;
    }
    const auto path = dataDir->find(*name);
    if (!path) {
        return false;
    }
    auto file = InputFile::open(*path);
    if (!file) {
        return std::nullopt;
    }
    return FieldSearch(encodedWord).inFile(*file);
}

EditResult WordList::append(std::string_view encodedWord) const {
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
    if (!appendLineToFile(lock, dataDir->resolve(*name), encodedWord)) {
        return {EditStatus::WriteFailed};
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
    const auto path = dataDir->find(*name);
    if (!path) {
        return {};
    }
    const auto content = readWholeFile(*path);
    if (!content) {
        return {EditStatus::ReadFailed};
    }
    const FieldRemoval removal = removeField(*content, encodedWord);
    if (removal.removed == 0) {
        return {};
    }
    if (!replaceFileAtomically(lock, *path, removal.text)) {
        return {EditStatus::WriteFailed};
    }
    return {EditStatus::Ok, removal.removed};
}

}  // namespace legewort
