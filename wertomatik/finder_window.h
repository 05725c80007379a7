#pragma once

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "wertomatik/finder_session.h"
#include "wertomatik/kept_game.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;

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

signals:
    void wordListLoaded(bool ok);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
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
    QTimer* keepTimer_ = nullptr;
    bool searchWanted_ = false;  // Enter came before the word list
    bool loading_ = false;
    std::uint64_t lexiconKey_ = 0;  // of the letter files the lexicon was built from
    std::jthread loader_;
};

}  // namespace legewort::wertomatik
