#include "verdict_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace legewort {

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// The verdict goes out as an announcement; as a plain label the line stays quiet when it shows.
constexpr QAccessible::Role kRole = QAccessible::StaticText;
#else
// Orca speaks a notification when it shows, and labels never.
constexpr QAccessible::Role kRole = QAccessible::Notification;
#endif

class VerdictAccessible : public QAccessibleWidget {
public:
    explicit VerdictAccessible(VerdictLabel* label) : QAccessibleWidget(label, kRole) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? label()->spokenText() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = state.invisible || !label()->isSeen();
        return state;
    }

private:
    const VerdictLabel* label() const { return static_cast<const VerdictLabel*>(object()); }
};

QAccessibleInterface* verdictAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(VerdictLabel::staticMetaObject.className())) {
        return new VerdictAccessible(static_cast<VerdictLabel*>(object));
    }
    return nullptr;
}

}  // namespace

VerdictLabel::VerdictLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(verdictAccessible);
        return true;
    }();
    (void)installed;
}

void VerdictLabel::setVerdict(const QString& text, bool seen) {
    seen_ = seen;
    verdict_ = text;
}

QString VerdictLabel::spokenText() const {
    if (!seen_) {
        return QString();
    }
    return verdict_ == spokenFor_ ? spoken_ : verdict_;
}

void VerdictLabel::present(bool visible, const std::optional<QString>& spoken) {
    if (spoken) {
        spoken_ = *spoken;
        spokenFor_ = verdict_;
    }
    const bool showsNow = visible && isHidden();
    setVisible(visible);
    if (!spoken || !visible) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    (void)showsNow;
    QAccessibleAnnouncementEvent event(this, *spoken);
    QAccessible::updateAccessibility(&event);
#else
    // Showing the line has told the screen reader already; a line shown before is shown to it
    // once more.
    if (!showsNow) {
        QAccessibleEvent event(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

}  // namespace legewort
