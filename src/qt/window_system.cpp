#include "qt/window_system.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace sob::qt {

namespace {

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp == nullptr ? nullptr
                                   : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result = reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
    std::free(reply);
    return result;
}

// The 32-bit values of a window's property (atoms, cardinals); empty when
// the window lacks it.
std::vector<std::uint32_t> values32(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type, std::uint32_t most) {
    std::vector<std::uint32_t> result;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, most), nullptr);
    if (reply == nullptr) return result;
    if (reply->format == 32) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        result.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t root = tree == nullptr ? xcb_window_t{XCB_WINDOW_NONE} : tree->root;
    std::free(tree);
    return root;
}

}  // namespace

bool syncWithWindowSystem() {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) return false;
    // Any request with a reply will do: the reply comes once the server has
    // handled every request sent before it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return true;
}

void leaveResizeSynchronisation(QWidget* window) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) return;
    const auto id = static_cast<xcb_window_t>(window->winId());  // creates the X window
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t syncRequest = atom(connection, "_NET_WM_SYNC_REQUEST");
    if (protocols == XCB_ATOM_NONE || syncRequest == XCB_ATOM_NONE) return;
    std::vector<std::uint32_t> kept = values32(connection, id, protocols, XCB_ATOM_ATOM, 64);
    const auto offered = kept.size();
    std::erase(kept, syncRequest);
    if (kept.size() != offered)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(kept.size()), kept.data());
}

std::optional<FrameExtents> requestFrameExtents(QWidget* window, int timeoutMs) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());  // creates the X window
    const xcb_window_t root = rootOf(connection, id);
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return std::nullopt;
    // A window manager lists on the root window what it offers; without
    // one nobody would answer.
    const std::vector<std::uint32_t> offered =
        values32(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (std::find(offered.begin(), offered.end(), request) == offered.end()) return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The answer is a property on the window. The event loop must not run
    // meanwhile (nothing of the program may happen before its window is
    // shown), so the property is looked at every two milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::vector<std::uint32_t> frame =
            values32(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4)  // left, right, top, bottom
            return FrameExtents{static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                                static_cast<int>(frame[1]), static_cast<int>(frame[3])};
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace sob::qt
