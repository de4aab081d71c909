#pragma once

#include <optional>

class QWidget;

namespace sob::qt {

// Hands everything Qt has queued for the window system (a window moved,
// resized) to the X server and waits until the server has dealt with it: a
// round trip on Qt's own connection. The event loop does not run, so no
// event and no timer tick is handled meanwhile. Returns false where there
// is no X server to talk to (Qt's offscreen platform, Wayland).
bool syncWithWindowSystem();

// Takes the window out of the window manager's resize synchronisation
// (_NET_WM_SYNC_REQUEST), before the window is first shown. The program
// resizes its windows itself, once a millisecond while the main window
// shrinks at the farewell; a window manager that waits for the window to
// repaint after each resize (openbox does) stops following it after the
// first. The user never resizes these windows: their size is fixed.
void leaveResizeSynchronisation(QWidget* window);

// The frame a window manager draws around a window: the widths of its left,
// top (the title bar), right and bottom parts.
struct FrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Asks the window manager, before the window is first shown, what frame it
// will draw around it (_NET_REQUEST_FRAME_EXTENTS), and waits up to
// `timeoutMs` for the answer. The window can then be placed by its outer
// frame from its first appearance on. Empty where there is no X server, no
// window manager, or one that does not offer the request or did not answer
// in time.
std::optional<FrameExtents> requestFrameExtents(QWidget* window, int timeoutMs);

}  // namespace sob::qt
