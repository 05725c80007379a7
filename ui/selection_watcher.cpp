#include "ui/selection_watcher.h"

#include <QSocketNotifier>
#include <QTimer>
#include <string>
#include <type_traits>

#include "ui/selection_text.h"
#include "ui/unique_fd.h"

namespace legewort {

namespace {

// Notifiers and timers are often dropped from inside their own signal; deleting a QObject
// while it emits is not safe, so it is switched off now and deleted by the event loop.
template <typename T>
void disposeLater(std::unique_ptr<T>& object) {
    if (object) {
        object->blockSignals(true);
        if constexpr (std::is_same_v<T, QSocketNotifier>) {
            object->setEnabled(false);  // unregisters it before its descriptor closes
        } else {
            object->stop();
        }
        object.release()->deleteLater();
    }
}

}  // namespace

SelectionWatcher::SelectionWatcher() : SelectionWatcher(Limits{}) {}

SelectionWatcher::SelectionWatcher(Limits limits) : limits_(limits) {}

bool SelectionWatcher::start() {
    if (connection_) {
        return true;
    }
    connection_ = DataControlConnection::open(*this);
    if (!connection_) {
        return false;
    }
    displayReadable_ = std::make_unique<QSocketNotifier>(connection_->fd(), QSocketNotifier::Read);
    QObject::connect(displayReadable_.get(), &QSocketNotifier::activated,
                     [this] { onDisplayReadable(); });
    displayWritable_ = std::make_unique<QSocketNotifier>(connection_->fd(), QSocketNotifier::Write);
    displayWritable_->setEnabled(false);
    QObject::connect(displayWritable_.get(), &QSocketNotifier::activated,
                     [this] { flushDisplay(); });
    return true;
}

SelectionWatcher::~SelectionWatcher() {
    // Not inside any of our own signals (the callbacks must not destroy us), so the QObjects
    // can go at once, each before the descriptor it watches.
    transferReadable_.reset();
    transferDeadline_.reset();
    transfer_.reset();
    offer_.reset();
    displayWritable_.reset();
    displayReadable_.reset();
    connection_.reset();
}

void SelectionWatcher::onDisplayReadable() {
    switch (connection_->readAndDispatch()) {
        case DataControlConnection::DispatchResult::Ok:
            flushDisplay();  // a selection event may have queued a receive request
            break;
        case DataControlConnection::DispatchResult::DeviceGone:
            shutDown();
            break;
        case DataControlConnection::DispatchResult::Broken:
            shutDown();
            break;
    }
}

void SelectionWatcher::flushDisplay() {
    switch (connection_->flush()) {
        case DataControlConnection::FlushResult::Done:
            displayWritable_->setEnabled(false);
            break;
        case DataControlConnection::FlushResult::WouldBlock:
            // Rare with our few small requests, but a request left unsent would leave the owner
            // never asked, so wait until the socket takes more.
            displayWritable_->setEnabled(true);
            break;
        case DataControlConnection::FlushResult::Broken:
            shutDown();
            break;
    }
}

// Runs inside DataControlConnection::readAndDispatch, so it only starts work: the request goes
// out with the flush that follows the dispatch.
void SelectionWatcher::selectionChanged(std::unique_ptr<SelectionOffer> offer) {
    // A transfer still running belongs to a selection that no longer is the clipboard.
    dropTransfer();
    text_.reset();
    offer_ = std::move(offer);
    if (!offer_) {
        return;
    }
    const std::optional<std::string> type = chooseTextMimeType(offer_->mimeTypes());
    if (!type) {
        return;
    }
    std::optional<Pipe> pipe = makeNonBlockingPipe();
    if (!pipe) {
        return;
    }
    offer_->receive(*type, pipe->writeEnd.get());
    // libwayland copied the write end into the request; ours must close, or the read end
    // would never see the end of the text.
    pipe->writeEnd.reset();

    transfer_ = std::make_unique<BoundedTextReader>(std::move(pipe->readEnd), limits_.maxBytes);
    transferReadable_ = std::make_unique<QSocketNotifier>(transfer_->fd(), QSocketNotifier::Read);
    QObject::connect(transferReadable_.get(), &QSocketNotifier::activated,
                     [this] { onTransferReadable(); });
    transferDeadline_ = std::make_unique<QTimer>();
    transferDeadline_->setSingleShot(true);
    QObject::connect(transferDeadline_.get(), &QTimer::timeout, [this] { onTransferTimeout(); });
    transferDeadline_->start(limits_.readTimeout);
}

void SelectionWatcher::onTransferReadable() {
    switch (transfer_->readAvailable()) {
        case BoundedTextReader::Status::NeedMore:
            return;
        case BoundedTextReader::Status::Complete:
            finishTransfer(toValidUtf8(transfer_->text()));
            return;
        case BoundedTextReader::Status::TooLarge:
            finishTransfer(std::nullopt);
            return;
        case BoundedTextReader::Status::Failed:
            finishTransfer(std::nullopt);
            return;
    }
}

void SelectionWatcher::onTransferTimeout() {
    finishTransfer(std::nullopt);
}

void SelectionWatcher::finishTransfer(std::optional<std::string> text) {
    dropTransfer();
    if (text && text->empty()) {
        text.reset();
    }
    text_ = std::move(text);
    if (text_ && onText_) {
        onText_(*text_);
    }
}

void SelectionWatcher::dropTransfer() {
    disposeLater(transferReadable_);
    disposeLater(transferDeadline_);
    transfer_.reset();
}

void SelectionWatcher::shutDown() {
    dropTransfer();
    text_.reset();
    offer_.reset();
    disposeLater(displayWritable_);
    disposeLater(displayReadable_);
    connection_.reset();
}

}  // namespace legewort
