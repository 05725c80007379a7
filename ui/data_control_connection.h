#pragma once

#include <memory>
#include <string>
#include <vector>

struct wl_display;

// A Wayland connection of its own that watches the clipboard through a data-control protocol.
//
// The toolkit's connection only learns of a new selection while one of its surfaces has the
// keyboard focus. Data-control is the protocol that clipboard managers use; its device hears of
// every selection regardless of focus. This part knows nothing of Qt: it is driven by whoever
// owns the event loop (see SelectionWatcher) through fd(), readAndDispatch() and flush(), and
// reports through DataControlListener from inside readAndDispatch().

namespace legewort {

enum class DataControlProtocol {
    None,
    Ext,  // ext-data-control-v1: the standard one, in newer sway and KWin
    Wlr,  // zwlr_data_control_manager_v1: its forerunner (wlroots compositors, KWin 5)
};

// One selection as the compositor announced it. Owns the protocol object: destroying it tells
// the compositor that this client no longer wants the data.
class SelectionOffer {
public:
    virtual ~SelectionOffer() = default;
    SelectionOffer(const SelectionOffer&) = delete;
    SelectionOffer& operator=(const SelectionOffer&) = delete;

    const std::vector<std::string>& mimeTypes() const { return mimeTypes_; }
    // Asks the owner to write the data as mimeType into writeEnd. The descriptor is duplicated
    // into the request, so the caller closes its copy at once; the request goes out with the
    // connection's next flush.
    virtual void receive(const std::string& mimeType, int writeEnd) = 0;

protected:
    SelectionOffer() = default;
    std::vector<std::string> mimeTypes_;
};

class DataControlListener {
public:
    virtual ~DataControlListener() = default;
    // A new clipboard selection; null when the clipboard was cleared. The first one arrives
    // right after binding and describes what the clipboard holds at that moment. Runs inside
    // readAndDispatch(): it may make requests but must not destroy the connection.
    virtual void selectionChanged(std::unique_ptr<SelectionOffer> offer) = 0;
};

class DataControlConnection {
public:
    enum class FlushResult { Done, WouldBlock, Broken };
    enum class DispatchResult {
        Ok,
        DeviceGone,  // the compositor withdrew the device (seat gone, access revoked)
        Broken,      // compositor gone or protocol error
    };

    // Connects to the compositor named by WAYLAND_DISPLAY and binds the first seat and the best
    // data-control manager on offer. Returns null without a compositor, without a seat or
    // without a data-control protocol. Performs one blocking round trip.
    static std::unique_ptr<DataControlConnection> open(DataControlListener& listener);

    // Which data-control protocol the compositor offers, found with a short-lived connection of
    // its own: for deciding on the platform before the toolkit connects.
    static DataControlProtocol probe();

    ~DataControlConnection();
    DataControlConnection(const DataControlConnection&) = delete;
    DataControlConnection& operator=(const DataControlConnection&) = delete;

    // Becomes readable when the compositor sent something.
    int fd() const;
    // Reads what the socket holds without blocking and runs the listener for each event.
    // After anything but Ok no more selections will come, and the owner should drop us.
    DispatchResult readAndDispatch();
    // Sends the requests made so far. WouldBlock: the socket is full, call again once it is
    // writable.
    FlushResult flush();

private:
    struct Globals;
    class Device;
    template <typename Names>
    class DeviceOf;

    DataControlConnection(wl_display* display, DataControlListener& listener);
    bool bindDevice();

    wl_display* display_;
    DataControlListener& listener_;
    std::unique_ptr<Globals> globals_;
    std::unique_ptr<Device> device_;
    DataControlProtocol protocol_ = DataControlProtocol::None;
};

}  // namespace legewort
