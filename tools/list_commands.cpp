/*
 * Runs the import and verify commands on the word list's data folder. runImport reads and
 * classifies the file and refuses binary or wordless input. It then takes the write lock, merges
 * with the letter files, adds the updated legewort.ini and hands all changes to writeChanges
 * together, printing the summary only after that succeeds. runVerify can clear leftovers and reset
 * the ini's word count first; it prints at most ten faults per file and kind, and returns
 * kNegative when real faults remain.
 */
#include "list_commands.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>

#include "settings/settings_file.h"
#include "tools/exit_code.h"
#include "tools/german_text.h"
#include "tools/list_verification.h"
#include "tools/progress_bar.h"
#include "wordlist/cp1252.h"
#include "wordlist/input_file.h"
#include "wordlist/staged_folder.h"

namespace legewort::cli {

namespace {

// Long imports show a progress bar when a person watches.
constexpr std::size_t kProgressFromBytes = 4 * 1024 * 1024;
// Faults of one kind shown per file before they are only counted.
constexpr std::size_t kShownPerKind = 10;

// Prints the skip total, then each reason with a nonzero count, in a fixed order.
void printSkipped(const ListReading& reading, std::ostream& out) {
    out << "übergangen: " << withThousandsPoints(reading.skippedTotal()) << "\n";
    const std::pair<SkipReason, const char*> reasons[] = {
        {SkipReason::NotInCodePage, "Zeichen außerhalb von Windows-1252"},
        {SkipReason::NotLetters, "Zeichen, die keine Buchstaben sind"},
        {SkipReason::Abbreviation, "Abkürzungen"},
        {SkipReason::TooShort, "zu kurz"},
        {SkipReason::TooLong, "zu lang"},
    };
    for (const auto& [reason, name] : reasons) {
        if (const std::size_t count = reading.skipped[static_cast<std::size_t>(reason)];
            count > 0) {
            out << "  " << name << ": " << withThousandsPoints(count) << "\n";
        }
    }
}

void printSummary(const ListReading& reading, const ImportPlan& plan, std::ostream& out) {
    out << "gelesen: " << withThousandsPoints(reading.read) << "\n"
        << "aufgenommen: " << withThousandsPoints(plan.imported) << "\n"
        << "doppelt: " << withThousandsPoints(plan.duplicates) << "\n";
    printSkipped(reading, out);
    out << "Wörter in der Liste: " << withThousandsPoints(plan.wordsInList) << "\n";
}

constexpr std::string_view kNothingChanged = "; die Wortliste ist unverändert\n";

int fileFailure(const FileFault& fault, std::ostream& err) {
    err << "Fehler: " << fault.path.string() << ": " << systemReason(fault.error)
        << kNothingChanged;
    return kFileError;
}

}  // namespace

int runImport(const std::filesystem::path& file, const ImportOptions& options,
              const DataLocation& data, std::ostream& out, std::ostream& err) {
    // Cleared so that the reason names this read's errno; a failure that leaves it at 0 is shown
    // as EISDIR.
    errno = 0;
    const auto text = readWholeFile(file);
    if (!text) {
        err << "Fehler: " << file.string() << " ist nicht lesbar ("
            << systemReason(errno != 0 ? errno : EISDIR) << ")\n";
        return kFileError;
    }
    ListReading reading;
    {
        // The bar is wanted only for files of 4 MiB or more while stderr is a terminal, and the
        // block confines it to the reading.
        ProgressBar bar(err, "Einlesen", text->size() >= kProgressFromBytes && ::isatty(2) == 1);
        reading = readWordList(*text, options, [&bar](std::size_t done, std::size_t total) {
            bar.update(done, total);
        });
    }
    // Nonsense is refused before the list is even looked at.
    if (reading.binary) {
        err << "Fehler: " << file.string()
            << " ist keine Wortliste (Nullbytes oder Steuerzeichen statt Text)" << kNothingChanged;
        return kRefused;
    }
    if (reading.words == 0) {
        err << "Fehler: " << file.string() << " enthält kein gültiges Wort" << kNothingChanged
            << "gelesen: " << withThousandsPoints(reading.read) << "\n";
        // The skip reasons go to err, so the user sees why no word was taken.
        printSkipped(reading, err);
        return kRefused;
    }
    const auto dataDir = data.locateOrCreate();
    if (!dataDir) {
        err << "Fehler: der Datenordner konnte nicht angelegt werden\n";
        return kFileError;
    }
    // Held to the end, so no other program's change falls between reading a letter file and
    // the new folder taking the old one's place.
    const WriteLock lock = WriteLock::acquire(dataDir->path());
    if (!lock.held()) {
        if (lock.status() == WriteLock::Status::Busy) {
            err << kListBusy;
        } else {
            err << "Fehler: der Datenordner ist nicht lesbar\n";
        }
        return kFileError;
    }
    removeLeftoverStagingFolders(*dataDir, lock);
    ImportPlan plan = mergeWithList(reading, *dataDir, options);
    if (plan.fault.failed()) {
        return fileFailure(plan.fault, err);
    }
    // An unreadable legewort.ini stops the import before anything is written.
    const SettingsLoad settings = loadSettings(DataLocation::folder(dataDir->path()));
    if (settings.unreadable) {
        err << "Fehler: legewort.ini ist nicht lesbar" << kNothingChanged;
        return kFileError;
    }
    IniItems items = settings.items;
    // The date is kept in Windows-1252; if the conversion fails, it is stored empty.
    items[IniItems::kDate] = utf8ToCp1252(monthAndYear(currentMonth())).value_or("");
    items[IniItems::kWordCount] = withThousandsPoints(plan.wordsInList);
    // legewort.ini joins the letter files in the same change list, so one writeChanges call writes
    // them all.
    plan.changes.push_back({std::string(kSettingsFileName), dataDir->find(kSettingsFileName),
                            formatSettings(items), false});
    if (const FileFault fault = writeChanges(plan.changes, *dataDir, lock); fault.failed()) {
        return fileFailure(fault, err);
    }
    printSummary(reading, plan, out);
    return kOk;
}

int runVerify(const DataLocation& data, bool repair, std::ostream& out, std::ostream& err) {
    const auto dataDir = data.locate();
    if (!dataDir) {
        err << "Fehler: Datenordner nicht gefunden\n";
        return kFileError;
    }
    // Repair runs first, so the check below sees the folder without the leftovers.
    if (repair && !repairLeftovers(*dataDir)) {
        err << "Fehler: die Überbleibsel abgebrochener Schreibvorgänge konnten nicht entfernt "
               "werden\n";
        return kFileError;
    }
    Verification result = verifyDataFolder(*dataDir);
    if (!result.unreadable.empty()) {
        err << "Fehler: " << result.unreadable << " ist nicht lesbar\n";
        return kFileError;
    }
    // The count in legewort.ini is what the window shows; add and remove leave it alone, so it
    // differs in normal use. A note, then, not an error; the repair sets it.
    const auto countNote = std::find_if(
        result.faults.begin(), result.faults.end(),
        [](const FaultReport& report) { return report.fault == Fault::SettingsCount; });
    // Taken out of the faults, the count note neither prints as a fault nor makes the exit code
    // kNegative.
    std::optional<FaultReport> note;
    if (countNote != result.faults.end()) {
        note = *countNote;
        result.faults.erase(countNote);
    }
    // With --repair the count is set to the number of words just verified, and the note is then
    // dropped.
    if (note && repair) {
        const std::string count = withThousandsPoints(result.words);
        const SettingsUpdate update =
            updateSettings(DataLocation::folder(dataDir->path()), IniItems{},
                           [&count](IniItems& items) { items[IniItems::kWordCount] = count; });
        if (!update.saved()) {
            err << "Fehler: die Wortzahl in legewort.ini konnte nicht gesetzt werden\n";
            return kFileError;
        }
        out << "legewort.ini: Wortzahl auf " << count << " gesetzt\n";
        note.reset();
    }
    std::map<std::pair<std::filesystem::path, Fault>, std::size_t> shown;
    for (const FaultReport& report : result.faults) {
        // Counts per file and fault kind: with 13 faults of one kind in one file, ten lines print
        // here and the loop below adds "3 weitere Zeilen".
        if (++shown[{report.file, report.fault}] <= kShownPerKind) {
            out << report.file.filename().string()
                << (report.line > 0 ? ":" + std::to_string(report.line) : std::string()) << ": "
                << faultName(report.fault)
                << (report.detail.empty() ? "" : " (" + report.detail + ")") << "\n";
        }
    }
    for (const auto& [where, count] : shown) {
        if (count > kShownPerKind) {
            out << where.first.filename().string() << ": " << count - kShownPerKind
                << " weitere Zeilen: " << faultName(where.second) << "\n";
        }
    }
    if (note) {
        out << "Hinweis: " << note->file.filename().string() << ": " << faultName(note->fault)
            << " (" << note->detail << "; verify --repair setzt sie)\n";
    }
    out << withThousandsPoints(result.words) << " Wörter in " << result.files
        << (result.files == 1 ? " Buchstabendatei" : " Buchstabendateien") << "; "
        << (result.faults.empty() ? "keine Fehler"
                                  : withThousandsPoints(result.faults.size()) + " Fehler")
        << "\n";
    // kOk only when nothing but the count note was found.
    return result.faults.empty() ? kOk : kNegative;
}

}  // namespace legewort::cli
