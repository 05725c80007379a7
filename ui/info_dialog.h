#pragma once

#include <QDialog>

namespace legewort {

class Twips;

// The dialog `info`: how current and how large the word list is, and the credits. The two
// figures are filled once, when the dialog is created.
class InfoDialog : public QDialog {
    Q_OBJECT

public:
    InfoDialog(const QString& date, const QString& count, const Twips& twips, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace legewort
