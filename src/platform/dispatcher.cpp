#include "platform/dispatcher.h"

#include <algorithm>
#include <exception>

#include "platform/errors.h"

namespace sob {

void Dispatcher::run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        report(error.what());
    }
    notifyListeners();
}

Dispatcher::ListenerId Dispatcher::addListener(std::function<void()> listener) {
    listeners_.push_back(Listener{nextId_, std::move(listener)});
    return nextId_++;
}

void Dispatcher::removeListener(ListenerId id) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                 [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) return;
    // While a notification walks the listeners they stay in place (the one
    // removed may be the one running): it is only marked, and dropped once
    // no notification runs.
    if (notifying_ > 0) {
        it->removed = true;
    } else {
        listeners_.erase(it);
    }
}

void Dispatcher::notifyListeners() {
    struct Walk {
        Dispatcher& d;
        explicit Walk(Dispatcher& dispatcher) : d(dispatcher) { ++d.notifying_; }
        ~Walk() {
            if (--d.notifying_ == 0)
                std::erase_if(d.listeners_, [](const Listener& l) { return l.removed; });
        }
    } walk(*this);
    // The listeners there when it starts; those added meanwhile wait for the next.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!listeners_[i].removed) listeners_[i].call();
    }
}

void Dispatcher::report(const std::string& message) {
    if (boxOpen_) return;
    boxOpen_ = true;
    ++errorsShown_;
    // The box is modal: other events (timer ticks) may run while it is open.
    // Let the views show the state the failed handler left before it opens.
    notifyListeners();
    try {
        errorBox_.showError(errorBoxText(message));
    } catch (...) {
        boxOpen_ = false;
        throw;
    }
    boxOpen_ = false;
}

}  // namespace sob
