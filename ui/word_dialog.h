#pragma once

#include <QDialog>

class QLineEdit;

namespace legewort {

class Twips;
class WordList;

// The dialogs `add` and `del`: one word, added to or removed from its letter file when the user
// confirms, then the dialog hides; it keeps its entry, so the word typed last is still there.
class WordDialog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Add, Del };

    WordDialog(Kind kind, const WordList& words, const Twips& twips, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    Kind kind_;
    const WordList& words_;
    QLineEdit* Text1_ = nullptr;
};

}  // namespace legewort
