#include "qt/form_view.h"

#include <algorithm>
#include <cstdint>

#include <QCloseEvent>
#include <QMainWindow>
#include <QWidget>

#include "platform/clock.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "qt/front_end.h"
#include "qt/qt_convert.h"
#include "qt/window_system.h"

namespace sob::qt {

FormView::FormView(FrontEnd& frontEnd, Form& form) : frontEnd_(frontEnd), form_(form) {}

FormView::~FormView() = default;

// On X11 Qt passes these on as Motif hints (_MOTIF_WM_HINTS): the main
// window offers the window manager moving, resizing and closing, a
// secondary window only moving and resizing; no minimise or maximise (the
// fixed size rules maximising out as well). Window managers that honour the
// hints draw just the caption bar (and the close box). openbox ignores the
// Motif functions when it draws its buttons, so there a secondary window
// shows its theme's buttons all the same: its close goes to the form's close
// request, which closes it as its own command does, and a minimised one is
// brought back at once (InputBlocker).
//
// The main window is a normal top-level window with a taskbar entry. A
// secondary window is a dialog window: Qt makes it transient for the main
// window (WM_TRANSIENT_FOR), and the window manager keeps it above the main
// window, which takes no input while it is open.
void FormView::applyWindowFlags(QWidget* window, WindowRole role) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (role == WindowRole::Main)
        flags |= Qt::Window | Qt::WindowCloseButtonHint;
    else
        flags |= Qt::Dialog;
    window->setWindowFlags(flags);
}

void FormView::run(const std::function<void()>& handler) {
    frontEnd_.run(handler);
}

// How the model's bounds map onto the real window.
//
// The model's bounds are a window's outer frame as the original platform
// drew it; the Screen's frame figures are the frame around the client area:
// frameLeft, frameRight and frameBottom are the frame this window system
// draws (measured once a window is shown), frameTop is its title bar plus a
// menu bar's height (FrontEnd::menuBarHeight), because the original
// platform drew the menu bar as part of the frame and the forms lay their
// elements out from the top of the client area below it. In Qt the menu
// bar lies inside the window. So:
//  - a window with a menu bar: its real outer frame is exactly the model's
//    bounds; the Qt window holds the menu bar and the client area;
//  - a window without one: its client area is the model's (bounds less the
//    frame figures), so its real frame is a menu bar shorter than the
//    model's bounds, and it stands in their middle, about the same centre.
//    The model places such windows only by centring them and grows them
//    downwards, which keeps the shift the same;
//  - a view may set the client height itself (clientHeight()); that window
//    too stands in the middle of the model's bounds.
int FormView::clientHeight() const {
    return form_.clientHeight();
}

void FormView::placeWindow() {
    const Screen& screen = form_.screen();
    const Bounds frame{screen.frameLeft, screen.frameTop, screen.frameRight, screen.frameBottom};
    if (form_.bounds == shownBounds_ && frame == shownFrame_) return;
    QWidget* w = window();
    const bool resized = form_.bounds.width != shownBounds_.width ||
                         form_.bounds.height != shownBounds_.height || frame != shownFrame_;
    shownBounds_ = form_.bounds;
    shownFrame_ = frame;
    const Bounds& bounds = form_.bounds;
    // The window system's own top frame: the title bar.
    const int title = std::max(0, screen.frameTop - frontEnd_.menuBarHeight());
    const int width = std::max(bounds.width - screen.frameLeft - screen.frameRight, 1);
    int height = bounds.height - title - screen.frameBottom;
    int top = bounds.top + title;
    if (!hasMenuBar()) {
        height = clientHeight();
        top += (bounds.height - (title + height + screen.frameBottom)) / 2;
    }
    height = std::max(height, 1);
    // Fixed at the new size before it is taken: the window manager never
    // sees the window resizable (openbox would give it a resize handle and
    // keep it).
    if (resized) w->setFixedSize(width, height);
    // Placed by its client area: the window manager puts its
    // frame around it.
    // Noted first: some window systems report the move while it is made.
    notePlacement(QPoint(bounds.left + screen.frameLeft, top));
    w->setGeometry(bounds.left + screen.frameLeft, top, width, height);
}

namespace {

// How long the window system may take to report a move of the program's
// own; a move reported within this time of a placing is not the user's
// (a window manager keeping the window on the screen, say).
constexpr std::int64_t placementEchoMs = 300;

}  // namespace

void FormView::notePlacement(QPoint at) {
    const std::int64_t now = frontEnd_.platform().clock.nowMs();
    placements_.push_back({at, now});
    while (now - placements_.front().whenMs > 10 * placementEchoMs) placements_.pop_front();
    knownAt_ = at;
}

void FormView::handleMove() {
    if (placements_.empty()) return;  // not placed yet: nothing to compare with
    const QPoint at = window()->geometry().topLeft();
    if (at == knownAt_) return;
    if (frontEnd_.platform().clock.nowMs() - placements_.back().whenMs < placementEchoMs) return;
    for (const Placement& placement : placements_)
        if (placement.at == at) return;  // an echo of one of the program's own moves
    // Moved by the user: the model's outer frame moves as far.
    const QPoint by = at - knownAt_;
    knownAt_ = at;
    form_.bounds.left += by.x();
    form_.bounds.top += by.y();
    shownBounds_ = form_.bounds;
}

void FormView::syncWindow() {
    QWidget* w = window();
    if (form_.caption != shownCaption_) {
        shownCaption_ = form_.caption;
        w->setWindowTitle(fromProgramText(shownCaption_));
    }
    placeWindow();
    if (!colorShown_ || form_.color != shownColor_) {
        colorShown_ = true;
        shownColor_ = form_.color;
        // The window's colour is its client area's: a main window's menu bar
        // and status bar keep the system's look (with a black background
        // they would otherwise lose their black texts).
        QWidget* area = w;
        if (auto* main = qobject_cast<QMainWindow*>(w);
            main != nullptr && main->centralWidget() != nullptr)
            area = main->centralWidget();
        QPalette palette = area->palette();
        palette.setColor(QPalette::Window, toQColor(shownColor_, palette));
        area->setPalette(palette);
        area->setAutoFillBackground(true);
    }
    if (form_.cursor != shownCursor_) {
        shownCursor_ = form_.cursor;
        w->setCursor(toQtCursor(shownCursor_));
    }
    if (form_.visible != shownVisible_) {
        shownVisible_ = form_.visible;
        if (shownVisible_) {
            prepareWindow();
            w->show();
            w->raise();
            w->activateWindow();
        } else {
            w->hide();
        }
    }
}

void FormView::prepareWindow() {
    if (prepared_) return;
    prepared_ = true;
    // The main window only: it is the one resized tick after tick. A
    // secondary window is resized only at a click, and creating its X
    // window here (QWidget::winId()) would turn every child widget of the
    // main window, its parent, into an X window of its own.
    if (window()->parentWidget() == nullptr) leaveResizeSynchronisation(window());
}

void FormView::handleCloseEvent(QCloseEvent* event) {
    if (form_.visible) {
        run([this] {
            if (form_.onCloseRequest) form_.onCloseRequest();
        });
    }
    if (form_.visible)
        event->ignore();
    else
        event->accept();
}

}  // namespace sob::qt
