#include "verdict_speech.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>

namespace legewort {

// Never seen: it lies outside the verdict line, which clips it, and draws nothing. It exists for
// screen readers alone, and is hidden with the line.
class VerdictNotice : public QWidget {
public:
    explicit VerdictNotice(QWidget* line) : QWidget(line) {
        setObjectName("VerdictNotice");
        setGeometry(-10000, -10000, 1, 1);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    // A notification speaks when it shows, so it is shown anew for each verdict. As a child of
    // the line, which has no layout, that costs no layout of the window.
    void tell(const QString& spoken) {
        hide();
        setAccessibleName(spoken);
        show();
    }
};

namespace {

// The notice's name is the verdict; its role makes Orca speak it when it shows.
QAccessibleInterface* noticeAccessible(const QString& className, QObject* object) {
    auto* notice = dynamic_cast<VerdictNotice*>(object);
    if (notice != nullptr && className == QLatin1String("QWidget")) {
        return new QAccessibleWidget(notice, QAccessible::Notification);
    }
    return nullptr;
}

}  // namespace

VerdictSpeech::VerdictSpeech(QWidget* window, QWidget* line)
    : QObject(window), window_(window), notice_(new VerdictNotice(line)) {
    static const bool installed = [] {
        QAccessible::installFactory(noticeAccessible);
        return true;
    }();
    (void)installed;
}

bool VerdictSpeech::tellWithFocus(const QString& spoken, QWidget* listener) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // An announcement says the verdict alone wherever the focus is.
    (void)spoken;
    (void)listener;
    return false;
#else
    // Qt 6.4 sends a changed description without its text, so Orca cannot read out a change on
    // the widget it follows; only a widget that is about to take the focus can carry it.
    if (listener == nullptr || listener->hasFocus() || !window_->isActiveWindow()) {
        return false;
    }
    if (holder_ != listener) {
        giveBack();
        holder_ = listener;
        holderDescription_ = listener->accessibleDescription();
        listener->installEventFilter(this);
    }
    withdrawn_ = false;
    listener->setAccessibleDescription(spoken);
    notice_->hide();  // it would hold a verdict before this one
    return true;
#endif
}

void VerdictSpeech::notify(const QString& spoken) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window_, spoken);
    QAccessible::updateAccessibility(&event);
#else
    notice_->tell(spoken);
#endif
}

void VerdictSpeech::withdraw() {
    // A notice left showing would offer the old verdict to anyone who looks for it.
    notice_->hide();
    if (holder_ == nullptr || withdrawn_) {
        return;
    }
    withdrawn_ = true;
    if (!holder_->hasFocus()) {
        giveBack();
    }
}

bool VerdictSpeech::eventFilter(QObject* watched, QEvent* event) {
    if (watched == holder_ && event->type() == QEvent::FocusOut && withdrawn_) {
        // After the focus has arrived elsewhere, so the change is not read out.
        QTimer::singleShot(0, this, [this] {
            if (withdrawn_ && holder_ != nullptr && !holder_->hasFocus()) {
                giveBack();
            }
        });
    }
    return false;
}

void VerdictSpeech::giveBack() {
    if (holder_ != nullptr) {
        holder_->removeEventFilter(this);
        holder_->setAccessibleDescription(holderDescription_);
    }
    holder_ = nullptr;
    holderDescription_.clear();
    withdrawn_ = false;
}

}  // namespace legewort
