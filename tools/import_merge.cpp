/*
 * Plans an import without writing anything. For each letter key the read word list filled, it
 * works out the letter file's new content: the new words alone on replace or when no file exists
 * yet, or else the existing file followed by the words it lacks. It counts imported words,
 * duplicates and the total in the list. On replace it also schedules the removal of letter files
 * the list left untouched. The plan's changes are meant for writeChanges.
 */
#include <algorithm>
#include <cerrno>

#include "tools/word_import.h"
#include "wordlist/field_reader.h"
#include "wordlist/input_file.h"
#include "wordlist/letter_file_name.h"
#include "wordlist/letter_files.h"
#include "wordlist/text_file.h"

namespace legewort::cli {

namespace {

// The sort and dedup let binary_search test membership and let size() count distinct words.
std::vector<std::string_view> distinctFields(std::string_view text) {
    std::vector<std::string_view> fields;
    FieldReader reader(text);
    while (const auto field = reader.readField()) {
        if (!field->empty()) {
            fields.push_back(*field);
        }
    }
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

}  // namespace

ImportPlan mergeWithList(const ListReading& reading, const DataDir& dataDir,
                         const ImportOptions& options) {
    ImportPlan plan;
    plan.duplicates = reading.repeated;
    // Indexed by the key's byte value; marks which letter files the plan already covers.
    std::array<bool, 256> listed{};
    for (std::size_t key = 0; key < reading.byKey.size(); ++key) {
        const std::vector<std::string>& all = reading.byKey[key];
        if (all.empty()) {
            continue;
        }
        listed[key] = true;
        FileChange change{letterFileNameOfKey(static_cast<char>(key)),
                          dataDir.find(letterFileNameOfKey(static_cast<char>(key))),
                          {},
                          false};
        std::vector<std::string_view> fresh(all.begin(), all.end());
        if (!options.replace && change.existing) {
            errno = 0;
            const auto existing = readWholeFile(*change.existing);
            if (!existing) {
                // A failed read that left errno at 0 is reported as EISDIR, and the plan stops at
                // the first such fault.
                plan.fault = {errno != 0 ? errno : EISDIR, *change.existing};
                return plan;
            }
            const auto known = distinctFields(*existing);
            const auto kept =
                std::remove_if(fresh.begin(), fresh.end(), [&](std::string_view word) {
                    return std::binary_search(known.begin(), known.end(), word);
                });
            // Words already in the file count as duplicates, added to those repeated within the
            // word list.
            plan.duplicates += static_cast<std::size_t>(fresh.end() - kept);
            fresh.erase(kept, fresh.end());
            // The file's distinct words count toward the total even when nothing new is added.
            plan.wordsInList += known.size();
            if (fresh.empty()) {
                continue;
            }
            change.content = *existing;
            // A missing final line end is added so the first new word starts its own line.
            if (!change.content.empty() && !isLineEnd(change.content.back())) {
                change.content.append(kLineEnd);
            }
        }
        // The reserve guesses each word at the first word's length plus two bytes. fresh is never
        // empty here: on replace it holds all of a non-empty list, and on merge the empty case
        // went on above.
        change.content.reserve(change.content.size() + fresh.size() * (fresh.front().size() + 2));
        for (const std::string_view word : fresh) {
            printLine(change.content, word);
        }
        plan.imported += fresh.size();
        plan.wordsInList += fresh.size();
        plan.changes.push_back(std::move(change));
    }

    // The letter files the word list did not touch: dropped on replace, counted on merge.
    for (const LetterFile& file : letterFilesIn(dataDir)) {
        if (listed[static_cast<unsigned char>(file.key)]) {
            continue;
        }
        if (options.replace) {
            plan.changes.push_back({letterFileNameOfKey(file.key), file.path, {}, true});
        } else if (const auto existing = readWholeFile(file.path)) {
            plan.wordsInList += distinctFields(*existing).size();
        }
    }
    return plan;
}

}  // namespace legewort::cli
