#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "ui/check_window.h"
#include "ui/info_dialog.h"
#include "ui/qt_bridge.h"
#include "ui/selection_watcher.h"
#include "ui/word_dialog.h"

namespace legewort {

QWidget* CheckWindow::windowOf(WindowId id) {
    switch (id) {
        case WindowId::check:
            return this;
        case WindowId::add:
            if (add_ == nullptr) {
                add_ = new WordDialog(WordDialog::Kind::Add, panel_.words(), twips_, this);
            }
            return add_;
        case WindowId::del:
            if (!del_) {
                del_ = std::make_unique<WordDialog>(WordDialog::Kind::Del, panel_.words(), twips_,
                                                    nullptr);
            }
            return del_.get();
        case WindowId::info:
            if (info_ == nullptr) {
                const CheckPanelState& s = panel_.state();
                info_ = new InfoDialog(toQString(s.dateText), toQString(s.countText), twips_, this);
            }
            return info_;
    }
    return nullptr;
}

void CheckWindow::centreWindow(WindowId id) {
    QWidget* window = windowOf(id);
    window->adjustSize();
    if (id == WindowId::check) {
        applyOuterSize();
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

void CheckWindow::showDialog(WindowId id) {
    QWidget* window = windowOf(id);
    window->show();
    window->raise();
    window->activateWindow();
    fitToFrameOnceKnown(id);
}

void CheckWindow::endProgram() {
    if (ending_) {
        return;
    }
    ending_ = true;
    Timer1_->stop();
    for (QWidget* dialog : {static_cast<QWidget*>(add_), static_cast<QWidget*>(del_.get()),
                            static_cast<QWidget*>(info_)}) {
        if (dialog != nullptr) {
            dialog->close();
        }
    }
    close();
    emit programEnded();
}

std::string CheckWindow::clipboardText() {
    // On Wayland the toolkit's clipboard is empty or stale while another program has the focus,
    // which is when proposals come; a data-control watcher sees them regardless.
    if (selectionWatcher_ && selectionWatcher_->available()) {
        return selectionWatcher_->text().value_or(std::string());
    }
    return toUtf8(QGuiApplication::clipboard()->text());
}

// Start-up centres every window before it has a frame, so by its inner size. The window
// manager's frame is known only once a window shows, on some desktops a little later: then the
// window is sized and centred again by its outer size, once.
void CheckWindow::fitToFrameOnceKnown(WindowId id) {
    fitToFrame(id);
    QTimer::singleShot(200, this, [this, id] { fitToFrame(id); });
}

void CheckWindow::fitToFrame(WindowId id) {
    const QWidget* window = windowOf(id);
    const QMargins frame =
        window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    QMargins& fitted = fittedFrames_.at(static_cast<std::size_t>(id));
    if (frame != fitted) {
        fitted = frame;
        centreWindow(id);
    }
}

}  // namespace legewort
