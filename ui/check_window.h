#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "panel/check_panel.h"
#include "panel/window_requests.h"
#include "ui/fitted_line.h"
#include "ui/text_palettes.h"
#include "ui/twips.h"

class QAction;
class QLabel;
class QLineEdit;
class QTimer;

namespace legewort {

class ColourButton;
class ImageButton;
class InfoDialog;
class PictureBox;
class SelectionWatcher;
class VerdictLabel;
class VerdictSpeech;
class WordDialog;

// The main window `check`. It forwards every widget event to the checking logic, carries the
// logic's state over to its widgets and carries out what the logic asks of a window; it holds no
// logic of its own.
class CheckWindow : public QMainWindow, private WindowRequests {
    Q_OBJECT

public:
    explicit CheckWindow(std::filesystem::path appDir, QWidget* parent = nullptr);
    ~CheckWindow() override;

    // Start-up: the window's load event.
    void load();

    const CheckPanel& panel() const { return panel_; }
    // A dialog, once start-up has created it.
    QDialog* dialog(WindowId id) const;

signals:
    // The logic ended the program; every window is closed.
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the logic asks of the window.
    void applyGeometry(const std::vector<GeometryStep>& steps) override;
    void setTabPosition(int entry, int position) override;
    void centreWindow(WindowId window) override;
    void showDialog(WindowId dialog) override;
    void endProgram() override;
    std::string clipboardText() override;

    void buildWidgets();
    void nameForScreenReaders();
    void buildMenus();
    // Which verdicts of an operation screen readers are told: a check run's always, the clipboard
    // feed's when the feed checked.
    enum class Tell { Nothing, Verdict, VerdictIfChecked };

    // Runs an operation of the logic, then shows its outcome.
    template <typename Operation>
    void forward(Operation&& operation, Tell tell = Tell::Nothing);
    // spoken: the verdict of a check run just made, for screen readers.
    void render(const std::optional<QString>& spoken = std::nullopt);
    void followClipboard(bool on);
    void clipboardChanged();
    void applyOuterSize();
    void fitLines();
    void fitVerdict();
    int clientWidth() const;
    FittedLine* fittedLine(Control control);
    void fitToFrameOnceKnown(WindowId id);
    void fitToFrame(WindowId id);
    QWidget* controlWidget(Control control, int index) const;
    QWidget* windowOf(WindowId id);

    CheckPanel panel_;
    Twips twips_;
    QSize outerSizeTwips_;

    std::array<QLineEdit*, kEntryCount> Text1_{};
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QLineEdit* datum_1_ = nullptr;
    QLineEdit* AZW_1_ = nullptr;
    ImageButton* Command1_ = nullptr;
    ColourButton* neu_ = nullptr;
    PictureBox* Picture1_ = nullptr;
    PictureBox* Picture2_ = nullptr;
    PictureBox* topSymbol_ = nullptr;  // the one raised last; raising is not free
    VerdictLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label4_ = nullptr;
    QTimer* Timer1_ = nullptr;
    VerdictSpeech* verdictSpeech_ = nullptr;

    // The labels' lines, fitted to their room.
    std::optional<FittedLine> verdictLine_;
    std::optional<FittedLine> dataLine_;
    std::optional<FittedLine> sourceLine_;
    std::optional<FittedLine> headline_;
    TextPalettes entryColours_{QPalette::Text};
    TextPalettes verdictColours_{QPalette::WindowText};
    // The state the widgets show; empty before the first render.
    std::optional<CheckPanelState> rendered_;

    QAction* mnu_normal_ = nullptr;
    QAction* mnu_gross_ = nullptr;
    std::array<QAction*, kEntryCount> mnu_wahl_{};
    QAction* mnu_calc_ = nullptr;

    // Follows the clipboard on Wayland desktops while the feed is on, focused or not.
    std::unique_ptr<SelectionWatcher> selectionWatcher_;

    WordDialog* add_ = nullptr;        // child of this window
    std::unique_ptr<WordDialog> del_;  // a window of its own, in the task bar
    InfoDialog* info_ = nullptr;       // child of this window

    bool ending_ = false;
    // The frame each window was last centred with, by WindowId.
    std::array<QMargins, 4> fittedFrames_{};
};

}  // namespace legewort
