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
#include "ui/verdict_speech.h"
#include "ui/word_dialog.h"

namespace legewort {

namespace {

constexpr int kTimerInterval = 1000;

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
    verdictSpeech_ = new VerdictSpeech(this, Label1_);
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
    // The line's name is the verdict itself; this says what the line is, to anyone reading the
    // window line by line.
    Label1_->setAccessibleDescription(QStringLiteral("Ergebnis der Prüfung"));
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

void CheckWindow::changeEvent(QEvent* event) {
    // The window's own palette changes only with the application's (a new desktop theme): the
    // colours the state asks for are taken from the new one.
    if (event->type() == QEvent::PaletteChange && rendered_) {
        const QPalette& palette = QApplication::palette();
        for (int i = 0; i < kEntryCount; ++i) {
            const Colour colour = rendered_->entries[static_cast<std::size_t>(i)].colour;
            entryColours_.renew(Text1_[i], toQColor(colour, palette));
        }
        verdictColours_.renew(Label1_, toQColor(rendered_->verdict.colour, palette));
    }
    QMainWindow::changeEvent(event);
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
