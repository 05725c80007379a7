#pragma once

#include <filesystem>

#include "settings/settings_file.h"

namespace legewort::test {

// Writes legewort.ini beside the program whole, every item replaced, the way every change is
// written: atomically, under the Data folder's write lock, an unchanged file left as it is.
inline bool saveSettings(const std::filesystem::path& appDir, const IniItems& items) {
    return updateSettings(DataLocation::besideProgram(appDir), items,
                          [&items](IniItems& current) { current = items; })
        .saved();
}

}  // namespace legewort::test
