/*
 * Runs the self-play, replay and analyse commands on the word list's lexicon. runSelfPlay checks
 * its request, builds both players and prepares the record folder, and only then loads the
 * lexicon. It plays the games with alternating first move, prints one line per game, optionally
 * writes each game as a record, and ends with win-rate and spread summaries. runReplay and
 * runAnalyse share openRecord, which reads the record before loading the lexicon; they then print
 * the final scores or a table of the cost of each move.
 */
#include "tools/selfplay_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "finder/word_index.h"
#include "game/analysis.h"
#include "game/gcg.h"
#include "game/leaves.h"
#include "game/self_play.h"
#include "tools/exit_code.h"
#include "wordlist/input_file.h"
#include "wordlist/text_file.h"

namespace legewort::cli {

namespace fs = std::filesystem;

namespace {

// A number with a decimal comma, as the German texts write it.
std::string german(double value, int decimals, bool sign = false) {
    // Formats with the given number of decimals and an optional sign, then turns the point into a
    // comma: 12.345 with one decimal gives 12,3, or +12,3 with the sign.
    char text[64];
    std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value);
    std::string result = text;
    for (char& c : result) {
        if (c == '.') {
            c = ',';
        }
    }
    return result;
}

std::optional<finder::Lexicon> loadLexicon(const DataLocation& data,
                                           const std::optional<fs::path>& cacheFolder,
                                           std::ostream& err, int& code) {
    // A missing data folder and an unreadable letter file both set code to kFileError and return
    // none after the reason is reported.
    const auto dataDir = data.locate();
    if (!dataDir) {
        err << "Fehler: Datenordner nicht gefunden\n";
        code = kFileError;
        return std::nullopt;
    }
    finder::IndexLoad index = finder::loadIndex(*dataDir, finder::IndexOptions{cacheFolder});
    if (index.status != finder::IndexStatus::Ok) {
        err << "Fehler: die Buchstabendatei " << index.failedFile.string() << " ist nicht lesbar\n";
        code = kFileError;
        return std::nullopt;
    }
    return std::move(index.lexicon);
}

}  // namespace

int runSelfPlay(const SelfPlayRequest& request, const DataLocation& data, std::ostream& out,
                std::ostream& err) {
    // Requests are refused before any file is touched: first a game count below 1, then an unknown
    // player name.
    if (request.games < 1) {
        err << "Fehler: --games braucht eine Zahl ab 1\n";
        return kRefused;
    }
    const game::FeatureLeaves& leaves = game::trainedLeaves();
    std::array<std::unique_ptr<game::Player>, 2> players;
    for (std::size_t i = 0; i < 2; ++i) {
        players[i] = game::makePlayer(request.players[i], leaves);
        if (!players[i]) {
            err << "Fehler: unbekannter Spieler „" << request.players[i]
                << "“ (equity oder score)\n";
            return kRefused;
        }
    }
    if (request.gcgFolder) {
        std::error_code error;
        // The record folder is created before the lexicon is loaded, so a folder that cannot be
        // made ends the run early with kFileError.
        fs::create_directories(*request.gcgFolder, error);
        if (error || !fs::is_directory(*request.gcgFolder)) {
            err << "Fehler: der Ordner " << request.gcgFolder->string()
                << " lässt sich nicht anlegen\n";
            return kFileError;
        }
    }
    int code = kOk;
    const auto lexicon = loadLexicon(data, request.cacheFolder, err, code);
    if (!lexicon) {
        return code;
    }
    // Nicks for the records; two players of one kind are told apart by their seat letter.
    std::array<std::string, 2> nicks = request.players;
    // Equal names get -A and -B: score and score become score-A and score-B.
    if (nicks[0] == nicks[1]) {
        nicks[0] += "-A";
        nicks[1] += "-B";
    }
    int winsA = 0;
    int winsB = 0;
    int draws = 0;
    double sum = 0;
    double sumSquares = 0;
    for (int g = 0; g < request.games; ++g) {
        // Seats alternate, so A moves first in games 1, 3, 5 and so on and B in the others. Each
        // game's seed is the base seed plus the game's index.
        const bool aFirst = g % 2 == 0;
        game::Player& first = aFirst ? *players[0] : *players[1];
        game::Player& second = aFirst ? *players[1] : *players[0];
        const game::Game played =
            game::playGame(*lexicon, request.seed + static_cast<std::uint64_t>(g), first, second);
        // Scores are mapped back from seats to players, so scoreA and the spread always show A's
        // view, whichever seat A held.
        const int scoreA = played.score(aFirst ? 0 : 1);
        const int scoreB = played.score(aFirst ? 1 : 0);
        const int spread = scoreA - scoreB;
        spread > 0 ? ++winsA : spread < 0 ? ++winsB : ++draws;
        sum += spread;
        sumSquares += static_cast<double>(spread) * spread;
        char number[16];
        // Game numbers are zero-padded to four digits: game 7 is 0007, which is also the record's
        // file name 0007.gcg.
        std::snprintf(number, sizeof number, "%04d", g + 1);
        out << number << "  " << nicks[0] << " " << scoreA << "  " << nicks[1] << " " << scoreB
            << "  Abstand " << (spread > 0 ? "+" : "") << spread
            << "  beginnt: " << (aFirst ? nicks[0] : nicks[1])
            << "  Züge: " << played.history().size() << "\n";
        if (request.gcgFolder) {
            // The record gets the names in seat order, first mover first.
            const std::array<std::string, 2> seated =
                aFirst ? nicks : std::array<std::string, 2>{nicks[1], nicks[0]};
            const fs::path file = *request.gcgFolder / (std::string(number) + ".gcg");
            std::ofstream stream(file, std::ios::binary);
            stream << withCrLf(game::writeGcg(played, seated));
            // A record that cannot be written ends the run with kFileError: the remaining games
            // are not played and no summary is printed.
            if (!stream.flush()) {
                err << "Fehler: " << file.string() << " lässt sich nicht schreiben\n";
                return kFileError;
            }
        }
    }
    const double n = request.games;
    // Draws count half. With 6 wins, 2 draws and 2 losses in 10 games the rate is 0.7, and the
    // normal-approximation half-width is 1.96 × sqrt(0.7 × 0.3 / 10) ≈ 0.284. That is shown as
    // 41,6 to 98,4 %, after clamping to 0–100 %.
    const double rate = (winsA + 0.5 * draws) / n;
    const double rateHalf = 1.96 * std::sqrt(rate * (1 - rate) / n);
    const double mean = sum / n;
    // Sample variance from the running sums, divided by n − 1. A single game gives 0, so its
    // interval is just the mean; a slightly negative value from rounding is clamped before the
    // square root.
    const double variance = n > 1 ? (sumSquares - n * mean * mean) / (n - 1) : 0;
    const double meanHalf = 1.96 * std::sqrt(std::max(0.0, variance) / n);
    out << "Spiele: " << request.games << "; " << nicks[0] << " gewinnt " << winsA << ", "
        << nicks[1] << " gewinnt " << winsB << ", unentschieden " << draws << "\n";
    out << "Gewinnanteil " << nicks[0] << " (unentschieden halb): " << german(100 * rate, 1)
        << " % (95 %: " << german(100 * std::max(0.0, rate - rateHalf), 1) << " bis "
        << german(100 * std::min(1.0, rate + rateHalf), 1) << " %)\n";
    out << "Mittlerer Abstand " << nicks[0] << " − " << nicks[1] << ": " << german(mean, 1, true)
        << " Punkte (95 %: " << german(mean - meanHalf, 1, true) << " bis "
        << german(mean + meanHalf, 1, true) << ")\n";
    return kOk;
}

// A game record and the list to replay it on; none, with the exit code set and the reason
// told, when either cannot be had.
std::optional<std::pair<std::string, finder::Lexicon>> openRecord(
    const fs::path& file, const DataLocation& data, const std::optional<fs::path>& cacheFolder,
    std::ostream& err, int& code) {
    // The record is read first, so an unreadable record fails without the lexicon being loaded.
    auto text = readWholeFile(file);
    if (!text) {
        err << "Fehler: " << file.string() << " ist nicht lesbar\n";
        code = kFileError;
        return std::nullopt;
    }
    auto lexicon = loadLexicon(data, cacheFolder, err, code);
    if (!lexicon) {
        return std::nullopt;
    }
    return std::pair(std::move(*text), std::move(*lexicon));
}

int runReplay(const fs::path& file, const DataLocation& data,
              const std::optional<fs::path>& cacheFolder, std::ostream& out, std::ostream& err) {
    int code = kOk;
    const auto opened = openRecord(file, data, cacheFolder, err, code);
    if (!opened) {
        return code;
    }
    const auto& [text, lexicon] = *opened;
    const game::GcgReplay replay = game::readGcg(text, lexicon);
    // A record that does not replay is refused with the reader's error; one that does prints both
    // final scores and whether the game ended.
    if (!replay.game) {
        err << "Fehler: " << file.string() << ", " << replay.error << "\n";
        return kRefused;
    }
    const game::Game& g = *replay.game;
    out << replay.nicks[0] << " " << g.score(0) << "  " << replay.nicks[1] << " " << g.score(1)
        << (g.over() ? "  (Ende)" : "  (nicht zu Ende)") << "\n";
    return kOk;
}

int runAnalyse(const fs::path& file, bool tsv, const DataLocation& data,
               const std::optional<fs::path>& cacheFolder, std::ostream& out, std::ostream& err) {
    int code = kOk;
    const auto opened = openRecord(file, data, cacheFolder, err, code);
    if (!opened) {
        return code;
    }
    const auto& [text, lexicon] = *opened;
    const game::TableReplay replay = game::readTableGcg(text, lexicon);
    if (!replay.game) {
        err << "Fehler: " << file.string() << ", " << replay.error << "\n";
        return kRefused;
    }
    const game::TableGame& g = *replay.game;
    const game::GameCost cost = game::analyseGame(g, lexicon, game::trainedLeaves());
    // The table for programs with a decimal point, the lines for people with a comma.
    const auto number = [&](double value) {
        std::string text = german(value, 1);
        if (tsv) {
            std::replace(text.begin(), text.end(), ',', '.');
        }
        return text;
    };
    if (tsv) {
        out << "MOVE\tPLAYER\tPLAYED\tEQUITY\tBEST\tBEST_EQUITY\tLOSS\n";
    }
    for (std::size_t i = 0; i < cost.moves.size(); ++i) {
        const game::MoveCost& move = cost.moves[i];
        const std::string& name = g.names()[static_cast<std::size_t>(move.player)];
        // The worst moves are marked with ! in the text lines only; the table has no column for
        // it.
        const bool worst = std::find(cost.worst.begin(), cost.worst.end(), static_cast<int>(i)) !=
                           cost.worst.end();
        if (tsv) {
            // Adding 1 makes the move numbers count from 1.
            out << move.move + 1 << "\t" << name << "\t" << move.played << "\t";
            if (move.skipped.empty()) {
                out << number(move.equity) << "\t" << move.best << "\t" << number(move.bestEquity)
                    << "\t" << number(move.loss) << "\n";
            } else {
                // A skipped move still fills seven columns: EQUITY stays empty, the reason stands
                // under BEST, and BEST_EQUITY and LOSS stay empty.
                out << "\tübersprungen: " << move.skipped << "\t\t\n";
            }
            continue;
        }
        out << (worst ? "! " : "  ") << move.move + 1 << "  " << name << "  " << move.played;
        if (move.skipped.empty()) {
            out << "  " << number(move.equity) << "  bester Zug: " << move.best << "  "
                << number(move.bestEquity) << "  verloren: " << number(move.loss) << "\n";
        } else {
            out << "  übersprungen: " << move.skipped << "\n";
        }
    }
    // The loss total for each player appears only in the text form.
    if (!tsv) {
        for (int player = 0; player < game::kPlayers; ++player) {
            out << "Summe verloren " << g.names()[static_cast<std::size_t>(player)] << ": "
                << number(cost.lost[static_cast<std::size_t>(player)]) << "\n";
        }
    }
    return kOk;
}

}  // namespace legewort::cli
