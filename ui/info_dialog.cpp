#include "info_dialog.h"

#include <QLabel>

#include "ui/design_font.h"
#include "ui/dialog_frame.h"
#include "ui/picture_box.h"
#include "ui/twips.h"

namespace legewort {

namespace {

QLabel* centredLabel(const char* name, const QString& text, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // The date and the count come from the settings file and are shown as they stand.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

}  // namespace

InfoDialog::InfoDialog(const QString& date, const QString& count, const Twips& twips,
                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("info");
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    QWidget* client =
        frameDialog(*this, twips.size(5550, 2580), QStringLiteral("&Ok"), "mnu__info_ok");

    // An opaque, empty label in the top left corner, beneath the thank-you.
    auto* corner = new QLabel(client);
    corner->setObjectName("Label4");
    corner->setGeometry(twips.rect(0, 0, 2415, 615));
    corner->setAutoFillBackground(true);

    centredLabel("Label1",
                 QStringLiteral("Ein herzliches Dankeschön an alle, die die\n"
                                "freie deutsche Wortliste zusammengetragen haben!"),
                 twips.rect(0, 120, 5535, 495), client);
    QLabel* dateLine = centredLabel(
        "Label2", QStringLiteral("Mit Stand vom ") + date + QStringLiteral(" sind in der Liste"),
        twips.rect(0, 720, 5535, 255), client);
    QLabel* countLine = centredLabel("Label3", count + QStringLiteral(" Wörter"),
                                     twips.rect(0, 1080, 5535, 255), client);
    countLine->setFont(designFont(Face::MsSansSerif, 12, true));
    QPalette red = countLine->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    countLine->setPalette(red);
    QLabel* storedLine = centredLabel("Label5", QStringLiteral("gespeichert!"),
                                      twips.rect(0, 1440, 5535, 255), client);
    // The three lines are one sentence. Orca reads a dialog's labels of three words or more only,
    // so the first line carries the whole sentence for screen readers.
    dateLine->setAccessibleName(dateLine->text() + QLatin1Char(' ') + countLine->text() +
                                QLatin1Char(' ') + storedLine->text());
    centredLabel("Label6", QStringLiteral("Viel Spaß beim Legen und Prüfen!"),
                 twips.rect(840, 1800, 3615, 255), client);
    centredLabel("Label7", QStringLiteral("Legewort-Check \u00b7 mit Sorgfalt gebaut"),
                 twips.rect(720, 2160, 3735, 255), client);

    auto* magician = new PictureBox(Picture::Magician, 32, twips, client);
    magician->setObjectName("Picture1_0");
    magician->move(twips.point(240, 1800));
    magician->setAccessibleName(QStringLiteral("Zauberer"));
    auto* dictionary = new PictureBox(Picture::Dictionary, 64, twips, client);
    dictionary->setObjectName("Picture1_1");
    dictionary->move(twips.point(4440, 1440));
    dictionary->setAccessibleName(QStringLiteral("Wörterbuch"));
    corner->lower();
}

void InfoDialog::showEvent(QShowEvent* event) {
    // Drawn when first needed: the dialog lives hidden from start-up on.
    if (!testAttribute(Qt::WA_SetWindowIcon)) {
        setWindowIcon(pictureIcon(Picture::Magician));
    }
    QDialog::showEvent(event);
}

}  // namespace legewort
