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
    // window: the window whose focus a verdict may go with; line: the verdict line, which holds
    // the notice.
    VerdictSpeech(QWidget* window, QWidget* line);

    // Before the check's focus change: the verdict becomes the description of listener, the
    // widget about to take the focus. False where it cannot go with the focus (no focus change,
    // the window in the background); then notify is the way.
    bool tellWithFocus(const QString& spoken, QWidget* listener);

    // The verdict as a notification. Call it after the last focus change, which would cut it
    // off, and once the verdict line shows.
    void notify(const QString& spoken);

    // The verdict is gone: the notice hides, and the widget that carried the verdict gets its
    // own description back once it has lost the focus (a change on the focused widget would be
    // read out).
    void withdraw();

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
