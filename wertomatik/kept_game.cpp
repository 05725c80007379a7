/*
 * Keeps the game between runs as files in one config folder: the position (the board's lines, then
 * a "Bänkchen: " line), the game record, the record of the game before it and the window's place.
 * open() takes the folder's write lock without waiting; without the lock the window only reads,
 * and every writer refuses with a German reason. open() reads the game record, then the position
 * file, and only when that file is absent falls back to the older board and rack pair, which it
 * rewrites as a position file and then deletes. A file that exists but cannot be read or parsed is
 * renamed aside by a writing window, and the player is told where it went. Writes go through
 * replaceFileAtomically under the lock, and a failure's errno is turned into a German reason.
 */
#include "wertomatik/kept_game.h"

#include <cerrno>
#include <system_error>

#include "wordlist/input_file.h"
#include "wordlist/text_file.h"
#include "wordlist/utf8.h"

namespace legewort::wertomatik {

namespace fs = std::filesystem;
using namespace legewort::finder;

namespace {

// Written after the board by keptPositionText; parseKeptPosition accepts a rack only on the line
// right after the board, and only behind this label.
constexpr std::string_view kRackLabel = "Bänkchen: ";

// Drops one trailing CR, so a file with CRLF line ends parses like one with LF line ends.
std::string_view withoutLineEnd(std::string_view line) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// What the player is told of a kept file that cannot be read, and where it went.
std::string unreadableMessage(const fs::path& file, const std::string& why) {
    std::string message =
        "Das gespeicherte Spiel " + file.string() + " ist nicht lesbar (" + why + "). ";
    // When the rename fails, the message says instead that the file stays where it is.
    if (const auto aside = moveAside(file)) {
        message += "Es liegt unverändert unter " + aside->string() + ".";
    } else {
        message += "Es bleibt unverändert liegen; Wertomatik speichert nichts darüber.";
    }
    return message;
}

// Both fields empty means the file is absent or its status could not be taken; problem is set only
// when the file is there but reading it failed.
struct Read {
    std::optional<std::string> bytes;  // none: missing or unreadable
    std::string problem;               // German, when there and unreadable
};

Read readKept(const fs::path& file) {
    std::error_code error;
    // symlink_status looks at the entry itself, so a link whose target is gone is not treated as
    // missing.
    const auto status = fs::symlink_status(file, error);
    if (error || !fs::exists(status)) {
        return {};
    }
    // errno is cleared first, so a failure that sets no errno is reported as EIO rather than as
    // some earlier error.
    errno = 0;
    auto bytes = readWholeFile(file, KeptGame::kMaxFileBytes);
    if (!bytes) {
        return {std::nullopt, readFailureText(errno != 0 ? errno : EIO)};
    }
    return {std::move(bytes), {}};
}

}  // namespace

// For a rack "ENRST?" this gives the board's lines with CRLF ends, then "Bänkchen: ENRST?" and the
// line end.
std::string keptPositionText(const KeptPosition& position) {
    return withCrLf(position.board.text()) + std::string(kRackLabel) + position.rack +
           std::string(kLineEnd);
}

ParsedPosition parseKeptPosition(std::string_view bytes) {
    // The board's 15 lines, then the rack's line.
    std::size_t boardEnd = 0;
    // boardEnd stops just past the newline of the kBoardSize-th line; with lines of 15 letters
    // plus CRLF, that is 17 bytes a line, it stops at 255. With fewer lines it reaches the end,
    // and Board::parse gets the whole text.
    for (int line = 0; line < kBoardSize && boardEnd < bytes.size(); ++line) {
        const std::size_t end = bytes.find('\n', boardEnd);
        boardEnd = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    Board::Parsed board = Board::parse(bytes.substr(0, boardEnd));
    if (!board.board) {
        return {std::nullopt, board.error};
    }
    KeptPosition position{*board.board, {}};
    std::string_view rest = bytes.substr(boardEnd);
    int lineNumber = kBoardSize;
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t end = rest.find('\n');
        const std::string_view line = withoutLineEnd(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        const bool rackLine = lineNumber == kBoardSize + 1 && line.starts_with(kRackLabel);
        const std::string_view rack = rackLine ? line.substr(kRackLabel.size()) : line;
        if (!rackLine || !isValidUtf8(rack) ||
            utf8Length(rack) > static_cast<std::size_t>(kRackSize)) {
            return {std::nullopt, "Zeile " + std::to_string(lineNumber) +
                                      ": hier steht nur „Bänkchen: “ mit bis zu sieben Steinen"};
        }
        position.rack = rack;
    }
    return {std::move(position), {}};
}

fs::path KeptGame::positionFile(const fs::path& folder) {
    return folder / "wertomatik-stand.txt";
}

fs::path KeptGame::gameFile(const fs::path& folder) {
    return folder / "wertomatik-partie.gcg";
}

fs::path KeptGame::oldBoardFile(const fs::path& folder) {
    return folder / "wertomatik-spielbrett.txt";
}

fs::path KeptGame::oldRackFile(const fs::path& folder) {
    return folder / "wertomatik-baenkchen.txt";
}

KeptGame::Opened KeptGame::open() {
    Opened opened;
    std::error_code error;
    fs::create_directories(folder_, error);
    // A zero wait means a second window learns at once that the lock is Busy. Any other failure is
    // reported as a folder that cannot be reached.
    lock_ = WriteLock::acquire(folder_, std::chrono::milliseconds(0));
    if (!lock_->held()) {
        opened.readOnly = true;
        opened.message = lock_->status() == WriteLock::Status::Busy
                             ? "Das Spiel ist schon in einem anderen Wertomatik-Fenster offen. "
                               "Dieses Fenster zeigt es, speichert aber nichts."
                             : "Der Ordner " + folder_.string() +
                                   " ist nicht zugänglich; Wertomatik speichert nichts.";
    }
    // A read-only window only reports the file; a writing window also moves it aside. Several
    // reports are joined by a space.
    const auto refuse = [&](const fs::path& file, const std::string& why) {
        // Another window keeps the game: its files are left where they are.
        const std::string text = readOnly() ? "Das gespeicherte Spiel " + file.string() +
                                                  " ist nicht lesbar (" + why + ")."
                                            : unreadableMessage(file, why);
        opened.message += (opened.message.empty() ? "" : " ") + text;
    };

    // A missing game record is no error; the position is read whatever happened here.
    if (const Read record = readKept(gameFile(folder_)); record.bytes) {
        opened.gameRecord = std::move(record.bytes);
    } else if (!record.problem.empty()) {
        refuse(gameFile(folder_), record.problem);
    }
    const fs::path file = positionFile(folder_);
    // Once the position file exists, whether it parsed or not, the older pair is never read.
    if (const Read kept = readKept(file); kept.bytes) {
        ParsedPosition parsed = parseKeptPosition(*kept.bytes);
        if (parsed.position) {
            opened.position = std::move(parsed.position);
        } else {
            refuse(file, parsed.error);
        }
        return opened;
    } else if (!kept.problem.empty()) {
        refuse(file, kept.problem);
        return opened;
    }

    // The pair earlier versions kept, read once.
    const Read board = readKept(oldBoardFile(folder_));
    if (!board.bytes) {
        if (!board.problem.empty()) {
            refuse(oldBoardFile(folder_), board.problem);
        }
        return opened;
    }
    Board::Parsed parsed = Board::parse(*board.bytes);
    if (!parsed.board) {
        refuse(oldBoardFile(folder_), parsed.error);
        return opened;
    }
    KeptPosition position{*parsed.board, {}};
    // The older rack file is optional. Only its first line counts, and a line that is not valid
    // UTF-8 or is too long leaves the rack empty without a message.
    if (const Read rack = readKept(oldRackFile(folder_)); rack.bytes) {
        const std::string_view text = *rack.bytes;
        const std::string_view first = withoutLineEnd(text.substr(0, text.find('\n')));
        if (isValidUtf8(first) && utf8Length(first) <= static_cast<std::size_t>(kRackSize)) {
            position.rack = first;
        }
    }
    // The older files are removed only after the new position file was written, so a failed write
    // leaves them to be read again at the next start. Removal errors are ignored.
    if (!readOnly() && !save(position).has_value()) {
        fs::remove(oldBoardFile(folder_), error);
        fs::remove(oldRackFile(folder_), error);
    }
    opened.position = std::move(position);
    return opened;
}

std::optional<std::string> KeptGame::save(const KeptPosition& position) {
    if (readOnly()) {
        return "das Spiel ist in einem anderen Wertomatik-Fenster offen";
    }
    // errno is read right after the failing write, before any other call can change it.
    if (!replaceFileAtomically(*lock_, positionFile(folder_), keptPositionText(position))) {
        return writeFailureText(errno);
    }
    return std::nullopt;
}

fs::path KeptGame::placeFile(const fs::path& folder) {
    return folder / "wertomatik-fenster.txt";
}

std::optional<WindowPlace> KeptGame::place() const {
    const Read kept = readKept(placeFile(folder_));
    // A missing, unreadable or unparsable place file gives none, and the caller then centres the
    // window.
    return kept.bytes ? parseWindowPlace(*kept.bytes) : std::nullopt;
}

std::optional<std::string> KeptGame::savePlace(const WindowPlace& place) {
    if (readOnly()) {
        return "das Spiel ist in einem anderen Wertomatik-Fenster offen";
    }
    if (!replaceFileAtomically(*lock_, placeFile(folder_), windowPlaceText(place))) {
        return writeFailureText(errno);
    }
    return std::nullopt;
}

// The record is written first. When it fails, the position is not written; when only the position
// fails, the new record is already in place.
std::optional<std::string> KeptGame::save(const KeptPosition& position,
                                          const std::string& gameRecord) {
    if (readOnly()) {
        return "das Spiel ist in einem anderen Wertomatik-Fenster offen";
    }
    if (!replaceFileAtomically(*lock_, gameFile(folder_), gameRecord)) {
        return writeFailureText(errno);
    }
    return save(position);
}

fs::path KeptGame::previousGameFile(const fs::path& folder) {
    return folder / "wertomatik-partie-vorher.gcg";
}

KeptGame::Previous KeptGame::keepPrevious(const std::string& gameRecord) {
    if (readOnly()) {
        return {std::nullopt, "das Spiel ist in einem anderen Wertomatik-Fenster offen"};
    }
    // Each call overwrites the one previous-game file, so only the latest replaced game is kept.
    if (!replaceFileAtomically(*lock_, previousGameFile(folder_), gameRecord)) {
        return {std::nullopt, writeFailureText(errno)};
    }
    return {previousGameFile(folder_), {}};
}

// Uses the same wording as open(), so the player reads one message, whichever step found the
// record unreadable.
std::string KeptGame::refuseGameRecord(const std::string& why) {
    if (readOnly()) {
        return "Das gespeicherte Spiel " + gameFile(folder_).string() + " ist nicht lesbar (" +
               why + ").";
    }
    return unreadableMessage(gameFile(folder_), why);
}

// Maps an errno value to a German reason; any other value is reported as "Schreibfehler".
std::string writeFailureText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "der Datenträger ist voll";
        case EFBIG:
            return "die Datei wäre größer, als das System erlaubt";
        case EACCES:
        case EPERM:
            return "keine Schreibrechte";
        case EROFS:
            return "der Datenträger ist schreibgeschützt";
        case EISDIR:
            return "dort liegt ein Ordner";
        default:
            return "Schreibfehler";
    }
}

std::optional<fs::path> moveAside(const fs::path& file) {
    // Tries ".unlesbar", then ".unlesbar-2" up to ".unlesbar-99", skipping names that are taken.
    // The first failed rename gives up without trying another name.
    for (int attempt = 1; attempt < 100; ++attempt) {
        fs::path aside = file;
        aside += attempt == 1 ? ".unlesbar" : ".unlesbar-" + std::to_string(attempt);
        std::error_code error;
        if (fs::exists(fs::symlink_status(aside, error))) {
            continue;
        }
        fs::rename(file, aside, error);
        if (error) {
            return std::nullopt;
        }
        return aside;
    }
    return std::nullopt;
}

}  // namespace legewort::wertomatik
