#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTableWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "wertomatik/finder_session.h"
#include "wertomatik/kept_game.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;
class QTreeWidget;

namespace legewort {
class VerdictLabel;
class VerdictSpeech;
}  // namespace legewort

namespace legewort::wertomatik {

class BoardView;
class PlayListModel;

// The word-finder's window: the board, the rack with the tiles still unseen, and the plays of the
// last search. Selecting a play shows it on the board and puts its feed line on the clipboard for
// the checker. Board and rack are kept in the config folder between runs (KeptGame).
class FinderWindow : public QMainWindow {
    Q_OBJECT

public:
    // appDir: the folder of the program, whose Data folder holds the word list. configFolder:
    // where board and rack are kept.
    FinderWindow(std::filesystem::path appDir, std::filesystem::path configFolder);
    ~FinderWindow() override;

    // Reads the kept board and rack, and starts loading the word list in the background.
    void load();
    // Waits for the word list (for tests and the benchmark); false when it could not be loaded.
    bool waitForWordList();

    FinderSession& session() { return session_; }
    BoardView* boardView() const { return board_; }
    QLineEdit* rackEdit() const { return rack_; }
    QLineEdit* patternEdit() const { return pattern_; }
    QTreeView* playList() const { return plays_; }
    QLabel* unseenLabel() const { return unseen_; }
    QWidget* unseenGrid() const { return unseenGrid_; }
    QLabel* rackWarningLabel() const { return rackWarning_; }
    VerdictLabel* resultLabel() const { return result_; }
    QLabel* noteLabel() const { return feedNote_; }
    QPushButton* layButton() const { return layButton_; }
    QLabel* scoresLabel() const { return scores_; }
    QTreeWidget* moveList() const { return moves_; }
    // The table of the last analysis; none before one was asked for.
    QTableWidget* analysisTable() const { return analysis_; }

    // $XDG_CONFIG_HOME/legewort, else ~/.config/legewort.
    static std::filesystem::path defaultConfigFolder();

public slots:
    void search();
    void layPlay();
    void openBoard();
    void saveBoardAs();
    // Writes the board to path, with ".txt" added to a name without an ending; says where in
    // the note and the title. False, after telling the player why, when it could not.
    bool saveBoardTo(QString path);
    void newGame();
    // The game at the table.
    void confirmOpponentMove();
    void exchangeTiles();
    void passMove();
    void endGame();
    void undo();
    void redo();
    void openGame();
    void saveGameAs();
    bool openGameFrom(const QString& path);
    bool saveGameTo(QString path);
    // The analysis of the moves made: the player's, and the opponent's with opponentToo.
    void analyseGame(bool opponentToo = false);
    void nameThePlayers();
    // Before the first move: whether the opponent begins.
    void setOpponentBegins(bool opponent);

signals:
    void wordListLoaded(bool ok);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    // Everything the game shows, drawn from the session: the one path after a game action.
    void render();
    void renderMoves();
    // A game action's outcome: the German reason when refused, else the note; then render().
    void forward(const std::string& error, const QString& done);
    void boardChanged();
    void rackChanged();
    void playSelected();
    void showPlays();
    // The list's columns, sorting and widths (finder_window_list.cpp).
    void setUpPlayList();
    // Selects the session's selected play in the list and scrolls it into view; the best line
    // in view when none is selected.
    void showSelectedPlay();
    static QString feedNoteText(const finder::FeedLine& feed);
    // The window's place and size: from the config folder, within the screen; kept at the end
    // by the window that keeps the game.
    void placeOnScreen();
    void keepPlace();
    // Menus naming the keys of the board, the rack and the list.
    void addKeyMenus();
    void showUnseen();
    void hideResult();
    void showResult(const QString& text);
    // The game changed: kept after a short pause, or at the end.
    void gameChanged();
    // Writes the game if it changed; the German reason when that failed.
    std::optional<std::string> keep();
    int tilesOnBoard() const;
    // Before the game is replaced: its record kept aside when it has moves; the note for the
    // player (empty when there was nothing to keep).
    QString keepPreviousGame(const std::string& record);
    void showBoardFileInTitle(const QString& path);
    // Builds or reads the index in the background; wordListArrived takes it over.
    void startLoading();
    void wordListArrived(std::optional<finder::Lexicon> lexicon, std::uint64_t key, QString error);
    // Whether the letter files differ from those the lexicon was built from.
    bool listChanged() const;

    std::filesystem::path appDir_;
    std::filesystem::path configFolder_;
    FinderSession session_;
    KeptGame kept_;
    bool changedSinceKept_ = false;
    BoardView* board_ = nullptr;
    QLineEdit* rack_ = nullptr;
    QLabel* rackWarning_ = nullptr;
    QLabel* unseen_ = nullptr;
    QWidget* unseenGrid_ = nullptr;
    std::vector<QLabel*> unseenCounts_;  // the letters, then the blank
    QLineEdit* pattern_ = nullptr;
    QCheckBox* rackWordsOnly_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* layButton_ = nullptr;
    VerdictLabel* result_ = nullptr;
    VerdictSpeech* resultSpeech_ = nullptr;
    QLabel* feedNote_ = nullptr;
    QTreeView* plays_ = nullptr;
    PlayListModel* model_ = nullptr;
    QLabel* scores_ = nullptr;
    QAction* opponentBegins_ = nullptr;
    QTreeWidget* moves_ = nullptr;
    // Cleared by Qt when its dialog goes, also while the window itself is being destroyed.
    QPointer<QTableWidget> analysis_;
    // What render() last drew of the game.
    struct Rendered {
        std::size_t moves = 0;
        int position = 0;
        int viewed = -1;
        std::array<std::string, 2> names;
        friend bool operator==(const Rendered&, const Rendered&) = default;
    };
    std::optional<Rendered> rendered_;
    std::optional<std::uint64_t> listShown_;  // the session's list version the list shows
    QTimer* keepTimer_ = nullptr;
    bool searchWanted_ = false;  // Enter came before the word list
    bool loading_ = false;
    std::uint64_t lexiconKey_ = 0;  // of the letter files the lexicon was built from
    std::jthread loader_;
};

}  // namespace legewort::wertomatik
