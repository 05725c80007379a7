#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "finder/board.h"
#include "wertomatik/window_place.h"
#include "wordlist/write_lock.h"

namespace legewort::wertomatik {

// The position Wertomatik keeps between runs: the board and the rack as typed.
struct KeptPosition {
    finder::Board board;
    std::string rack;

    friend bool operator==(const KeptPosition&, const KeptPosition&) = default;
};

// One file holds both, so a kill can never leave a board beside a rack that did not belong to
// it: the 15 lines of the board file format, then "Bänkchen: " and the rack; UTF-8, CR LF.
std::string keptPositionText(const KeptPosition& position);
struct ParsedPosition {
    std::optional<KeptPosition> position;
    std::string error;  // German, naming line and column
};
ParsedPosition parseKeptPosition(std::string_view bytes);

// The kept position in the config folder. Only one window keeps it at a time: the first holds
// the folder's lock for as long as it runs, a second one shows the position but never writes.
// A kept file that cannot be read is never overwritten: it is moved aside under a name that
// says so, and the player is told where.
class KeptGame {
public:
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    explicit KeptGame(std::filesystem::path folder) : folder_(std::move(folder)) {}

    struct Opened {
        std::optional<KeptPosition> position;  // none: start with an empty board
        std::string message;                   // German, for the player; empty when all is well
        bool readOnly = false;                 // another window keeps the game
        // The whole game as its GCG record (players, moves, racks), when one is kept; it then
        // counts over the position, which is read for the board and rack of earlier versions.
        std::optional<std::string> gameRecord;
    };
    // Takes the folder's lock and reads what is kept: the one file, or once the board and rack
    // files that earlier versions kept (they are then written as the one file and removed).
    Opened open();

    bool readOnly() const { return !lock_ || !lock_->held(); }

    // Writes the position in one rename; the German reason when it could not be written, and
    // the file on disk is then as it was.
    std::optional<std::string> save(const KeptPosition& position);
    // The same with the whole game's record, written first, each file in one rename.
    std::optional<std::string> save(const KeptPosition& position, const std::string& gameRecord);
    // Keeps the record of a game that is being replaced (a new game, a board or game opened), so
    // a key pressed by mistake loses nothing: one file, the last game replaced. Its path, or the
    // German reason it could not be written.
    struct Previous {
        std::optional<std::filesystem::path> file;
        std::string error;
    };
    Previous keepPrevious(const std::string& gameRecord);
    static std::filesystem::path previousGameFile(const std::filesystem::path& folder);
    // Moves a kept game record that could not be read out of the way; the message for the player.
    std::string refuseGameRecord(const std::string& why);

    // The window's place, kept beside the game by the same window: a second window reads it but
    // never writes it.
    std::optional<WindowPlace> place() const;
    std::optional<std::string> savePlace(const WindowPlace& place);
    static std::filesystem::path placeFile(const std::filesystem::path& folder);

    // The one file, and the pair that earlier versions kept.
    static std::filesystem::path positionFile(const std::filesystem::path& folder);
    static std::filesystem::path gameFile(const std::filesystem::path& folder);
    static std::filesystem::path oldBoardFile(const std::filesystem::path& folder);
    static std::filesystem::path oldRackFile(const std::filesystem::path& folder);

private:
    std::filesystem::path folder_;
    std::optional<WriteLock> lock_;
};

// Why a file could not be written, in German, from errno.
std::string writeFailureText(int error);

// Moves an unreadable file out of the way under a name that says so ("….unlesbar", then
// "….unlesbar-2", ...); the new path, or empty when it could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);

}  // namespace legewort::wertomatik
