#include <cerrno>
#include <map>
#include <set>
#include <system_error>

#include "tools/word_import.h"
#include "wordlist/cp1252.h"
#include "wordlist/staged_folder.h"
#include "wordlist/text_file.h"

namespace legewort::cli {

namespace fs = std::filesystem;

FileFault writeChanges(const std::vector<FileChange>& changes, const DataDir& dataDir,
                       const WriteLock& lock) {
    std::error_code error;
    const fs::path real = fs::canonical(dataDir.path(), error);
    if (error) {
        return {error.value(), dataDir.path()};
    }
    // Entry names as they lie in the folder: new content, or gone.
    std::map<std::string, const FileChange*> written;
    std::set<std::string> removed;
    for (const FileChange& change : changes) {
        if (!change.existing) {
            written[cp1252ToUtf8(change.name)] = &change;
            continue;
        }
        const fs::path& entry = *change.existing;
        if (const int refusal = writeRefusal(entry); refusal != 0) {
            return {refusal, entry};
        }
        std::string name = entry.filename().string();
        if (fs::is_symlink(entry, error)) {
            // A link inside the folder stays a link, and the file it names gets the content;
            // a file elsewhere cannot change in the same step as the folder.
            const fs::path target = fs::canonical(entry, error);
            if (error || target.parent_path() != real) {
                return {EXDEV, entry};
            }
            if (change.remove) {
                removed.insert(name);
                continue;
            }
            name = target.filename().string();
        }
        if (change.remove) {
            removed.insert(name);
        } else {
            written[name] = &change;
        }
    }

    FileFault fault;
    StagedFolder staged = StagedFolder::create(dataDir, lock, fault);
    if (fault.failed()) {
        return fault;
    }
    for (fs::directory_iterator it(real, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (isTemporaryFileName(name) || removed.count(name) > 0) {
            continue;  // a killed writer's leftover travels no further
        }
        if (const auto change = written.find(name); change != written.end()) {
            fault = staged.write(name, change->second->content, it->path());
            written.erase(change);
        } else if (std::error_code kindError;
                   it->is_directory(kindError) && !it->is_symlink(kindError)) {
            // A folder cannot be carried over without moving it, which a kill could strand.
            fault = {EISDIR, it->path()};
        } else {
            fault = staged.carry(name);
        }
        if (fault.failed()) {
            return fault;
        }
    }
    if (error) {
        return {error.value(), real};
    }
    for (const auto& [name, change] : written) {
        fault = staged.write(name, change->content, {});
        if (fault.failed()) {
            return fault;
        }
    }
    return staged.commit();
}

}  // namespace legewort::cli
