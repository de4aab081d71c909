#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace sob {

// Where the common error box is shown. The Qt front end shows a modal
// QMessageBox; tests record the texts.
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    // Shows the text (Windows-1251) and returns when the user closes the box.
    virtual void showError(const std::string& text) = 0;
};

// Runs every event handler: button clicks, menu commands and timer ticks.
// An exception ends the handler at the failing step and is shown in the
// common error box with the full-stop rule; the program goes on with the
// state the handler had reached. Error boxes never stack: a failure that
// comes while a box is open (timers keep ticking under a modal box) is
// not shown again.
class Dispatcher {
public:
    explicit Dispatcher(ErrorBox& errorBox) : errorBox_(errorBox) {}

    void run(const std::function<void()>& handler);

    bool errorBoxOpen() const { return boxOpen_; }
    // The texts shown so far (the error box can be a real modal box, so
    // this is a plain record for anyone who wants to look).
    int errorsShown() const { return errorsShown_; }

    // Listeners are called after every handler has run, whether it failed or
    // not, so that views can show what changed. A listener may add or remove
    // listeners (itself included) while it is called: one removed is not
    // called again, one added is called from the next notification on.
    using ListenerId = std::uint64_t;
    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    void notifyListeners();

private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
        bool removed = false;  // during a notification: dropped once it ends
    };

    void report(const std::string& message);

    ErrorBox& errorBox_;
    bool boxOpen_ = false;
    int errorsShown_ = 0;
    ListenerId nextId_ = 1;
    int notifying_ = 0;  // notifications under way (a listener may run a handler)
    // A deque: adding during a notification leaves the listener being called in place.
    std::deque<Listener> listeners_;
};

}  // namespace sob
