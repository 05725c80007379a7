/*
 * Runs the find command: it checks the request's options, parses the rack and the pattern, reads
 * an optional board file and loads the word index from the data folder, then takes one of three
 * paths. With a board it ranks plays through game::searchPlays and prints them with the exchange
 * spliced in as a row. With a pattern it lists the matching words, handing the rack along.
 * Otherwise it lists the words the rack spells. Each path prints an aligned table, tab-separated
 * lines or a single feed line, and returns kOk when something was found and kNegative when nothing
 * was.
 */
#include "tools/find_command.h"

#include <algorithm>
#include <cerrno>

#include "finder/board.h"
#include "finder/feed_line.h"
#include "finder/pattern.h"
#include "finder/play.h"
#include "finder/rack.h"
#include "finder/word_index.h"
#include "finder/word_search.h"
#include "game/play_search.h"
#include "tools/exit_code.h"
#include "wordlist/input_file.h"
#include "wordlist/utf8.h"

namespace legewort::cli {

namespace fs = std::filesystem;
using namespace legewort::finder;

namespace {

// One result line, by column, for the readable table and the tab-separated lines.
using Row = std::vector<std::string>;

// Prints rowAt(0) ... rowAt(count - 1) under the header, columns aligned, the first rightAligned
// of them to the right; or, for scripts, each row's fields separated by tabs. The rows are made
// twice (to measure, then to print) rather than kept, so that many plays cost no memory.
template <typename RowAt>
void printRows(const Row& header, std::size_t count, RowAt&& rowAt, std::size_t rightAligned,
               bool tsv, std::ostream& out) {
    // Script output prints no header and no padding, so each row is made only once here.
    if (tsv) {
        for (std::size_t r = 0; r < count; ++r) {
            const Row row = rowAt(r);
            for (std::size_t i = 0; i < row.size(); ++i) {
                out << (i > 0 ? "\t" : "") << row[i];
            }
            out << "\n";
        }
        return;
    }
    std::vector<std::size_t> widths(header.size(), 0);
    const auto measure = [&](const Row& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Widths count characters through utf8Length, not bytes, so umlauts do not shift the
            // columns.
            widths[i] = std::max(widths[i], utf8Length(row[i]));
        }
    };
    measure(header);
    for (std::size_t r = 0; r < count; ++r) {
        measure(rowAt(r));
    }
    const auto print = [&](const Row& row) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // A column 6 wide holding "Wort" gets 2 spaces of padding.
            const std::string padding(widths[i] - utf8Length(row[i]), ' ');
            if (i > 0) {
                line += "  ";
            }
            // Columns before rightAligned get their padding in front and the rest get it after,
            // except the last column, so lines end without trailing spaces. With rightAligned 1, a
            // score of 7 under "Punkte" (width 6) prints as five spaces and 7.
            line += i < rightAligned ? padding + row[i] : row[i];
            if (i >= rightAligned && i + 1 < row.size()) {
                line += padding;
            }
        }
        out << line << "\n";
    };
    print(header);
    for (std::size_t r = 0; r < count; ++r) {
        print(rowAt(r));
    }
}

// Prints the feed line of the words, and a note naming what the checker cannot be given.
void printFeed(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    const FeedLine line = feedLine(words);
    out << line.text;
    // Flushed before the note goes to err, so the feed line comes out first when both streams
    // share a terminal.
    out.flush();
    if (const std::string note = feedNote(line); !note.empty()) {
        err << "Hinweis: " << note << "\n";
    }
}

// On failure it writes a German message, sets code (kRefused for an oversized or malformed board,
// kFileError for an unreadable one) and returns nothing.
std::optional<Board> readBoard(const fs::path& file, std::ostream& err, int& code) {
    // Read without waiting on a FIFO or device, and only up to a board's size.
    errno = 0;
    const auto bytes = readWholeFile(file, kMaxBoardFileBytes);
    // errno was cleared just before the read, so EFBIG here can only come from this read and marks
    // a file too big for a board.
    if (!bytes && errno == EFBIG) {
        err << "Fehler: Spielbrett " << file.string() << ": die Datei ist zu groß für ein "
            << "Spielbrett (15 Zeilen mit je 15 Zeichen)\n";
        code = kRefused;
        return std::nullopt;
    }
    if (!bytes) {
        err << "Fehler: die Spielbrett-Datei " << file.string() << " ist nicht lesbar\n";
        code = kFileError;
        return std::nullopt;
    }
    Board::Parsed parsed = Board::parse(*bytes);
    if (!parsed.board) {
        err << "Fehler: Spielbrett " << file.string() << ", " << parsed.error << "\n";
        code = kRefused;
        return std::nullopt;
    }
    return parsed.board;
}

// Ranks the rack's plays on the board, filtered by the optional pattern, and prints them. The
// exchange, if any, is placed at found.exchangeAt among the plays.
int findPlaysOn(const Board& board, const Lexicon& lexicon, const Rack& rack,
                const std::optional<Pattern>& pattern, const FindRequest& request,
                std::ostream& out, std::ostream& err) {
    game::PlaySearchRequest asked;
    asked.filter.pattern = pattern;
    asked.order = request.byScore ? game::PlayOrder::Score : game::PlayOrder::Equity;
    // No --best means no limit.
    asked.best = request.best.value_or(SIZE_MAX);
    const game::PlaySearch found = game::searchPlays(lexicon, board, rack, asked);
    const std::vector<game::RankedPlay>& plays = found.plays;
    if (plays.empty()) {
        if (!request.tsv && !request.feed) {
            out << "Kein Zug gefunden.\n";
        }
        // Scripts get empty output, and kNegative tells them that nothing was found.
        return kNegative;
    }
    if (request.feed) {
        // The best play by the ranking asked for; an exchange feeds nothing.
        printFeed(game::playTexts(board, plays.front().play).feedWords, out, err);
        return kOk;
    }
    const std::optional<game::Exchange>& exchange = found.exchange;
    // Without an exchange the position lies past the last play, so no row index matches it.
    const std::size_t exchangeAt = exchange ? found.exchangeAt : plays.size();
    std::size_t count = plays.size() + (exchange ? 1 : 0);
    // The exchange row can push the count past --best, so it is cut again. With --best 3, three
    // plays and the exchange at 1, the rows are play 0, the exchange, then play 1.
    count = std::min(count, request.best.value_or(SIZE_MAX));
    // Only the readable table sorted by score drops the equity columns; tsv always keeps them.
    const bool withEquity = request.tsv || !request.byScore;
    const char separator = request.tsv ? '.' : ',';
    const auto rowAt = [&](std::size_t i) {
        Row row;
        if (exchange && i == exchangeAt) {
            row = Row{"0",
                      "-",
                      "-" + game::tilesText(exchange->tiles),
                      "",
                      game::equityText(exchange->equity, separator),
                      exchange->kept.text()};
        } else {
            // Rows after the exchange map back to the play one place earlier.
            const game::RankedPlay& ranked = plays[exchange && i > exchangeAt ? i - 1 : i];
            const game::PlayTexts texts = game::playTexts(board, ranked.play);
            row = Row{std::to_string(ranked.play.score), texts.coordinate, texts.mainWord,
                      texts.allWords};
            if (withEquity) {
                row.push_back(game::equityText(ranked.equity, separator));
                const std::string kept = ranked.kept.text();
                // An empty leave shows as "-" in the table but stays empty in tsv.
                row.push_back(kept.empty() && !request.tsv ? "-" : kept);
            }
            if (!request.tsv) {
                // Whether the checker can take the play's words: all, some, or none of them.
                const FeedLine feed = feedLine(texts.feedWords);
                // Inserted at index 3, so it lands under "Prüfung", between the main word and all
                // words.
                row.insert(row.begin() + 3, feed.dropped.empty()  ? "ja"
                                            : feed.placed.empty() ? "nein"
                                                                  : "teils");
            }
            return row;
        }
        if (!request.tsv) {
            row.insert(row.begin() + 3, "");  // an exchange gives the checker nothing
        }
        return row;
    };
    Row header{"Punkte", "Feld", "Wort", "Prüfung", "Alle Wörter"};
    if (withEquity) {
        header.insert(header.end(), {"Bewertung", "Rest"});
    }
    printRows(header, count, rowAt, 1, request.tsv, out);
    return kOk;
}

// The table puts the points first and right-aligned; tsv puts the word first and prints no header.
// --feed uses only the first word, as text(false).
int findWords(const std::vector<FoundWord>& found, const FindRequest& request, std::ostream& out,
              std::ostream& err) {
    const std::size_t count = std::min(found.size(), request.best.value_or(SIZE_MAX));
    if (count == 0) {
        if (!request.tsv && !request.feed) {
            out << "Kein Wort gefunden.\n";
        }
        return kNegative;
    }
    if (request.feed) {
        printFeed({found.front().text(false)}, out, err);
        return kOk;
    }
    if (request.tsv) {
        printRows(
            {}, count,
            [&](std::size_t i) {
                return Row{found[i].text(true), std::to_string(found[i].points)};
            },
            0, true, out);
    } else {
        printRows(
            {"Punkte", "Wort"}, count,
            [&](std::size_t i) {
                return Row{std::to_string(found[i].points), found[i].text(true)};
            },
            1, false, out);
    }
    return kOk;
}

}  // namespace

// All option checks run before any file is read, so a wrong call costs no I/O; their order decides
// which message shows when several apply.
int runFind(const FindRequest& request, const DataLocation& data, std::ostream& out,
            std::ostream& err) {
    if (request.tsv && request.feed) {
        err << "Fehler: --tsv und --feed schließen einander aus\n";
        return kRefused;
    }
    if (request.best && *request.best == 0) {
        err << "Fehler: --best braucht eine Zahl ab 1\n";
        return kRefused;
    }
    std::optional<Rack> rack;
    if (request.rack) {
        Rack::Parsed parsed = Rack::parse(*request.rack);
        if (!parsed.rack) {
            err << "Fehler: Bänkchen „" << printableUtf8(*request.rack) << "“: " << parsed.error
                << "\n";
            return kRefused;
        }
        rack = parsed.rack;
    }
    std::optional<Pattern> pattern;
    if (request.pattern) {
        Pattern::Parsed parsed = Pattern::parse(*request.pattern);
        if (!parsed.pattern) {
            err << "Fehler: " << parsed.error << "\n";
            return kRefused;
        }
        pattern = std::move(parsed.pattern);
    }
    // A board search needs the rack's tiles; a pattern alone lists words only.
    if (request.boardFile && !rack) {
        err << "Fehler: find --board braucht die Steine des Bänkchens\n";
        return kRefused;
    }
    if (!rack && !pattern) {
        err << "Fehler: find braucht die Steine des Bänkchens oder ein Muster\n";
        return kRefused;
    }
    std::optional<Board> board;
    if (request.boardFile) {
        int code = kOk;
        board = readBoard(*request.boardFile, err, code);
        if (!board) {
            return code;
        }
    }
    const auto dataDir = data.locate();
    if (!dataDir) {
        err << "Fehler: Datenordner nicht gefunden\n";
        return kFileError;
    }
    const IndexLoad index = loadIndex(*dataDir, IndexOptions{request.cacheFolder});
    if (index.status != IndexStatus::Ok) {
        err << "Fehler: die Buchstabendatei " << index.failedFile.string() << " ist nicht lesbar\n";
        return kFileError;
    }
    if (board) {
        return findPlaysOn(*board, *index.lexicon, *rack, pattern, request, out, err);
    }
    if (pattern) {
        return findWords(
            wordsMatching(*index.lexicon, *pattern, rack, request.best.value_or(SIZE_MAX)), request,
            out, err);
    }
    // Only the rack is left here, because at least one of rack and pattern was required above.
    return findWords(wordsFromRack(*index.lexicon, *rack, request.best.value_or(SIZE_MAX)), request,
                     out, err);
}

}  // namespace legewort::cli
