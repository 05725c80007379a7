#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/data_dir.h"
#include "wordlist/file_fault.h"
#include "wordlist/write_lock.h"

namespace legewort {

// A complete new version of the Data folder, built in a staging folder beside it and swapped in
// with one atomic rename, so that whatever happens (a kill, a full disk, a power cut) the Data
// folder holds the whole old list or the whole new one. Entries that stay as they are carried
// over as hard links: the same files, with their permission bits, owner and content; a symbolic
// link stays a link. The staging folder ".Data~import-k3Xq9a" is removed again unless committed;
// one left by a killed writer is removed by the next import or by verify --repair.
class StagedFolder {
public:
    // An empty staging folder beside dataDir's real folder (a Data that is a link is followed),
    // with the folder's permission bits and owner. The caller holds dataDir's write lock.
    static StagedFolder create(const DataDir& dataDir, const WriteLock& lock, FileFault& fault);

    StagedFolder(StagedFolder&& other) noexcept;
    StagedFolder& operator=(StagedFolder&&) = delete;
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;
    ~StagedFolder();

    bool valid() const { return stagingDescriptor_ >= 0; }

    // Carries the entry name of the Data folder over unchanged.
    FileFault carry(const std::string& name);

    // A new file name with content, with the permission bits and owner of the Data folder's
    // entry like (followed if it is a link), or 0644 when like is empty.
    FileFault write(const std::string& name, std::string_view content,
                    const std::filesystem::path& like);

    // Puts the staging folder in the Data folder's place in one step and removes the old
    // folder. Until the old folder is gone no other writer can start, since the new one is
    // locked too.
    FileFault commit();

private:
    StagedFolder() = default;
    void discard();

    std::filesystem::path real_;     // the Data folder, links resolved
    std::filesystem::path staging_;  // the staging folder beside it
    int dataDescriptor_ = -1;
    int stagingDescriptor_ = -1;  // also holds the new folder's lock
    bool committed_ = false;
};

// Staging folders of imports that were killed, beside dataDir.
std::vector<std::filesystem::path> leftoverStagingFolders(const DataDir& dataDir);

// Removes them; false if one could not be removed. The caller holds the write lock.
bool removeLeftoverStagingFolders(const DataDir& dataDir, const WriteLock& lock);

}  // namespace legewort
