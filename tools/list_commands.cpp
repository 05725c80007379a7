#include "list_commands.h"

#include <unistd.h>

#include <map>

#include "settings/settings_file.h"
#include "tools/exit_code.h"
#include "tools/german_text.h"
#include "tools/list_verification.h"
#include "tools/progress_bar.h"
#include "wordlist/cp1252.h"
#include "wordlist/input_file.h"

namespace legewort::cli {

namespace {

// Long imports show a progress bar when a person watches.
constexpr std::size_t kProgressFromBytes = 4 * 1024 * 1024;
// Faults of one kind shown per file before they are only counted.
constexpr std::size_t kShownPerKind = 10;

void printSummary(const ImportSummary& s, std::ostream& out) {
    out << "gelesen: " << withThousandsPoints(s.read) << "\n"
        << "aufgenommen: " << withThousandsPoints(s.imported) << "\n"
        << "doppelt: " << withThousandsPoints(s.duplicates) << "\n"
        << "übergangen: " << withThousandsPoints(s.skippedTotal()) << "\n";
    const std::pair<SkipReason, const char*> reasons[] = {
        {SkipReason::NotInCodePage, "Zeichen außerhalb von Windows-1252"},
        {SkipReason::NotLetters, "Zeichen, die keine Buchstaben sind"},
        {SkipReason::Abbreviation, "Abkürzungen"},
        {SkipReason::TooShort, "zu kurz"},
        {SkipReason::TooLong, "zu lang"},
    };
    for (const auto& [reason, name] : reasons) {
        if (const std::size_t count = s.skipped[static_cast<std::size_t>(reason)]; count > 0) {
            out << "  " << name << ": " << withThousandsPoints(count) << "\n";
        }
    }
    out << "Wörter in der Liste: " << withThousandsPoints(s.wordsInList) << "\n";
}

}  // namespace

int runImport(const std::filesystem::path& file, const ImportOptions& options,
              const DataLocation& data, std::ostream& out, std::ostream& err) {
    const auto text = readWholeFile(file);
    if (!text) {
        err << "Fehler: " << file.string() << " ist nicht lesbar\n";
        return kFileError;
    }
    const auto dataDir = data.locateOrCreate();
    if (!dataDir) {
        err << "Fehler: der Datenordner konnte nicht angelegt werden\n";
        return kFileError;
    }
    // Held to the end, so no other program's change falls between two letter files or between
    // the words and the count they give.
    const WriteLock lock = WriteLock::acquire(dataDir->path());
    if (!lock.held()) {
        if (lock.status() == WriteLock::Status::Busy) {
            err << kListBusy;
        } else {
            err << "Fehler: der Datenordner ist nicht lesbar\n";
        }
        return kFileError;
    }
    ProgressBar bar(err, "Einlesen", text->size() >= kProgressFromBytes && ::isatty(2) == 1);
    const ImportSummary summary =
        importWordList(*text, *dataDir, lock, options,
                       [&bar](std::size_t done, std::size_t total) { bar.update(done, total); });
    bar.finish();
    printSummary(summary, out);
    if (!summary.error.empty()) {
        err << "Fehler: Buchstabendatei " << summary.error << "\n";
        return kFileError;
    }
    const auto date = utf8ToCp1252(monthAndYear(currentMonth())).value_or("");
    const SettingsUpdate update =
        updateSettings(lock, *dataDir, IniItems::defaults(), [&](IniItems& items) {
            items[IniItems::kDate] = date;
            items[IniItems::kWordCount] = withThousandsPoints(summary.wordsInList);
        });
    if (update.status == SettingsStatus::Unreadable) {
        err << "Fehler: legewort.ini ist nicht lesbar; Datum und Wortzahl wurden nicht "
               "eingetragen\n";
        return kFileError;
    }
    if (!update.saved()) {
        err << "Fehler: legewort.ini konnte nicht geschrieben werden\n";
        return kFileError;
    }
    return kOk;
}

int runVerify(const DataLocation& data, std::ostream& out, std::ostream& err) {
    const auto dataDir = data.locate();
    if (!dataDir) {
        err << "Fehler: Datenordner nicht gefunden\n";
        return kFileError;
    }
    const Verification result = verifyLetterFiles(*dataDir);
    if (!result.unreadable.empty()) {
        err << "Fehler: " << result.unreadable << " ist nicht lesbar\n";
        return kFileError;
    }
    std::map<std::pair<std::filesystem::path, Fault>, std::size_t> shown;
    for (const FaultReport& report : result.faults) {
        if (++shown[{report.file, report.fault}] <= kShownPerKind) {
            out << report.file.filename().string() << ":" << report.line << ": "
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
    out << withThousandsPoints(result.words) << " Wörter in " << result.files
        << (result.files == 1 ? " Buchstabendatei" : " Buchstabendateien") << "; "
        << (result.faults.empty() ? "keine Fehler"
                                  : withThousandsPoints(result.faults.size()) + " Fehler")
        << "\n";
    return result.faults.empty() ? kOk : kNegative;
}

}  // namespace legewort::cli
