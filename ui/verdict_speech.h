#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace legewort {

class VerdictNotice;

// Hands a check run's verdict to screen readers so that they say the verdict alone where they
// can. Orca speaks the role word before every notification ("notification …"), but it reads a
// widget's description when the widget takes the focus. So when a check moves the focus in the
// active window, the verdict becomes the description of the widget taking it, set just before.
// Where the focus stays or the window is in the background, a notification is the one thing
// Orca speaks, and the verdict goes out as one. Qt 6.8 and later announce every verdict instead.
class VerdictSpeech : public QObject {
    Q_OBJECT

public:
    explicit VerdictSpeech(QWidget* window);

    // listener: the widget that will hold the focus once the check's focus change is made; null
    // when there is none in this window. Call it before the focus moves.
    void tell(const QString& spoken, QWidget* listener);

    // The verdict is gone: the widget that carried it gets its own description back, once it
    // has lost the focus (a change on the focused widget would be read out).
    void withdraw();

    // The notice that carries verdicts while the window is in the background.
    const QWidget* notice() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveBack();

    QWidget* window_;
    VerdictNotice* notice_;
    QPointer<QWidget> holder_;  // the widget whose description is a verdict
    QString holderDescription_;
    bool withdrawn_ = false;
};

}  // namespace legewort
