#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/data_control_connection.h"

class QSocketNotifier;
class QTimer;

// Follows the clipboard on a Wayland desktop whether or not our window has the keyboard focus.
//
// Qt's own Wayland connection sees a new clipboard only while one of our windows is focused,
// so the clipboard feed, which polls while the user works in the sibling program, would see
// nothing. The watcher keeps a second connection, bound to a data-control protocol, and reads
// each new selection as text as soon as it is announced. It runs on the GUI thread inside Qt's
// event loop and never blocks it: the compositor's socket and the transfer pipe are watched with
// socket notifiers, and a transfer that takes too long or grows too big is dropped.
//
// Only QtCore is used (QSocketNotifier, QTimer); the protocol work is in DataControlConnection.

namespace legewort {

class BoundedTextReader;

class SelectionWatcher final : private DataControlListener {
public:
    struct Limits {
        // A proposal is one short line; anything much larger is not one.
        std::size_t maxBytes = 64 * 1024;
        // The owner writes the text when asked; a live program does so in milliseconds.
        std::chrono::milliseconds readTimeout{1000};
    };
    using TextCallback = std::function<void(const std::string& text)>;

    SelectionWatcher();
    explicit SelectionWatcher(Limits limits);
    ~SelectionWatcher() override;
    SelectionWatcher(const SelectionWatcher&) = delete;
    SelectionWatcher& operator=(const SelectionWatcher&) = delete;

    // Connects to the compositor and starts following the clipboard; the first text arrives
    // through the event loop. Set the callbacks first. Needs a QCoreApplication. Returns
    // available().
    bool start();

    // True while a data-control device follows the clipboard. False without a Wayland
    // compositor, without a data-control protocol (GNOME), and after the compositor went away.
    bool available() const { return connection_ != nullptr; }

    // The text of the current clipboard, read completely, as UTF-8. Empty (no value) while
    // the clipboard holds no text, was cleared, is still being read, or could not be read; an
    // empty text is reported as no value too. Never the text of an earlier selection.
    const std::optional<std::string>& text() const { return text_; }

    // Called once for every selection whose text was read completely and is not empty, also
    // when it is the same text as before (the owner copied it again); telling repeats apart is
    // the feed's business. Runs on the GUI thread; it must not destroy the watcher.
    void setTextCallback(TextCallback callback) { onText_ = std::move(callback); }

private:
    void selectionChanged(std::unique_ptr<SelectionOffer> offer) override;

    void onDisplayReadable();
    void onTransferReadable();
    void onTransferTimeout();
    void flushDisplay();
    void finishTransfer(std::optional<std::string> text);
    void dropTransfer();
    void shutDown();

    Limits limits_;
    TextCallback onText_;
    std::optional<std::string> text_;

    // Destruction runs bottom-up: transfer and offer must go before the connection they
    // belong to, and the notifiers before the descriptors they watch.
    std::unique_ptr<DataControlConnection> connection_;
    std::unique_ptr<QSocketNotifier> displayReadable_;
    std::unique_ptr<QSocketNotifier> displayWritable_;
    std::unique_ptr<SelectionOffer> offer_;
    std::unique_ptr<BoundedTextReader> transfer_;
    std::unique_ptr<QSocketNotifier> transferReadable_;
    std::unique_ptr<QTimer> transferDeadline_;
};

}  // namespace legewort
