/*
 * Gives verdict labels an accessibility interface, installed once per process as a factory, that
 * speaks a separately stored text and reports the label invisible while its verdict is not seen.
 * present stores the spoken wording for the current verdict.
 */
#include "verdict_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace legewort {

namespace {

class VerdictAccessible : public QAccessibleWidget {
public:
    explicit VerdictAccessible(VerdictLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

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
    // Returning null for other classes leaves them to Qt's own interfaces.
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
    // The spoken wording holds only for the verdict it was given with; after a new setVerdict
    // without a spoken text, the plain verdict is spoken.
    return verdict_ == spokenFor_ ? spoken_ : verdict_;
}

void VerdictLabel::present(bool visible, const std::optional<QString>& spoken) {
    if (spoken) {
        spoken_ = *spoken;
        spokenFor_ = verdict_;
    }
    setVisible(visible);
}

}  // namespace legewort
