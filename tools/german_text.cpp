/*
 * Turns dates, errno values and counts into the German text the tools print.
 */
#include "german_text.h"

#include <array>
#include <cerrno>
#include <ctime>

namespace legewort::cli {

std::chrono::year_month currentMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r writes into local rather than a shared buffer. tm_year counts from 1900 and
    // tm_mon from 0, hence the +1900 and +1.
    localtime_r(&now, &local);
    return std::chrono::year(local.tm_year + 1900) /
           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1));
}

std::string monthAndYear(std::chrono::year_month yearMonth) {
    static constexpr std::array<const char*, 12> kMonths = {
        "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    const unsigned month = static_cast<unsigned>(yearMonth.month());
    // at() throws std::out_of_range for a month outside 1 to 12 instead of reading past the table.
    return std::string(kMonths.at(month - 1)) + " " +
           std::to_string(static_cast<int>(yearMonth.year()));
}

std::string systemReason(int error) {
    switch (error) {
        case ENOSPC:
            return "kein Platz mehr auf dem Datenträger";
        case EDQUOT:
            return "das Speicherkontingent ist erschöpft";
        case EFBIG:
            return "die Datei wird zu groß";
        case EACCES:
        case EPERM:
            return "schreibgeschützt oder keine Berechtigung";
        case EROFS:
            return "der Datenträger ist schreibgeschützt";
        case ENOENT:
            return "nicht vorhanden";
        case ENOTDIR:
            return "kein Ordner";
        case EISDIR:
            return "ein Ordner, wo eine Datei stehen sollte";
        case ELOOP:
            return "eine Verknüpfung, die im Kreis führt";
        case EXDEV:
            return "liegt außerhalb des Datenordners oder auf einem anderen Datenträger";
        case EIO:
            return "Ein-/Ausgabefehler des Datenträgers";
        case EMLINK:
            return "zu viele Verknüpfungen";
        case ENAMETOOLONG:
            return "der Name ist zu lang";
        case EINVAL:
        case ENOSYS:
        case EOPNOTSUPP:
            // All three codes are read as the file system failing to swap the folder in one step.
            return "das Dateisystem kann den Ordner nicht in einem Schritt tauschen";
        default:
            return "Systemfehler " + std::to_string(error);
    }
}

std::string withThousandsPoints(std::size_t value) {
    std::string digits = std::to_string(value);
    // Inserts run from the right in steps of three, so each insert leaves the positions still to
    // come unchanged. 1234567 gets points at 4 and then at 1, giving 1.234.567, and 123 gets none.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, '.');
    }
    return digits;
}

}  // namespace legewort::cli
