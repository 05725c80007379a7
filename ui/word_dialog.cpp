/*
 * Shows one of two word dialogs, add or delete, built from the same controls; designOf supplies
 * the texts and left edges, and all other sizes and tops are fixed here. The constructor lays the
 * controls on the client widget that frameDialog returns, with twips converted through twips, then
 * sets the default button, the tab order and the screen-reader texts. Confirming hands the typed
 * text to addTypedWord or removeTypedWord, writes the outcome back into the field and hides.
 * Cancel and Escape hide through reject. The object lives on between showings.
 */
#include "word_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "panel/typed_words.h"
#include "ui/design_font.h"
#include "ui/dialog_frame.h"
#include "ui/picture_box.h"
#include "ui/qt_bridge.h"
#include "ui/twips.h"

namespace legewort {

namespace {

// Places and sizes in twips.
struct Design {
    const char* objectName;
    QString title;
    QString question;
    QString confirmCaption;
    QString confirmDescription;  // for screen readers, as the two below
    QString wordDescription;
    int width;
    int height;
    int textLeft;
    int confirmLeft;
    int cancelLeft;
    int pictureLeft;
    int questionLeft;
};

// The values follow the field order of Design, so a new field must go in at the same place in both
// lists. The add dialog is 150 twips wider and moves each left edge by 120: its text box starts at
// 240 against 120.
Design designOf(WordDialog::Kind kind) {
    if (kind == WordDialog::Kind::Add) {
        return {"add",
                "Wort in die Listen aufnehmen",
                "Soll das Wort wirklich hinzugefügt werden?",
                "&Hinzufügen",
                "nimmt das Wort in die Liste auf",
                "das Wort, das in die Liste aufgenommen wird",
                3750,
                2205,
                240,
                1920,
                240,
                240,
                960};
    }
    return {"del",
            "Wort aus Listen löschen",
            "Soll das Wort wirklich gelöscht werden?",
            "&Entfernen",
            "löscht das Wort aus der Liste",
            "das Wort, das aus der Liste gelöscht wird",
            3600,
            2175,
            120,
            1800,
            120,
            120,
            840};
}

}  // namespace

// words_ is kept as a reference, so the word list must outlive the dialog.
WordDialog::WordDialog(Kind kind, const WordList& words, const Twips& twips, QWidget* parent)
    : QDialog(parent), kind_(kind), words_(words) {
    const Design design = designOf(kind);
    setObjectName(design.objectName);
    setWindowTitle(design.title);
    // The add dialog belongs to the main window; the delete dialog stands in the task bar.
    setWindowFlags((kind == Kind::Add ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    QWidget* client =
        frameDialog(*this, twips.size(design.width, design.height), QStringLiteral("&OK"),
                    kind == Kind::Add ? "mnu_add_ende" : "mnu_del_ende");

    Text1_ = new QLineEdit(client);
    Text1_->setObjectName("Text1");
    // The box is 3255 twips wide from textLeft. It ends at 3495 of 3750 in the add dialog and at
    // 3375 of 3600 in the delete dialog.
    Text1_->setGeometry(twips.rect(design.textLeft, 120, 3255, 495));
    Text1_->setFont(designFont(Face::MsSansSerif, 13.5));

    auto* confirmButton = new QPushButton(design.confirmCaption, client);
    confirmButton->setObjectName("Command1");
    // In the add dialog the confirm button stands right (1920) and cancel left (240), yet the tab
    // order below still runs from the field to confirm to cancel.
    confirmButton->setGeometry(twips.rect(design.confirmLeft, 1560, 1575, 495));

    auto* cancelButton = new QPushButton(QStringLiteral("&Abbrechen"), client);
    cancelButton->setObjectName("Command2");
    cancelButton->setGeometry(twips.rect(design.cancelLeft, 1560, 1575, 495));

    auto* picture = new PictureBox(Picture::QuestionMark, 32, twips, client);
    picture->setObjectName("Picture1");
    picture->move(twips.point(design.pictureLeft, 720));

    auto* question = new QLabel(design.question, client);
    question->setObjectName("Label1");
    question->setTextFormat(Qt::PlainText);
    question->setGeometry(twips.rect(design.questionLeft, 720, 2535, 615));
    question->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    question->setWordWrap(true);
    question->setFont(designFont(Face::MsSansSerif, 9.75, true));

    // No button turns default by itself: the add dialog has none, the delete dialog's cancel
    // button is its default. Escape cancels both through QDialog::reject, which hides.
    for (QPushButton* button : {confirmButton, cancelButton}) {
        // Without auto-default, focusing a button does not make it the default. Enter reaches a
        // button only through keyPressEvent or an explicit default.
        button->setAutoDefault(false);
    }
    if (kind == Kind::Add) {
        setTabOrder(Text1_, confirmButton);
        setTabOrder(confirmButton, cancelButton);
    } else {
        // Enter in the word field falls through to QDialog, which presses this default, so a stray
        // Enter in the delete dialog leaves the list unchanged. In the add dialog the same Enter
        // finds no default and confirms nothing.
        cancelButton->setDefault(true);
        setTabOrder(Text1_, cancelButton);
        setTabOrder(cancelButton, confirmButton);
    }
    Text1_->setAccessibleName(QStringLiteral("Wort"));
    Text1_->setAccessibleDescription(design.wordDescription);
    confirmButton->setAccessibleDescription(design.confirmDescription);
    cancelButton->setAccessibleDescription(QStringLiteral("schließt, ohne die Liste zu ändern"));
    picture->setAccessibleName(QStringLiteral("Fragezeichen"));
    connect(confirmButton, &QPushButton::clicked, this, &WordDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void WordDialog::showEvent(QShowEvent* event) {
    // Drawn when first needed: the dialog lives hidden from start-up on.
    if (!testAttribute(Qt::WA_SetWindowIcon)) {
        // Setting the icon sets WA_SetWindowIcon, so the picture is drawn on the first showing
        // only.
        setWindowIcon(pictureIcon(Picture::QuestionMark));
    }
    QDialog::showEvent(event);
}

void WordDialog::keyPressEvent(QKeyEvent* event) {
    // Enter presses the button that has the focus, as on any button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // focusWidget may be the line edit. The cast then yields null and the key goes on to QDialog,
    // where Escape rejects and Enter presses a default if one is set.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); enter && button != nullptr) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WordDialog::confirm() {
    // The typed text goes over as UTF-8. Whatever the list code makes of it comes back as
    // outcome.entryText and replaces the field's text.
    const std::string typed = toUtf8(Text1_->text());
    const MaintainedWord outcome =
        kind_ == Kind::Add ? addTypedWord(words_, typed) : removeTypedWord(words_, typed);
    Text1_->setText(toQString(outcome.entryText));
    // hide, not accept: the dialog is neither closed nor deleted, so the entry set above is still
    // there on the next showing.
    hide();
}

}  // namespace legewort
