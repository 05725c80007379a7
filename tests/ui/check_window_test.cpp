#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/told_log.h"
#include "ui/check_window.h"
#include "ui/picture_box.h"
#include "ui/verdict_label.h"

namespace legewort {

namespace fs = std::filesystem;

namespace {

std::string settingsWith(const std::string& view, const std::string& count) {
    std::string bytes = "\"Legewort-Check\"\r\n\"Dezember 2026\"\r\n\"1.234 \xE4\"\r\n\"" + view +
                        "\"\r\n\"" + count + "\"\r\n";
    for (int n = 6; n <= 21; ++n) {
        bytes += "\"\"\r\n";
    }
    return bytes;
}

// Where a widget's text is drawn: for a line of text the ink of its glyphs from the baseline of a
// label sized to its text; for any other widget, the widget itself.
QRect textRect(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label == nullptr || label->text().isEmpty()) {
        return widget->geometry();
    }
    const QFontMetrics metrics(label->font());
    const QRect contents = label->contentsRect();
    return metrics.tightBoundingRect(label->text())
        .translated(label->x() + contents.left(), label->y() + contents.top() + metrics.ascent());
}

QString describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

}  // namespace

// Drives the real widgets with key and mouse events on a temporary Data folder holding HAUS,
// BAUM and MAUS.
class CheckWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensAtTheLayoutSizeCentred();
    void enterChecksAndEnterAgainResets();
    void severalWordsAndTheClearKey();
    void keysThatTypeNothingKeepTheVerdict();
    void onlyDeleteAndEscapeClear();
    void typedAndStoredTextShowsAsPlainText();
    void menuCommandsChangeEntriesAndSettings();
    void addDialogAppendsAndKeepsTheUpperCasedWord();
    void addDialogIgnoresTooLongAndUnstorableWords();
    void enterInTheDeleteDialogRemovesNothing();
    void deleteDialogRemovesEveryLine();
    void feedFillsTheEntriesFromTheClipboard();
    void infoDialogShowsTheSettingsTexts();
    void closingTheWindowSavesOneWord();
    void screenReadersGetNamesAndRoles_data();
    void screenReadersGetNamesAndRoles();
    void verdictIsHiddenFromScreenReadersUntilSeen();
    void verdictIsToldOnce_data();
    void verdictIsToldOnce();
    void nothingIsToldBetweenChecks();
    void theNoticeNeverHoldsAnOldVerdict();
    void everyTextFitsItsPlace_data();
    void everyTextFitsItsPlace();
    void aNewDesktopThemeKeepsTheCheckColours();

private:
    template <typename T>
    T* find(const char* name) const {
        T* widget = window_->findChild<T*>(name);
        if (widget == nullptr) {
            qFatal("no widget %s", name);
        }
        return widget;
    }
    QLineEdit* entry(int i) const { return find<QLineEdit>(QByteArray("Text1_") + char('0' + i)); }
    QLabel* verdict() const { return find<QLabel>("Label1"); }
    void trigger(const char* action) const { find<QAction>(action)->trigger(); }
    // A tick of the window's one-second timer, here and now: what a tick does, not when it comes.
    void tick() const {
        QVERIFY(QMetaObject::invokeMethod(find<QTimer>("Timer1"), "timeout", Qt::DirectConnection));
    }
    fs::path data(const std::string& name) const { return dir_->path() / "Data" / name; }
    void start(const std::string& settings);

    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<CheckWindow> window_;
};

void CheckWindowTest::init() {
    dir_ = std::make_unique<test::TempDir>();
    test::writeFile(data("U.txt"), "UNHF\r\n");
    test::writeFile(data("O.txt"), "ONHZ\r\n");
    test::writeFile(data("Z.txt"), "ZNHF\r\n");
    start(settingsWith("-", "0"));
}

void CheckWindowTest::start(const std::string& settings) {
    test::writeFile(data("legewort.ini"), settings);
    window_ = std::make_unique<CheckWindow>(dir_->path());
    window_->load();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void CheckWindowTest::cleanup() {
    window_.reset();
    dir_.reset();
}

void CheckWindowTest::opensAtTheLayoutSizeCentred() {
    // Normal view, one word: 5520 x 3945 twips outer, 15 twips to the pixel at 96 DPI.
    const double scale = window_->screen()->logicalDotsPerInch() / 1440.0;
    const QSize outer(qRound(5520 * scale), qRound(3945 * scale));
    QCOMPARE(window_->frameGeometry().size(), outer);
    const QRect screen = window_->screen()->geometry();
    QCOMPARE(window_->frameGeometry().topLeft(),
             QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
    QVERIFY(entry(0)->isVisible());
    QVERIFY(!entry(1)->isVisible());
    QVERIFY(!find<QPushButton>("neu")->isVisible());
    QCOMPARE(window_->windowTitle(), QStringLiteral("Legewort-Check"));
    QCOMPARE(find<QLabel>("Label2")->text(),
             QStringLiteral("Stand der Daten: Dezember 2026 mit 1.234 ä Wörtern"));
}

void CheckWindowTest::enterChecksAndEnterAgainResets() {
    QTest::keyClicks(entry(0), "haus");
    QTest::keyClick(entry(0), Qt::Key_Return);
    QCOMPARE(verdict()->text(), QStringLiteral("\"HAUS\" ist erlaubt"));
    QVERIFY(verdict()->isVisible());
    QCOMPARE(verdict()->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QVERIFY(find<QLabel>("Picture1")->isVisible());
    QCOMPARE(entry(0)->text(), QString());
    auto* neu = find<QPushButton>("neu");
    QVERIFY(neu->isVisible());
    QCOMPARE(QApplication::focusWidget(), neu);

    QTest::keyClick(neu, Qt::Key_Return);
    QVERIFY(!verdict()->isVisible());
    QVERIFY(!neu->isVisible());
    QVERIFY(!find<QLabel>("Picture1")->isVisible());
    QCOMPARE(QApplication::focusWidget(), entry(0));

    QTest::keyClicks(entry(0), "quatsch");
    QTest::keyClick(entry(0), Qt::Key_Enter);
    QCOMPARE(verdict()->text(), QStringLiteral("\"QUATSCH\" ist nicht erlaubt"));
    QVERIFY(find<QLabel>("Picture2")->isVisible());
    QTest::keyClick(entry(0), Qt::Key_X);  // typing hides the verdict
    QVERIFY(!verdict()->isVisible());
    QVERIFY(!find<QLabel>("Picture2")->isVisible());
}

void CheckWindowTest::severalWordsAndTheClearKey() {
    trigger("mnu_wahl_2");
    QTest::keyClicks(entry(0), "haus");
    QTest::keyClick(entry(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), entry(1));
    QTest::sendKeyEvent(QTest::Click, entry(1), Qt::Key_unknown, QStringLiteral("ħ"), {});
    QTest::keyClicks(entry(1), "aus");
    QTest::keyClick(entry(1), Qt::Key_Tab);
    QTest::keyClicks(entry(2), "maus");
    QTest::keyClick(entry(2), Qt::Key_Return);
    QCOMPARE(verdict()->text(), QStringLiteral("mindestens ein Wort ist nicht erlaubt"));
    QCOMPARE(entry(1)->text(), QStringLiteral("ħAUS"));
    QCOMPARE(entry(0)->palette().color(QPalette::Text), QColor(0, 128, 0));
    QCOMPARE(entry(1)->palette().color(QPalette::Text), QColor(255, 0, 0));

    // Tab from the last visible entry reaches the unseen Text2; Escape there clears the panel.
    entry(2)->setFocus();
    QTest::keyClick(entry(2), Qt::Key_Tab);
    auto* text2 = find<QLineEdit>("Text2");
    QCOMPARE(QApplication::focusWidget(), text2);
    QTest::keyClick(text2, Qt::Key_Escape);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(entry(i)->text(), QString());
    }
    QVERIFY(!verdict()->isVisible());
    QCOMPARE(QApplication::focusWidget(), entry(0));
}

void CheckWindowTest::keysThatTypeNothingKeepTheVerdict() {
    trigger("mnu_wahl_1");
    QTest::keyClicks(entry(0), "haus");
    QTest::keyClick(entry(0), Qt::Key_Tab);
    QTest::keyClicks(entry(1), "baum");
    QTest::keyClick(entry(1), Qt::Key_Return);
    QCOMPARE(verdict()->text(), QStringLiteral("alle Wörter sind erlaubt"));
    const QColor green(0, 128, 0);

    QTest::mouseClick(entry(0), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), entry(0));
    const struct {
        const char* name;
        Qt::Key key;
    } moves[] = {{"Shift", Qt::Key_Shift}, {"Left", Qt::Key_Left},       {"Home", Qt::Key_Home},
                 {"End", Qt::Key_End},     {"Control", Qt::Key_Control}, {"Tab", Qt::Key_Tab}};
    for (const auto& move : moves) {
        QTest::keyClick(QApplication::focusWidget(), move.key);
        QVERIFY2(verdict()->isVisible(), move.name);
        QVERIFY2(find<QLabel>("Picture1")->isVisible(), move.name);
        QCOMPARE(entry(0)->palette().color(QPalette::Text), green);
    }
    QCOMPARE(QApplication::focusWidget(), entry(1));  // Tab only moved the focus

    QTest::keyClick(entry(1), Qt::Key_End);        // Tab selected the whole word
    QTest::keyClick(entry(1), Qt::Key_Backspace);  // an edit: the verdict is no longer true
    QVERIFY(!verdict()->isVisible());
    QVERIFY(!find<QLabel>("Picture1")->isVisible());
    QCOMPARE(entry(1)->text(), QStringLiteral("BAU"));
    QCOMPARE(entry(0)->palette().color(QPalette::Text), green);
    QCOMPARE(entry(1)->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::Text));
}

void CheckWindowTest::onlyDeleteAndEscapeClear() {
    auto* text2 = find<QLineEdit>("Text2");
    const struct {
        const char* name;
        Qt::Key key;
        QString text;
        bool clears;
    } keys[] = {
        {"full stop (the number of Delete's key code)", Qt::Key_Period, ".", false},
        {"Escape's number as a character", Qt::Key_Escape, QString(), true},
        {"a letter", Qt::Key_A, "a", false},
        {"Backspace", Qt::Key_Backspace, "\b", false},
        {"F1", Qt::Key_F1, QString(), false},
        {"Delete", Qt::Key_Delete, QString(), true},
    };
    for (const auto& k : keys) {
        entry(0)->setFocus();
        QTest::keyClicks(entry(0), "haus");
        text2->setFocus();
        QTest::sendKeyEvent(QTest::Click, text2, k.key, k.text, {});
        QVERIFY2(entry(0)->text().isEmpty() == k.clears, k.name);
        entry(0)->clear();
    }
}

void CheckWindowTest::typedAndStoredTextShowsAsPlainText() {
    std::string settings = settingsWith("-", "0");
    settings.replace(settings.find("Legewort-Check"), 14, "<i>Titel</i> [*]");
    settings.replace(settings.find("Dezember 2026"), 13, "<b>Mai</b> 2024<hr>");
    start(settings);
    QTest::keyClicks(entry(0), "<i>qqqq");
    QTest::keyClick(entry(0), Qt::Key_Return);
    trigger("mnu_info");
    QDialog* info = window_->dialog(WindowId::info);

    const struct {
        QLabel* label;
        QString text;
    } shown[] = {
        {verdict(), QStringLiteral("\"<I>QQQQ\" ist nicht erlaubt")},
        {find<QLabel>("Label2"),
         QStringLiteral("Stand der Daten: <b>Mai</b> 2024<hr> mit 1.234 ä Wörtern")},
        {info->findChild<QLabel*>("Label2"),
         QStringLiteral("Mit Stand vom <b>Mai</b> 2024<hr> sind in der Liste")},
    };
    for (const auto& s : shown) {
        QCOMPARE(s.label->text(), s.text);
        // Drawn as markup, the tags would vanish and the label would be narrower than the text.
        QVERIFY2(s.label->sizeHint().width() >= s.label->fontMetrics().horizontalAdvance(s.text),
                 qPrintable(s.text));
    }
    QCOMPARE(window_->windowHandle()->title(), QStringLiteral("<i>Titel</i> [*]"));
}

void CheckWindowTest::menuCommandsChangeEntriesAndSettings() {
    trigger("mnu_wahl_2");
    QVERIFY(entry(2)->isVisible());
    QVERIFY(!entry(3)->isVisible());
    QCOMPARE(test::readFile(data("legewort.ini")), settingsWith("-", "2"));
    QVERIFY(find<QAction>("mnu_wahl_2")->isChecked());
    QVERIFY(!find<QAction>("mnu_wahl_0")->isChecked());

    const int normalHeight = entry(0)->height();
    trigger("mnu_gross");
    QCOMPARE(test::readFile(data("legewort.ini")), settingsWith("+", "2"));
    QCOMPARE(entry(0)->height(), normalHeight * 2);
    QVERIFY(find<QAction>("mnu_gross")->isChecked());
    QVERIFY(!find<QAction>("mnu_normal")->isChecked());
    QVERIFY(entry(2)->isVisible());
}

void CheckWindowTest::addDialogAppendsAndKeepsTheUpperCasedWord() {
    trigger("mnu_add");
    QDialog* add = window_->dialog(WindowId::add);
    QVERIFY(add != nullptr && add->isVisible());
    auto* word = add->findChild<QLineEdit*>("Text1");
    QTest::keyClicks(word, "haus");
    QTest::keyClick(word, Qt::Key_Return);  // the add dialog has no default button
    QVERIFY(add->isVisible());
    QTest::mouseClick(add->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QVERIFY(!add->isVisible());
    QCOMPARE(test::readFile(data("U.txt")), std::string("UNHF\r\nUNHF\r\n"));

    trigger("mnu_add");
    QCOMPARE(word->text(), QStringLiteral("HAUS"));
}

void CheckWindowTest::addDialogIgnoresTooLongAndUnstorableWords() {
    trigger("mnu_add");
    QDialog* add = window_->dialog(WindowId::add);
    auto* word = add->findChild<QLineEdit*>("Text1");
    auto* confirm = add->findChild<QPushButton*>("Command1");
    const std::string before = test::listTree(dir_->path()) + test::readFile(data("U.txt"));
    for (const QString& typed : {QStringLiteral("neunbuchs"), QStringLiteral("ħaus"), QString()}) {
        trigger("mnu_add");
        word->setText(typed);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(!add->isVisible());
    }
    QCOMPARE(test::listTree(dir_->path()) + test::readFile(data("U.txt")), before);
}

void CheckWindowTest::enterInTheDeleteDialogRemovesNothing() {
    trigger("mnu_del");
    QDialog* del = window_->dialog(WindowId::del);
    QVERIFY(del != nullptr && del->isVisible());
    auto* word = del->findChild<QLineEdit*>("Text1");
    QTest::keyClicks(word, "haus");
    QTest::keyClick(word, Qt::Key_Return);
    QVERIFY(!del->isVisible());
    QCOMPARE(test::readFile(data("U.txt")), std::string("UNHF\r\n"));
}

void CheckWindowTest::deleteDialogRemovesEveryLine() {
    test::writeFile(data("U.txt"), "UNHF\r\nUBY\r\nUNHF\r\n");
    trigger("mnu_del");
    QDialog* del = window_->dialog(WindowId::del);
    QVERIFY(QTest::qWaitForWindowActive(del));
    auto* word = del->findChild<QLineEdit*>("Text1");
    QTest::keyClicks(word, "Haus");
    QTest::keyClick(word, Qt::Key_Tab);                         // Abbrechen
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Entfernen
    QCOMPARE(QApplication::focusWidget(), del->findChild<QPushButton*>("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!del->isVisible());
    QCOMPARE(test::readFile(data("U.txt")), std::string("UBY\r\n"));
    QCOMPARE(word->text(), QStringLiteral("HAUS"));
}

void CheckWindowTest::feedFillsTheEntriesFromTheClipboard() {
    QGuiApplication::clipboard()->setText(QStringLiteral("3 HAUS BAUM MAUS "));
    trigger("mnu_calc");
    QVERIFY(find<QAction>("mnu_calc")->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(entry(2)->text(), QStringLiteral("MAUS"), 5000);
    QCOMPARE(entry(0)->text(), QStringLiteral("HAUS"));
    QCOMPARE(verdict()->text(), QStringLiteral("alle Wörter sind erlaubt"));
    QVERIFY(find<QAction>("mnu_wahl_2")->isChecked());
    QCOMPARE(find<QLineEdit>("Text3")->text(), QStringLiteral("3 HAUS BAUM MAUS "));
    QCOMPARE(test::readFile(data("legewort.ini")), settingsWith("-", "0"));

    trigger("mnu_calc");  // off: the clipboard is no longer read
    QVERIFY(!find<QTimer>("Timer1")->isActive());
    QGuiApplication::clipboard()->setText(QStringLiteral("1 BAUM "));
    tick();
    QCOMPARE(entry(0)->text(), QStringLiteral("HAUS"));
    QCOMPARE(verdict()->text(), QStringLiteral("alle Wörter sind erlaubt"));
    // On again, the same tick reads it: one word, checked and cleared from its entry.
    trigger("mnu_calc");
    QVERIFY(find<QTimer>("Timer1")->isActive());
    tick();
    QCOMPARE(verdict()->text(), QStringLiteral("\"BAUM\" ist erlaubt"));
}

void CheckWindowTest::infoDialogShowsTheSettingsTexts() {
    trigger("mnu_info");
    QDialog* info = window_->dialog(WindowId::info);
    QVERIFY(info != nullptr && info->isVisible());
    QCOMPARE(info->findChild<QLabel*>("Label2")->text(),
             QStringLiteral("Mit Stand vom Dezember 2026 sind in der Liste"));
    QCOMPARE(info->findChild<QLabel*>("Label3")->text(), QStringLiteral("1.234 ä Wörter"));

    // Adding a word while the program runs leaves the count line as it was.
    trigger("mnu_add");
    window_->dialog(WindowId::add)->findChild<QLineEdit*>("Text1")->setText("neu");
    QTest::mouseClick(window_->dialog(WindowId::add)->findChild<QPushButton*>("Command1"),
                      Qt::LeftButton);
    QCOMPARE(info->findChild<QLabel*>("Label3")->text(), QStringLiteral("1.234 ä Wörter"));
    info->findChild<QAction*>("mnu__info_ok")->trigger();
    QVERIFY(!info->isVisible());
}

void CheckWindowTest::closingTheWindowSavesOneWord() {
    trigger("mnu_wahl_3");
    QCOMPARE(test::readFile(data("legewort.ini")), settingsWith("-", "3"));
    QSignalSpy ended(window_.get(), &CheckWindow::programEnded);
    window_->close();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(test::readFile(data("legewort.ini")), settingsWith("-", "0"));
}

void CheckWindowTest::screenReadersGetNamesAndRoles_data() {
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const QString headline = QStringLiteral("Maximal neunbuchstabige Wörter können geprüft werden");
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("Text1(%d)", i)
            << WindowId::check << QStringLiteral("Text1_%1").arg(i) << QAccessible::EditableText
            << QStringLiteral("Wort %1").arg(i + 1) << headline;
    }
    const auto row = [](const char* name, WindowId window, const char* widget,
                        QAccessible::Role role, const QString& accessibleName) {
        QTest::newRow(name) << window << QString::fromLatin1(widget) << role << accessibleName
                            << QString();
    };
    row("clear box", WindowId::check, "Text2", QAccessible::EditableText,
        QStringLiteral("Leeren mit Entf oder Esc"));
    row("check button", WindowId::check, "Command1", QAccessible::Button, QStringLiteral("Prüfen"));
    row("reset button", WindowId::check, "neu", QAccessible::Button, QStringLiteral("Neu (Enter)"));
    row("mirror", WindowId::check, "Text3", QAccessible::EditableText,
        QStringLiteral("Text aus Wertomatik"));
    // Named by the verdict once one shows; before, it says only what it is.
    QTest::newRow("verdict line") << WindowId::check << QStringLiteral("Label1")
                                  << QAccessible::StaticText << QString()
                                  << QStringLiteral("Ergebnis der Prüfung");
    QTest::newRow("green light") << WindowId::check << QStringLiteral("Picture1")
                                 << QAccessible::Graphic << QStringLiteral("Ampel grün")
                                 << QStringLiteral("erlaubt");
    QTest::newRow("red light") << WindowId::check << QStringLiteral("Picture2")
                               << QAccessible::Graphic << QStringLiteral("Ampel rot")
                               << QStringLiteral("nicht erlaubt");
    for (const WindowId dialog : {WindowId::add, WindowId::del}) {
        const char* kind = dialog == WindowId::add ? "add" : "del";
        QTest::addRow("%s: word", kind)
            << dialog << QStringLiteral("Text1") << QAccessible::EditableText
            << QStringLiteral("Wort") << QString();
        QTest::addRow("%s: confirm", kind)
            << dialog << QStringLiteral("Command1") << QAccessible::Button
            << (dialog == WindowId::add ? QStringLiteral("Hinzufügen")
                                        : QStringLiteral("Entfernen"))
            << QString();
        QTest::addRow("%s: cancel", kind)
            << dialog << QStringLiteral("Command2") << QAccessible::Button
            << QStringLiteral("Abbrechen") << QString();
        QTest::addRow("%s: symbol", kind)
            << dialog << QStringLiteral("Picture1") << QAccessible::Graphic
            << QStringLiteral("Fragezeichen") << QString();
    }
    // Orca reads a dialog's labels only from three words on: the short lines of the sentence
    // would be left out.
    row("info: the sentence in full", WindowId::info, "Label2", QAccessible::StaticText,
        QStringLiteral(
            "Mit Stand vom Dezember 2026 sind in der Liste 1.234 ä Wörter gespeichert!"));
    row("info: magician", WindowId::info, "Picture1_0", QAccessible::Graphic,
        QStringLiteral("Zauberer"));
    row("info: dictionary", WindowId::info, "Picture1_1", QAccessible::Graphic,
        QStringLiteral("Wörterbuch"));
}

void CheckWindowTest::screenReadersGetNamesAndRoles() {
    QFETCH(WindowId, window);
    QFETCH(QString, widget);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QWidget* parent =
        window == WindowId::check ? static_cast<QWidget*>(window_.get()) : window_->dialog(window);
    QVERIFY(parent != nullptr);
    auto* control = parent->findChild<QWidget*>(widget);
    QVERIFY(control != nullptr);
    if (auto* picture = qobject_cast<PictureBox*>(control)) {
        picture->parentWidget()->window()->show();
        picture->show();  // a picture is drawn, and so becomes an image, when first shown
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    if (!description.isEmpty()) {
        QCOMPARE(accessible->text(QAccessible::Description), description);
    }
}

void CheckWindowTest::verdictIsHiddenFromScreenReadersUntilSeen() {
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(verdict());
    // A plain label: it is quiet when it shows, the verdict is told on its own.
    QCOMPARE(line->role(), QAccessible::StaticText);
    // At start the line shows its design text in the background colour.
    QVERIFY(verdict()->isVisible());
    QCOMPARE(verdict()->text(), QStringLiteral("ist erlaubt"));
    QVERIFY(line->state().invisible);
    QCOMPARE(line->text(QAccessible::Name), QString());

    QTest::keyClicks(entry(0), "haus");
    QTest::keyClick(entry(0), Qt::Key_Return);
    QVERIFY(!line->state().invisible);
    QCOMPARE(line->text(QAccessible::Name), QStringLiteral("\"HAUS\" ist erlaubt"));

    QTest::keyClick(find<QPushButton>("neu"), Qt::Key_Return);
    QVERIFY(line->state().invisible);
}

void CheckWindowTest::verdictIsToldOnce_data() {
    QTest::addColumn<QString>("menu");       // the word count, or the feed
    QTest::addColumn<QStringList>("words");  // typed, or the feed's text; none: a click on Command1
    QTest::addColumn<bool>("inBackground");  // another window is active meanwhile
    QTest::addColumn<QString>("focus");      // where the focus ends
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<bool>("withFocus");  // told as the description of the widget taking the focus

    const QString tooLong =
        QStringLiteral(" hat mehr als 9 Buchstaben und kann nicht geprüft werden");
    // Typing hides the verdict line, so these checks show it.
    QTest::newRow("one word") << "mnu_wahl_0" << QStringList{"haus"} << false << "neu"
                              << QStringLiteral("\"HAUS\" ist erlaubt") << true;
    QTest::newRow("several words")
        << "mnu_wahl_2" << QStringList{"haus", "xyz", "plxq"} << false << "neu"
        << QStringLiteral("mindestens ein Wort ist nicht erlaubt: Wort 2 \"XYZ\", Wort 3 \"PLXQ\"")
        << true;
    // Where the focus stays, nothing carries a description to the screen reader.
    QTest::newRow("too long, the focus stays")
        << "mnu_wahl_0" << QStringList{"abcdefghijk"} << false << "Text1_0"
        << QStringLiteral("\"ABCDEFGHIJK\"") + tooLong << false;
    // These check while the verdict before still shows, the first one the same verdict again.
    QTest::newRow("the check button again") << "mnu_wahl_0" << QStringList{} << false << "Command1"
                                            << QStringLiteral("kein Wort eingegeben") << false;
    QTest::newRow("the feed") << "mnu_calc" << QStringList{"2 BAUM XYZ "} << false << "neu"
                              << QStringLiteral(
                                     "mindestens ein Wort ist nicht erlaubt: Wort 2 \"XYZ\"")
                              << true;
    QTest::newRow("the feed, another window active")
        << "mnu_calc" << QStringList{"2 BAUM XYZ "} << true << "neu"
        << QStringLiteral("mindestens ein Wort ist nicht erlaubt: Wort 2 \"XYZ\"") << false;
}

// Each check run's verdict is told exactly once. Where the check moves the focus in the active
// window, it goes with the focus: it is the description of the widget taking it, and no
// notification (which Orca opens with its role word) is shown. Elsewhere a notification tells it,
// after the last focus change, which would cut it off.
void CheckWindowTest::verdictIsToldOnce() {
    QFETCH(QString, menu);
    QFETCH(QStringList, words);
    QFETCH(bool, inBackground);
    QFETCH(QString, focus);
    QFETCH(QString, spoken);
    QFETCH(bool, withFocus);

    // A first check, of the empty entry, leaves its verdict showing.
    QTest::mouseClick(find<QPushButton>("Command1"), Qt::LeftButton);
    QCOMPARE(verdict()->text(), QStringLiteral(" > 9 Buchstaben!"));
    QWidget other;
    if (inBackground) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    test::ToldLog log(window_.get());
    if (menu == QStringLiteral("mnu_calc")) {
        QGuiApplication::clipboard()->setText(words.first());
        trigger("mnu_calc");
        QTRY_VERIFY_WITH_TIMEOUT(find<QAction>("mnu_wahl_1")->isChecked(), 5000);
    } else {
        trigger(menu.toLatin1().constData());
        for (int i = 0; i < words.size(); ++i) {
            QTest::keyClicks(entry(i), words[i]);
        }
        if (words.isEmpty()) {
            QTest::mouseClick(find<QPushButton>("Command1"), Qt::LeftButton);
        } else {
            QTest::keyClick(entry(words.size() - 1), Qt::Key_Return);
        }
    }
    QWidget* focused = window_->focusWidget();
    QCOMPARE(focused->objectName(), focus);

    const auto verdicts = log.verdicts();
    QCOMPARE(verdicts.size(), std::size_t{1});
    QCOMPARE(verdicts.front().verdict, spoken);
    QCOMPARE(verdicts.front().notification, !withFocus);
    const auto toldAt = static_cast<std::size_t>(
        std::find_if(log.told.begin(), log.told.end(),
                     [](const test::ToldLog::Told& t) { return !t.verdict.isEmpty(); }) -
        log.told.begin());
    std::vector<QObject*> focusedLater;
    for (std::size_t i = toldAt + 1; i < log.told.size(); ++i) {
        if (log.told[i].type == QAccessible::Focus) {
            focusedLater.push_back(log.told[i].object);
        }
    }
    if (withFocus) {
        QCOMPARE(verdicts.front().object, focused);
        QCOMPARE(focusedLater, std::vector<QObject*>{focused});
        QCOMPARE(focused->accessibleDescription(), spoken);
    } else {
        QVERIFY2(focusedLater.empty(), "a focus change after the verdict would cut it off");
    }
}

void CheckWindowTest::nothingIsToldBetweenChecks() {
    test::ToldLog log(window_.get());
    QVERIFY(find<QTimer>("Timer1")->isActive());
    QTest::keyClicks(entry(0), "haus");
    tick();  // the clipboard timer's, which may redraw the window
    QTest::keyClick(entry(0), Qt::Key_Return);
    QTest::keyClick(find<QPushButton>("neu"), Qt::Key_Return);
    QTest::keyClicks(entry(0), "ba");
    tick();

    QStringList noise;
    for (const test::ToldLog::Told& told : log.told) {
        const bool textEvent = told.type == QAccessible::TextInserted ||
                               told.type == QAccessible::TextRemoved ||
                               told.type == QAccessible::TextUpdated;
        if (textEvent && told.object != nullptr && told.object != entry(0)) {
            noise << told.object->objectName();
        }
    }
    QCOMPARE(noise, QStringList());
    QCOMPARE(log.verdicts().size(), std::size_t{1});  // the one check run's
    // Once the verdict has gone, NEU says again what it does.
    QCOMPARE(find<QPushButton>("neu")->accessibleDescription(),
             QStringLiteral("leert die Wortfelder für die nächste Prüfung"));
}

// The notice that tells a verdict as a notification is found by whoever reads the window; it
// must never offer a verdict that is no longer shown.
void CheckWindowTest::theNoticeNeverHoldsAnOldVerdict() {
    const auto* notice = window_->findChild<QWidget*>("VerdictNotice");
    QVERIFY(notice != nullptr);
    QAccessibleInterface* told =
        QAccessible::queryAccessibleInterface(const_cast<QWidget*>(notice));
    QCOMPARE(told->role(), QAccessible::Notification);

    // The focus stays on the check button: the notice tells the verdict.
    QTest::mouseClick(find<QPushButton>("Command1"), Qt::LeftButton);
    QVERIFY(notice->isVisible());
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("kein Wort eingegeben"));

    // The feed's check sends the focus to NEU, which carries its verdict: the notice hides.
    QGuiApplication::clipboard()->setText(QStringLiteral("2 BAUM XYZ "));
    trigger("mnu_calc");
    QTRY_COMPARE_WITH_TIMEOUT(window_->focusWidget()->objectName(), QStringLiteral("neu"), 5000);
    QVERIFY(verdict()->isVisible());
    QVERIFY(!notice->isVisible());
    trigger("mnu_calc");

    // Once more through the notice, then typing hides the verdict, and the notice with it.
    trigger("mnu_wahl_0");
    QTest::keyClicks(entry(0), "abcdefghijk");
    QTest::keyClick(entry(0), Qt::Key_Return);
    QVERIFY(notice->isVisible());
    QTest::keyClicks(entry(0), "h");  // the word too long was taken out of the box
    QVERIFY(!verdict()->isVisible());
    QVERIFY(!notice->isVisible());
}

void CheckWindowTest::everyTextFitsItsPlace_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("lastWord");
    for (const char* view : {"-", "+"}) {
        for (int words = 1; words <= kEntryCount; ++words) {
            // The widest verdict of a layout: nine wide letters for one word, else the verdict on
            // several words.
            QTest::addRow("%s %d", view, words)
                << QString(view) << words << QStringLiteral("wwwwwwwww");
        }
        // A word too long to check is shown in the verdict as typed, however long it is.
        QTest::addRow("%s too long", view) << QString(view) << 1 << QString(40, QChar('w'));
    }
}

// The layout's places stay; the texts are fitted into them: every text shows whole inside the
// window and on no other, and the boxes that are never to be seen lie outside.
void CheckWindowTest::everyTextFitsItsPlace() {
    QFETCH(QString, view);
    QFETCH(int, words);
    QFETCH(QString, lastWord);
    start(settingsWith(view.toStdString(), std::to_string(words - 1)));
    for (int i = 0; i < words; ++i) {
        QTest::keyClicks(entry(i), i + 1 < words ? QStringLiteral("haus") : lastWord);
        QTest::keyClick(entry(i), i + 1 < words ? Qt::Key_Tab : Qt::Key_Return);
    }
    QVERIFY(find<QLabel>("Picture2")->isVisible());
    // A word too long to check stops the run before NEU shows.
    const bool resetShown = find<QPushButton>("neu")->isVisible();
    QCOMPARE(resetShown, lastWord.size() <= 9);

    const QWidget* client = window_->centralWidget();
    const QRect inside = client->rect();
    std::vector<const QWidget*> shown;
    for (const QWidget* widget : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!widget->isVisibleTo(window_.get())) {
            continue;
        }
        if (widget->objectName() == "Text2" || widget->objectName() == "Text3") {
            QVERIFY2(!inside.intersects(widget->geometry()), qPrintable(widget->objectName()));
            continue;
        }
        QVERIFY2(inside.contains(textRect(widget)), qPrintable(widget->objectName()));
        shown.push_back(widget);
    }
    // The entries, headline, verdict, symbol, two lines, the check button and NEU if shown.
    QCOMPARE(int(shown.size()), words + 6 + int(resetShown));
    QVERIFY(std::find(shown.begin(), shown.end(), find<QPushButton>("Command1")) != shown.end());
    for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            const QRect first = textRect(shown[a]);
            const QRect second = textRect(shown[b]);
            QVERIFY2(!first.intersects(second),
                     qPrintable(QStringLiteral("%1 (%2) / %3 (%4)")
                                    .arg(shown[a]->objectName(), describe(first),
                                         shown[b]->objectName(), describe(second))));
        }
    }
    // However it is shortened, screen readers get the verdict whole.
    auto* line = static_cast<VerdictLabel*>(verdict());
    QVERIFY(line->spokenText().contains(words == 1 ? lastWord.toUpper()
                                                   : QStringLiteral("mindestens")));
}

// The colours of a check are set on whole palettes; a theme changed meanwhile must reach the
// rest of them, the entry's background above all.
void CheckWindowTest::aNewDesktopThemeKeepsTheCheckColours() {
    trigger("mnu_wahl_1");  // two words: each entry is coloured by its own verdict
    QTest::keyClicks(entry(0), "haus");
    QTest::keyClicks(entry(1), "xyz");
    QTest::keyClick(entry(1), Qt::Key_Return);
    const QColor green = entry(0)->palette().color(QPalette::Text);
    QVERIFY(green != QApplication::palette().color(QPalette::Text));
    const QColor verdictGreen = verdict()->palette().color(QPalette::WindowText);

    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Base, QColor(30, 30, 40));
    dark.setColor(QPalette::Window, QColor(20, 20, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    QCoreApplication::sendPostedEvents();  // the change reaches the widgets as posted events
    const QPalette entryNow = entry(0)->palette();
    const QPalette verdictNow = verdict()->palette();
    // A box no check has coloured takes the new theme's text colour.
    const QColor uncolouredText = entry(2)->palette().color(QPalette::Text);
    QApplication::setPalette(before);

    QCOMPARE(entryNow.color(QPalette::Base), QColor(30, 30, 40));
    QCOMPARE(entryNow.color(QPalette::Text), green);
    QCOMPARE(verdictNow.color(QPalette::Window), QColor(20, 20, 30));
    QCOMPARE(verdictNow.color(QPalette::WindowText), verdictGreen);
    QCOMPARE(uncolouredText, QColor(230, 230, 230));

    // The next edit and check still colour as before.
    QTest::keyClick(entry(0), Qt::Key_Backspace);
    QCOMPARE(entry(0)->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::WindowText));
}

}  // namespace legewort

QTEST_MAIN(legewort::CheckWindowTest)
#include "check_window_test.moc"
