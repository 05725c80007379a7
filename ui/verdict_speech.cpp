#include "verdict_speech.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>

namespace legewort {

// Never seen: it lies outside the window and draws nothing. It exists for screen readers alone.
class VerdictNotice : public QWidget {
public:
    explicit VerdictNotice(QWidget* window) : QWidget(window) {
        setObjectName("VerdictNotice");
        setGeometry(-10000, -10000, 1, 1);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    // A notification speaks when it shows. Shown once, it is said to show again for each verdict
    // after: showing a child of the main window anew would lay out the whole window.
    void tell(const QString& spoken) {
        text_ = spoken;
        if (isHidden()) {
            show();
            return;
        }
        QAccessibleEvent event(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }

    const QString& text() const { return text_; }

private:
    QString text_;
};

namespace {

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(VerdictNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<const VerdictNotice*>(object())->text()
                                         : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* noticeAccessible(const QString& className, QObject* object) {
    auto* notice = dynamic_cast<VerdictNotice*>(object);
    if (notice != nullptr && className == QLatin1String("QWidget")) {
        return new NoticeAccessible(notice);
    }
    return nullptr;
}

}  // namespace

VerdictSpeech::VerdictSpeech(QWidget* window)
    : QObject(window), window_(window), notice_(new VerdictNotice(window)) {
    static const bool installed = [] {
        QAccessible::installFactory(noticeAccessible);
        return true;
    }();
    (void)installed;
}

const QWidget* VerdictSpeech::notice() const {
    return notice_;
}

void VerdictSpeech::tell(const QString& spoken, QWidget* listener) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    (void)listener;
    QAccessibleAnnouncementEvent event(window_, spoken);
    QAccessible::updateAccessibility(&event);
#else
    // Qt 6.4 sends a changed description without its text, so Orca cannot read out a change on
    // the widget it follows; only a widget that is about to take the focus can carry it.
    if (listener == nullptr || listener->hasFocus() || !window_->isActiveWindow()) {
        notice_->tell(spoken);
        return;
    }
    if (holder_ != listener) {
        giveBack();
        holder_ = listener;
        holderDescription_ = listener->accessibleDescription();
        listener->installEventFilter(this);
    }
    withdrawn_ = false;
    listener->setAccessibleDescription(spoken);
#endif
}

void VerdictSpeech::withdraw() {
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
