/*
 * Reads and writes legewort.ini in the Data folder. readOnDisk takes one snapshot of the file per
 * operation. loadFrom turns that snapshot into items and fills whatever the file lacks from a
 * fallback. save writes back only when the formatted text differs from the snapshot.
 * updateSettings locates the folder and takes its write lock, and the lock-holding overload then
 * reads, applies the change and saves while that one lock is held.
 */
#include "settings_file.h"

#include "wordlist/data_dir.h"
#include "wordlist/field_reader.h"
#include "wordlist/input_file.h"
#include "wordlist/text_file.h"

namespace legewort {

namespace {

// The settings file as it lies in the folder, read once per operation.
struct SettingsOnDisk {
    std::filesystem::path path;  // where it is, or where a new one goes
    bool exists = false;
    std::optional<std::string> bytes;  // empty when missing or unreadable
};

SettingsOnDisk readOnDisk(const DataDir& dataDir) {
    const auto found = dataDir.find(kSettingsFileName);
    if (!found) {
        // Not found: no bytes, and the path the folder resolves the name to, so a later save
        // creates the file there.
        return {dataDir.resolve(kSettingsFileName), false, std::nullopt};
    }
    // A found file whose read gives nothing keeps exists true, which loadFrom reports as
    // unreadable.
    return {*found, true, readWholeFile(*found)};
}

SettingsLoad loadFrom(const SettingsOnDisk& disk, const IniItems& fallback) {
    if (!disk.exists) {
        return {fallback, 0, false};
    }
    // Flagged unreadable so updateSettings refuses to overwrite a file it could not read.
    if (!disk.bytes) {
        return {fallback, 0, true};
    }
    SettingsLoad load = parseSettings(*disk.bytes);
    // Items after the last one parsed come from fallback, not from the parser's defaults; for
    // example, itemsRead 3 takes items 4 to 21 from fallback.
    for (int number = load.itemsRead + 1; number <= IniItems::kCount; ++number) {
        load.items[number] = fallback[number];
    }
    return load;
}

bool save(const WriteLock& lock, const SettingsOnDisk& disk, const IniItems& ini_item) {
    const std::string content = formatSettings(ini_item);
    // Start-up and exit mostly save what the file already holds; such a save costs no flush.
    if (disk.bytes == content) {
        return true;
    }
    return replaceFileAtomically(lock, disk.path, content);
}

SettingsStatus statusOf(const WriteLock& lock) {
    // Busy only when another program held the lock for the whole wait; any other failure to lock
    // counts as Failed.
    return lock.status() == WriteLock::Status::Busy ? SettingsStatus::Busy : SettingsStatus::Failed;
}

}  // namespace

SettingsLoad parseSettings(std::string_view text) {
    SettingsLoad load{IniItems::defaults(), 0};
    FieldReader reader(text);
    // Stops after 21 fields, ignoring the rest, or at the first field the reader cannot give; item
    // numbers start at 1, hence the pre-increment.
    while (load.itemsRead < IniItems::kCount) {
        const auto field = reader.readField();
        if (!field) {
            break;
        }
        load.items[++load.itemsRead] = std::string(*field);
    }
    return load;
}

std::string formatSettings(const IniItems& ini_item) {
    std::string text;
    for (int number = 1; number <= IniItems::kCount; ++number) {
        printLine(text, "\"" + ini_item[number] + "\"");
    }
    return text;
}

SettingsLoad loadSettings(const DataLocation& location) {
    const auto dataDir = location.locate();
    if (!dataDir) {
        // No Data folder is treated like a missing file: defaults, itemsRead 0, not unreadable.
        return {IniItems::defaults(), 0, false};
    }
    return loadFrom(readOnDisk(*dataDir), IniItems::defaults());
}

SettingsUpdate updateSettings(const DataLocation& location, const IniItems& fallback,
                              const SettingsChange& change) {
    const auto dataDir = location.locate();
    if (!dataDir) {
        // Every failure returns fallback as the items, so the caller keeps what it had.
        return {SettingsStatus::Failed, fallback};
    }
    const WriteLock lock = WriteLock::acquire(dataDir->path());
    if (!lock.held()) {
        return {statusOf(lock), fallback};
    }
    // The lock lives until this call returns, so the read, change and save all run under it.
    return updateSettings(lock, *dataDir, fallback, change);
}

SettingsUpdate updateSettings(const WriteLock& lock, const DataDir& dataDir,
                              const IniItems& fallback, const SettingsChange& change) {
    const SettingsOnDisk disk = readOnDisk(dataDir);
    SettingsLoad current = loadFrom(disk, fallback);
    // Checked before change runs, so an unreadable file is neither changed nor written.
    if (current.unreadable) {
        return {SettingsStatus::Unreadable, fallback};
    }
    change(current.items);
    // A save skipped because nothing changed still reports Saved.
    if (!save(lock, disk, current.items)) {
        return {SettingsStatus::Failed, fallback};
    }
    return {SettingsStatus::Saved, current.items};
}

}  // namespace legewort
