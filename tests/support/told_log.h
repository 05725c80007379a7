#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace legewort::test {

// What screen readers are told while a test runs: every accessibility event, and for those that
// can carry a verdict, what they carry. Qt passes events on only while a screen reader is said to
// listen, which the platform's accessibility is told here.
class ToldLog {
public:
    struct Told {
        QAccessible::Event type;
        QObject* object;
        QString verdict;            // what a screen reader would say of it, if anything
        bool notification = false;  // said with the role word "notification" first
        bool announced = false;     // an announcement, said wherever the focus is
    };

    // The descriptions the widgets under window have now are theirs: one given back later is no
    // verdict.
    explicit ToldLog(const QWidget* window) {
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            ownDescriptions_[widget] = widget->accessibleDescription();
        }
        log_ = this;
        QAccessible::installUpdateHandler(&ToldLog::record);
        platform()->setActive(true);
    }
    ToldLog(const ToldLog&) = delete;
    ToldLog& operator=(const ToldLog&) = delete;
    ~ToldLog() {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        log_ = nullptr;
    }

    std::vector<Told> told;

    // What was announced or shown as a notification, in order: what a screen reader says of a
    // window that does not carry it with the focus.
    QStringList notified() const {
        QStringList texts;
        for (const Told& t : told) {
            if (!t.verdict.isEmpty() && (t.notification || t.announced)) {
                texts << t.verdict;
            }
        }
        return texts;
    }

    std::vector<Told> verdicts() const {
        std::vector<Told> found;
        std::copy_if(told.begin(), told.end(), std::back_inserter(found),
                     [](const Told& t) { return !t.verdict.isEmpty(); });
        return found;
    }

private:
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void record(QAccessibleEvent* event) {
        Told entry{event->type(), event->object(), QString()};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            entry.verdict = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
            entry.announced = true;
        }
#endif
        QAccessibleInterface* accessible = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && accessible != nullptr &&
            accessible->role() == QAccessible::Notification) {
            entry.verdict = accessible->text(QAccessible::Name);
            entry.notification = true;
        }
        if (event->type() == QAccessible::DescriptionChanged && accessible != nullptr) {
            const QString description = accessible->text(QAccessible::Description);
            const auto own = log_->ownDescriptions_.find(event->object());
            if (own == log_->ownDescriptions_.end() || own->second != description) {
                entry.verdict = description;
            }
        }
        log_->told.push_back(entry);
    }

    std::map<const QObject*, QString> ownDescriptions_;
    static inline ToldLog* log_ = nullptr;
};

}  // namespace legewort::test
