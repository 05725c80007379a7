#include "check_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "panel/clear_keys.h"
#include "panel/spoken_verdict.h"
#include "ui/colour_button.h"
#include "ui/design_font.h"
#include "ui/fitted_line.h"
#include "ui/image_button.h"
#include "ui/info_dialog.h"
#include "ui/picture_box.h"
#include "ui/qt_bridge.h"
#include "ui/selection_watcher.h"
#include "ui/verdict_label.h"
#include "ui/word_dialog.h"

namespace legewort {

namespace {

constexpr int kTimerInterval = 1000;
// The room a line of text leaves to the window's right edge and to a button beside it.
constexpr int kEdgeTwips = 120;

// The clear box's key: only Delete and Escape are named, so that no character whose Qt key
// value happens to equal an old key code ("." is 46) passes for them.
ClearKey clearKey(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Delete:
            return ClearKey::Delete;
        case Qt::Key_Escape:
            return ClearKey::Escape;
        default:
            return ClearKey::Other;
    }
}

bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QLineEdit* entryBox(QWidget* parent, const char* name, const QRect& place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}

// Sets the text only when it changes: every setText tells screen readers of a change, and the
// window is redrawn on every timer tick.
bool setChangedText(QLineEdit* box, const QString& text) {
    if (box->text() == text) {
        return false;
    }
    box->setText(text);
    return true;
}

template <typename Label = QLabel>
Label* autoSizedLabel(QWidget* parent, const char* name, const QString& text, const QPoint& place,
                      const QFont& font) {
    auto* label = new Label(parent);
    label->setText(text);
    label->setObjectName(name);
    // Typed words and the settings' texts are shown as they stand, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->move(place);
    label->adjustSize();
    return label;
}

}  // namespace

CheckWindow::CheckWindow(std::filesystem::path appDir, QWidget* parent)
    : QMainWindow(parent), panel_(std::move(appDir), *this), twips_(Twips::forScreen(screen())) {
    setObjectName("check");
    setWindowIcon(pictureIcon(Picture::TrafficLightAll));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildMenus();
    buildWidgets();
    render();
    resize(twips_.size(7455, 6870).grownBy(QMargins(0, menuBar()->sizeHint().height(), 0, 0)));
}

CheckWindow::~CheckWindow() = default;

void CheckWindow::buildMenus() {
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName("mnu_datei");
    QMenu* groesse = datei->addMenu(QStringLiteral("&Größe"));
    groesse->setObjectName("mnu_groesse");
    mnu_normal_ = groesse->addAction(QStringLiteral("&- normale Ansicht"));
    mnu_gross_ = groesse->addAction(QStringLiteral("&+ vergrößerte Ansicht"));
    QMenu* anzahl = datei->addMenu(QStringLiteral("&Anzahl der zu prüfenden Wörter"));
    anzahl->setObjectName("mnu_anzahl");
    for (int i = 0; i < kEntryCount; ++i) {
        mnu_wahl_[i] = anzahl->addAction(QStringLiteral("&%1").arg(i + 1));
        mnu_wahl_[i]->setObjectName(QStringLiteral("mnu_wahl_%1").arg(i));
        mnu_wahl_[i]->setCheckable(true);
        connect(mnu_wahl_[i], &QAction::triggered, this,
                [this, i] { forward([this, i] { panel_.setWordCount(i + 1); }); });
    }
    QAction* add = datei->addAction(QStringLiteral("Wort in die Liste &hinzufügen"));
    QAction* del = datei->addAction(QStringLiteral("Wort aus Liste &löschen"));
    mnu_calc_ = datei->addAction(QStringLiteral("Wort aus Wertomatik prüfen"));
    datei->addSeparator()->setObjectName("mnu_strich");
    QAction* ende = datei->addAction(QStringLiteral("&Ende"));
    QAction* info = menuBar()->addAction(QStringLiteral("&Info"));

    mnu_normal_->setObjectName("mnu_normal");
    mnu_gross_->setObjectName("mnu_gross");
    add->setObjectName("mnu_add");
    del->setObjectName("mnu_del");
    mnu_calc_->setObjectName("mnu_calc");
    ende->setObjectName("mnu_end");
    info->setObjectName("mnu_info");
    for (QAction* action : {mnu_normal_, mnu_gross_, mnu_calc_}) {
        action->setCheckable(true);
    }
    connect(mnu_normal_, &QAction::triggered, this,
            [this] { forward([this] { panel_.normalView(); }); });
    connect(mnu_gross_, &QAction::triggered, this,
            [this] { forward([this] { panel_.enlargeView(); }); });
    connect(add, &QAction::triggered, this,
            [this] { forward([this] { panel_.openAddDialog(); }); });
    connect(del, &QAction::triggered, this,
            [this] { forward([this] { panel_.openRemoveDialog(); }); });
    connect(info, &QAction::triggered, this, [this] { forward([this] { panel_.openInfo(); }); });
    connect(mnu_calc_, &QAction::triggered, this,
            [this] { forward([this] { panel_.toggleFeed(); }); });
    connect(ende, &QAction::triggered, this, [this] { forward([this] { panel_.exit(); }); });
}

void CheckWindow::buildWidgets() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    const QFont arial = designFont(Face::Arial, 14.25);
    const QFont small = designFont(Face::Arial, 8.25);

    const int designTops[kEntryCount] = {480, 960, 1320, 1800, 2280};
    for (int i = 0; i < kEntryCount; ++i) {
        const QByteArray name = QByteArray("Text1_") + QByteArray::number(i);
        Text1_[i] = entryBox(client, name.constData(), twips_.rect(240, designTops[i], 2280, 405));
        Text1_[i]->setFont(arial);
        Text1_[i]->installEventFilter(this);
        // Any edit of the user's (a typed or composed character, a deletion, a paste) is the
        // entry key; keys that only move the focus or the cursor change no text and are not.
        connect(Text1_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            panel_.setEntryText(i, toUtf8(text));
            forward([this, i] { panel_.wordEdited(i); });
        });
    }
    // Lies far outside the window: never seen, but it can hold the focus.
    Text2_ = entryBox(client, "Text2", twips_.rect(100000, 120, 495, 285));
    Text2_->installEventFilter(this);

    Command1_ = new ImageButton(
        renderPicture(Picture::Dictionary, QSize(twips_.designPixels(66), twips_.designPixels(66)),
                      devicePixelRatioF()),
        twips_.designPixels(2), client);
    Command1_->setObjectName("Command1");
    Command1_->setGeometry(twips_.rect(3840, 1200, 1095, 1095));
    Command1_->setToolTip(QStringLiteral("prüfen"));
    Command1_->setAutoDefault(true);
    connect(Command1_, &QPushButton::clicked, this,
            [this] { forward([this] { panel_.checkWords(); }, Tell::Verdict); });

    Picture1_ = new PictureBox(Picture::TrafficLightGreen, 32, twips_, client);
    Picture1_->setObjectName("Picture1");
    Picture1_->move(twips_.point(240, 3000));
    Picture2_ = new PictureBox(Picture::TrafficLightRed, 32, twips_, client);
    Picture2_->setObjectName("Picture2");
    Picture2_->move(twips_.point(240, 3000));
    connect(Picture1_, &PictureBox::clicked, this,
            [this] { forward([this] { panel_.clearWords(); }); });
    connect(Picture2_, &PictureBox::clicked, this,
            [this] { forward([this] { panel_.clearWords(); }); });

    Label1_ =
        autoSizedLabel<VerdictLabel>(client, "Label1", QString(), twips_.point(840, 3000), arial);
    Label2_ = autoSizedLabel(client, "Label2", QString(), twips_.point(240, 4080), small);
    Label3_ =
        autoSizedLabel(client, "Label3", QStringLiteral("Legewort-Check (Quelle: freie Wortliste)"),
                       twips_.point(240, 3720), small);
    Label4_ = autoSizedLabel(client, "Label4",
                             QStringLiteral("Maximal neunbuchstabige Wörter können geprüft werden"),
                             twips_.point(240, 120), designFont(Face::MsSansSerif, 8.25));

    datum_1_ = entryBox(client, "datum_1", twips_.rect(12600, 960, 1335, 375));
    AZW_1_ = entryBox(client, "AZW_1", twips_.rect(12600, 1440, 1335, 375));
    datum_1_->hide();
    AZW_1_->hide();

    neu_ = new ColourButton(QStringLiteral("NEU (\"Enter\")"), client);
    neu_->setObjectName("neu");
    neu_->setGeometry(twips_.rect(3360, 3660, 1455, 285));
    neu_->setFont(designFont(Face::Arial, 8.25, true));
    neu_->setAutoDefault(true);
    connect(neu_, &QPushButton::clicked, this,
            [this] { forward([this] { panel_.clearPanel(); }); });

    // The clipboard mirror lies far outside the window like the clear box: it feeds the check
    // but is never seen, and the layout never moves it.
    Text3_ = entryBox(client, "Text3", twips_.rect(100000, 5760, 3015, 615));
    connect(Text3_, &QLineEdit::textEdited, this, [this](const QString& text) {
        forward([this, &text] { panel_.setMirrorText(toUtf8(text)); }, Tell::VerdictIfChecked);
    });

    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &CheckWindow::clipboardChanged);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(kTimerInterval);
    connect(Timer1_, &QTimer::timeout, this,
            [this] { forward([this] { panel_.pollFeed(); }, Tell::VerdictIfChecked); });

    for (QWidget* picture : {static_cast<QWidget*>(Picture1_), static_cast<QWidget*>(Picture2_)}) {
        picture->setFocusPolicy(Qt::NoFocus);
    }
    QWidget* order[] = {Text1_[0], Text1_[1], Text1_[2], Text1_[3], Text1_[4],
                        Text2_,    Command1_, neu_,      Text3_};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    nameForScreenReaders();
    verdictLine_.emplace(Label1_);
    dataLine_.emplace(Label2_);
    sourceLine_.emplace(Label3_);
    headline_.emplace(Label4_);
}

// What screen readers say for the controls that show no text of their own or whose text says
// little; nothing of it shows.
void CheckWindow::nameForScreenReaders() {
    const QString headline = Label4_->text();
    for (int i = 0; i < kEntryCount; ++i) {
        Text1_[i]->setAccessibleName(QStringLiteral("Wort %1").arg(i + 1));
        Text1_[i]->setAccessibleDescription(headline);
    }
    Text2_->setAccessibleName(QStringLiteral("Leeren mit Entf oder Esc"));
    Command1_->setAccessibleName(QStringLiteral("Prüfen"));
    Command1_->setAccessibleDescription(
        QStringLiteral("prüft die eingegebenen Wörter, wie Enter in einem Wortfeld"));
    neu_->setAccessibleName(QStringLiteral("Neu (Enter)"));
    neu_->setAccessibleDescription(QStringLiteral("leert die Wortfelder für die nächste Prüfung"));
    Picture1_->setAccessibleName(QStringLiteral("Ampel grün"));
    Picture1_->setAccessibleDescription(QStringLiteral("erlaubt"));
    Picture2_->setAccessibleName(QStringLiteral("Ampel rot"));
    Picture2_->setAccessibleDescription(QStringLiteral("nicht erlaubt"));
    Text3_->setAccessibleName(QStringLiteral("Text aus Wertomatik"));
    Text3_->setAccessibleDescription(
        QStringLiteral("Anzahl und Wörter aus der Zwischenablage; ein neuer Text wird geprüft"));
    datum_1_->setAccessibleName(QStringLiteral("Stand der Wortliste"));
    AZW_1_->setAccessibleName(QStringLiteral("Anzahl der Wörter in der Liste"));
}

void CheckWindow::load() {
    forward([this] { panel_.startUp(); });
}

QDialog* CheckWindow::dialog(WindowId id) const {
    switch (id) {
        case WindowId::add:
            return add_;
        case WindowId::del:
            return del_.get();
        case WindowId::info:
            return info_;
        case WindowId::check:
            break;
    }
    return nullptr;
}

template <typename Operation>
void CheckWindow::forward(Operation&& operation, Tell tell) {
    operation();
    const CheckPanelState& s = panel_.state();
    // The feed checks only a text it has not seen. A check run that went through sends the focus
    // to the reset button; one stopped at a word that cannot be checked changes the verdict.
    const bool checked = tell == Tell::Verdict ||
                         (tell == Tell::VerdictIfChecked &&
                          ((s.focusPending && s.focus.target == Focus::Target::ResetButton) ||
                           (s.verdict.visible && rendered_ && s.verdict != rendered_->verdict)));
    // Most keys typed and most timer ticks change nothing the widgets show.
    if (!checked && rendered_ && s == *rendered_) {
        return;
    }
    render(checked ? std::optional<QString>(toQString(spokenVerdict(s))) : std::nullopt);
}

// Carries over what changed since the state last shown: every widget touched costs time on every
// check, and a label given a new text is measured again.
void CheckWindow::render(const std::optional<QString>& spoken) {
    const CheckPanelState& s = panel_.state();
    const CheckPanelState* was = rendered_ ? &*rendered_ : nullptr;
    const auto changed = [was, &s](auto member) {
        return was == nullptr || !(was->*member == s.*member);
    };
    const QPalette& palette = QApplication::palette();
    if (changed(&CheckPanelState::title)) {
        setWindowTitle(plainWindowTitle(toQString(s.title)));
    }
    for (int i = 0; i < kEntryCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const Entry& entry = s.entries[index];
        if (was != nullptr && was->entries[index] == entry) {
            continue;
        }
        setChangedText(Text1_[i], toQString(entry.text));
        Text1_[i]->setVisible(entry.visible);
        entryColours_.apply(Text1_[i], toQColor(entry.colour, palette));
    }
    if (changed(&CheckPanelState::allowedSymbolVisible) ||
        changed(&CheckPanelState::notAllowedSymbolVisible) || changed(&CheckPanelState::verdict)) {
        Picture1_->setVisible(s.allowedSymbolVisible);
        Picture2_->setVisible(s.notAllowedSymbolVisible);
        // Both symbols share one place; the one of the latest verdict lies on top.
        if (PictureBox* latest = s.verdict.colour == Colour::Red ? Picture2_ : Picture1_;
            latest != topSymbol_) {
            latest->raise();
            topSymbol_ = latest;
        }
    }
    if (changed(&CheckPanelState::verdict)) {
        // In the button face colour the verdict stands on the window's background, unseen.
        const QString verdict = toQString(s.verdict.text);
        Label1_->setVerdict(verdict, s.verdict.colour != Colour::ButtonFace);
        if (was == nullptr || was->verdict.text != s.verdict.text) {
            verdictLine_->setText(verdict);
            fitVerdict();
        }
        verdictColours_.apply(Label1_, toQColor(s.verdict.colour, palette));
    }
    if (changed(&CheckPanelState::dataLine)) {
        dataLine_->setText(toQString(s.dataLine));
        dataLine_->apply();
    }
    if (changed(&CheckPanelState::dateText)) {
        setChangedText(datum_1_, toQString(s.dateText));
    }
    if (changed(&CheckPanelState::countText)) {
        setChangedText(AZW_1_, toQString(s.countText));
    }
    if (changed(&CheckPanelState::resetButton)) {
        neu_->setVisible(s.resetButton.visible);
        neu_->setBackground(toQColor(s.resetButton.background, palette));
    }
    if (changed(&CheckPanelState::viewSize)) {
        mnu_normal_->setChecked(s.viewSize == ViewSize::Normal);
        mnu_gross_->setChecked(s.viewSize == ViewSize::Enlarged);
    }
    if (changed(&CheckPanelState::wordCountMarks)) {
        for (int i = 0; i < kEntryCount; ++i) {
            mnu_wahl_[i]->setChecked(s.wordCountMarks[static_cast<std::size_t>(i)]);
        }
    }
    if (changed(&CheckPanelState::feedOn)) {
        mnu_calc_->setChecked(s.feedOn);
        followClipboard(s.feedOn);
    }
    if (changed(&CheckPanelState::mirrorText) && setChangedText(Text3_, toQString(s.mirrorText))) {
        Text3_->repaint();
    }
    if (s.timerEnabled != Timer1_->isActive()) {
        s.timerEnabled ? Timer1_->start() : Timer1_->stop();
    }

    if (const auto focus = panel_.takeFocusRequest()) {
        QWidget* target =
            focus->target == Focus::Target::Entry
                ? static_cast<QWidget*>(Text1_.at(static_cast<std::size_t>(focus->entry)))
                : neu_;
        // Focusing a hidden box fails and is ignored, as the logic expects.
        if (!target->isHidden()) {
            target->setFocus();
        }
    }
    // The verdict line last: a screen reader speaks what takes the focus and would cut off a
    // verdict told before.
    if (spoken || was == nullptr || was->verdict.visible != s.verdict.visible) {
        Label1_->present(s.verdict.visible, spoken);
    }
    rendered_ = s;
}

QWidget* CheckWindow::controlWidget(Control control, int index) const {
    switch (control) {
        case Control::Verdict:
            return Label1_;
        case Control::DataLine:
            return Label2_;
        case Control::SourceLine:
            return Label3_;
        case Control::Headline:
            return Label4_;
        case Control::WordEntry:
            return Text1_.at(static_cast<std::size_t>(index));
        case Control::AllowedSymbol:
            return Picture1_;
        case Control::NotAllowedSymbol:
            return Picture2_;
        case Control::ResetButton:
            return neu_;
        case Control::CheckButton:
            return Command1_;
        case Control::Window:
            break;
    }
    return nullptr;
}

void CheckWindow::applyGeometry(const std::vector<GeometryStep>& steps) {
    for (const GeometryStep& step : steps) {
        if (step.control == Control::Window) {
            if (step.property == Property::Height) {
                outerSizeTwips_.setHeight(static_cast<int>(step.value));
            } else if (step.property == Property::Width) {
                outerSizeTwips_.setWidth(static_cast<int>(step.value));
                applyOuterSize();
            }
            continue;
        }
        QWidget* widget = controlWidget(step.control, step.index);
        const int pixels = twips_.pixels(step.value);
        switch (step.property) {
            case Property::Top:
                widget->move(widget->x(), pixels);
                break;
            case Property::Left:
                widget->move(pixels, widget->y());
                break;
            case Property::Width:
                widget->resize(pixels, widget->height());
                break;
            case Property::Height:
                widget->resize(widget->width(), pixels);
                break;
            case Property::FontSize:
                if (FittedLine* line = fittedLine(step.control)) {
                    line->setLayoutSize(step.value);
                } else {
                    QFont font = widget->font();
                    font.setPointSizeF(step.value);
                    widget->setFont(font);
                }
                break;
        }
    }
    fitLines();
}

FittedLine* CheckWindow::fittedLine(Control control) {
    switch (control) {
        case Control::Verdict:
            return &*verdictLine_;
        case Control::DataLine:
            return &*dataLine_;
        case Control::SourceLine:
            return &*sourceLine_;
        case Control::Headline:
            return &*headline_;
        default:
            return nullptr;
    }
}

// The layout's numbers were made for a narrower typeface than a desktop has: each line of text
// gets the room its place leaves, up to the window's edge or the button beside it.
void CheckWindow::fitLines() {
    const int edge = twips_.pixels(kEdgeTwips);
    const int right = clientWidth() - edge;
    headline_->setRoom(right - Label4_->x());
    dataLine_->setRoom(right - Label2_->x());
    sourceLine_->setRoom(std::min(right, neu_->x() - edge) - Label3_->x());
    for (FittedLine* line : {&*headline_, &*dataLine_, &*sourceLine_}) {
        line->apply();
    }
    fitVerdict();
}

// The verdict has the room up to the window's edge unless its ink reaches up beside the check
// button, as a line drawn smaller does in the rows just below the button: then it stops before it.
void CheckWindow::fitVerdict() {
    const int edge = twips_.pixels(kEdgeTwips);
    verdictLine_->setRoom(clientWidth() - edge - Label1_->x());
    verdictLine_->apply();
    const QFontMetrics metrics(Label1_->font());
    const int inkTop =
        Label1_->y() + metrics.ascent() + metrics.tightBoundingRect(Label1_->text()).top();
    const QRect button = Command1_->geometry();
    if (inkTop <= button.bottom() && Label1_->geometry().right() >= button.left()) {
        verdictLine_->setRoom(button.left() - edge - Label1_->x());
        verdictLine_->apply();
    }
}

int CheckWindow::clientWidth() const {
    if (outerSizeTwips_.isEmpty()) {
        return width();
    }
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return twips_.pixels(outerSizeTwips_.width()) - frame.left() - frame.right();
}

// The layout gives the outer size, frame and title bar included; the window manager's frame
// is taken off once it is known.
void CheckWindow::applyOuterSize() {
    if (outerSizeTwips_.isEmpty()) {
        return;
    }
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = twips_.size(outerSizeTwips_.width(), outerSizeTwips_.height());
    resize(outer.shrunkBy(frame));
    fitLines();
}

void CheckWindow::setTabPosition(int entry, int position) {
    // Entries lead the tab order in their own order; position n follows position n - 1.
    if (position > 0) {
        setTabOrder(Text1_.at(static_cast<std::size_t>(position - 1)),
                    Text1_.at(static_cast<std::size_t>(entry)));
    }
}

QWidget* CheckWindow::windowOf(WindowId id) {
    switch (id) {
        case WindowId::check:
            return this;
        case WindowId::add:
            if (add_ == nullptr) {
                add_ = new WordDialog(WordDialog::Kind::Add, panel_.words(), twips_, this);
            }
            return add_;
        case WindowId::del:
            if (!del_) {
                del_ = std::make_unique<WordDialog>(WordDialog::Kind::Del, panel_.words(), twips_,
                                                    nullptr);
            }
            return del_.get();
        case WindowId::info:
            if (info_ == nullptr) {
                const CheckPanelState& s = panel_.state();
                info_ = new InfoDialog(toQString(s.dateText), toQString(s.countText), twips_, this);
            }
            return info_;
    }
    return nullptr;
}

void CheckWindow::centreWindow(WindowId id) {
    QWidget* window = windowOf(id);
    window->adjustSize();
    if (id == WindowId::check) {
        applyOuterSize();
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

void CheckWindow::showDialog(WindowId id) {
    QWidget* window = windowOf(id);
    window->show();
    window->raise();
    window->activateWindow();
    fitToFrameOnceKnown(id);
}

void CheckWindow::endProgram() {
    if (ending_) {
        return;
    }
    ending_ = true;
    Timer1_->stop();
    for (QWidget* dialog : {static_cast<QWidget*>(add_), static_cast<QWidget*>(del_.get()),
                            static_cast<QWidget*>(info_)}) {
        if (dialog != nullptr) {
            dialog->close();
        }
    }
    close();
    emit programEnded();
}

std::string CheckWindow::clipboardText() {
    // On Wayland the toolkit's clipboard is empty or stale while another program has the focus,
    // which is when proposals come; a data-control watcher sees them regardless.
    if (selectionWatcher_ && selectionWatcher_->available()) {
        return selectionWatcher_->text().value_or(std::string());
    }
    return toUtf8(QGuiApplication::clipboard()->text());
}

// The clipboard is read only while the feed is on; then a new text is checked at once rather
// than at the next tick, which comes all the same.
void CheckWindow::followClipboard(bool on) {
    if (on && !selectionWatcher_) {
        selectionWatcher_ = std::make_unique<SelectionWatcher>();
        selectionWatcher_->setTextCallback([this](const std::string&) { clipboardChanged(); });
        selectionWatcher_->start();
    } else if (!on && selectionWatcher_) {
        selectionWatcher_.reset();
    }
}

void CheckWindow::clipboardChanged() {
    if (panel_.state().feedOn) {
        forward([this] { panel_.pollFeed(); }, Tell::VerdictIfChecked);
    }
}

void CheckWindow::closeEvent(QCloseEvent* event) {
    if (!ending_) {
        forward([this] { panel_.windowClosed(); });
    }
    event->accept();
}

void CheckWindow::keyPressEvent(QKeyEvent* event) {
    // Command1 is the default button: Enter presses it unless another button has the focus,
    // which then takes the key itself.
    if (isEnter(event)) {
        Command1_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CheckWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitToFrameOnceKnown(WindowId::check);
}

// Start-up centres every window before it has a frame, so by its inner size. The window
// manager's frame is known only once a window shows, on some desktops a little later: then the
// window is sized and centred again by its outer size, once.
void CheckWindow::fitToFrameOnceKnown(WindowId id) {
    fitToFrame(id);
    QTimer::singleShot(200, this, [this, id] { fitToFrame(id); });
}

void CheckWindow::fitToFrame(WindowId id) {
    const QWidget* window = windowOf(id);
    const QMargins frame =
        window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    QMargins& fitted = fittedFrames_.at(static_cast<std::size_t>(id));
    if (frame != fitted) {
        fitted = frame;
        centreWindow(id);
    }
}

bool CheckWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Text2_) {
            forward([this, key] { panel_.pressClearKey(clearKey(key)); });
            return false;
        }
        // Enter never reaches an entry: the default button takes it.
        if (isEnter(key) && std::find(Text1_.begin(), Text1_.end(), watched) != Text1_.end()) {
            Command1_->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace legewort
