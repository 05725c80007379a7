#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "settings/ini_items.h"
#include "wordlist/data_location.h"
#include "wordlist/write_lock.h"

namespace legewort {

inline constexpr std::string_view kSettingsFileName = "legewort.ini";

struct SettingsLoad {
    IniItems items;           // what was read; defaults for items the file did not hold
    int itemsRead = 0;        // 21 for a complete file, 0 when there was none
    bool unreadable = false;  // the file is there but could not be read: do not overwrite it
};

// Items from the text of a settings file: one field per item, in order; extra lines are ignored.
SettingsLoad parseSettings(std::string_view text);

// Each item between double quotes on a line of its own, every line ending with CR LF.
std::string formatSettings(const IniItems& ini_item);

// Reads legewort.ini from the data folder. A missing, unreadable or short file is no error: the
// items it lacks come from the defaults.
SettingsLoad loadSettings(const DataLocation& location);

enum class SettingsStatus {
    Saved,
    Unreadable,  // the file is there but could not be read: it is left alone
    Busy,        // another program kept the write lock for the whole wait
    Failed,      // no Data folder, or the file could not be written; it is as it was
};

struct SettingsUpdate {
    SettingsStatus status = SettingsStatus::Saved;
    IniItems items;  // what the file holds afterwards (when saved)

    bool saved() const { return status == SettingsStatus::Saved; }
};

// Reads legewort.ini as it stands, lets change set the items its caller owns and writes the
// result, all under the Data folder's write lock, so items that another program wrote meanwhile
// stay. Items the file lacks come from fallback. The caller may hold the lock already.
using SettingsChange = std::function<void(IniItems&)>;
SettingsUpdate updateSettings(const DataLocation& location, const IniItems& fallback,
                              const SettingsChange& change);
SettingsUpdate updateSettings(const WriteLock& lock, const DataDir& dataDir,
                              const IniItems& fallback, const SettingsChange& change);

// The same for the Data folder beside the program.
inline SettingsLoad loadSettings(const std::filesystem::path& appDir) {
    return loadSettings(DataLocation::besideProgram(appDir));
}

}  // namespace legewort
