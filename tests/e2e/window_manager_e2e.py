#!/usr/bin/env python3
"""The real program under a real window manager on an X server (Xvfb).

Started by window_manager_e2e.sh, which starts the server and the window
manager. Checks what only a window manager shows: where the main window is
first shown and how the entrance shake moves its frame, that the secondary
windows are kept above the main window and can never be lost (minimised, or
hidden behind it), that the background colour leaves the menu bar and the
status bar alone, that "Normal" after full screen returns the window to where
the user had dragged it, and that the farewell close is seen drifting and
shrinking. Takes screenshots of the moments worth looking at.

Usage: window_manager_e2e.py PROGRAM WORK_DIR SHOTS_DIR WM_NAME
"""

import os
import subprocess
import sys
import threading
import time
import zlib
import struct

from Xlib import X, Xatom, display

PROGRAM, WORK, SHOTS, WM = sys.argv[1:5]
PROGRAM = os.path.abspath(PROGRAM)
MAIN_TITLE = "Разработчик: Тельдор Мардун. v2.105"

dpy = display.Display()
root = dpy.screen().root


def fail(message):
    print(f"window manager e2e ({WM}): FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def note(message):
    print(f"window manager e2e ({WM}): {message}", flush=True)


def atom(name):
    return dpy.intern_atom(name)


def wait_for(what, check, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        time.sleep(0.05)


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def keys(*names, delay=80):
    xdotool("key", "--delay", delay, *names)


RUSSIAN = dict(zip("абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
                   ["Cyrillic_" + n for n in
                    "a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te u ef ha tse "
                    "che sha shcha hardsign yeru softsign e yu ya".split()]))
RUSSIAN[" "] = "space"


def type_russian(text):
    keys(*[RUSSIAN[c] for c in text], delay=120)


# ---- what the X server and the window manager know ----

def window_name(window):
    try:
        value = window.get_full_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"))
        if value is not None:
            return value.value.decode("utf-8", "replace")
        name = window.get_wm_name()
        return name if isinstance(name, str) else ""
    except Exception:
        return ""


def client_list(stacking=False):
    prop = root.get_full_property(
        atom("_NET_CLIENT_LIST_STACKING" if stacking else "_NET_CLIENT_LIST"), Xatom.WINDOW)
    return list(prop.value) if prop is not None else []


def client_named(title):
    for wid in client_list():
        if window_name(dpy.create_resource_object("window", wid)) == title:
            return dpy.create_resource_object("window", wid)
    return None


def frame_of(window):
    """The root's child that holds the window (the window manager's frame)."""
    current = window
    while True:
        tree = current.query_tree()
        if tree.parent.id == root.id:
            return current
        current = tree.parent


def geometry_on_root(window):
    g = window.get_geometry()
    at = window.translate_coords(root, 0, 0)
    return (-at.x, -at.y, g.width, g.height)


def active_window():
    prop = root.get_full_property(atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
    return prop.value[0] if prop is not None and len(prop.value) else 0


def viewable(window):
    return window.get_attributes().map_state == X.IsViewable


def hidden(window):
    prop = window.get_full_property(atom("_NET_WM_STATE"), Xatom.ATOM)
    return prop is not None and atom("_NET_WM_STATE_HIDDEN") in prop.value


def work_area():
    prop = root.get_full_property(atom("_NET_WORKAREA"), Xatom.CARDINAL)
    if prop is not None and len(prop.value) >= 4:
        return tuple(prop.value[:4])
    g = root.get_geometry()
    return (0, 0, g.width, g.height)


def pixel(x, y):
    data = root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return (data[2], data[1], data[0])


def screenshot(name):
    g = root.get_geometry()
    data = root.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data
    rows = bytearray()
    for y in range(g.height):
        rows.append(0)
        line = data[y * g.width * 4:(y + 1) * g.width * 4]
        for x in range(g.width):
            rows += bytes((line[4 * x + 2], line[4 * x + 1], line[4 * x]))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", g.width, g.height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))
    path = os.path.join(SHOTS, f"{WM}-{name}.png")
    with open(path, "wb") as out:
        out.write(png)
    note(f"screenshot {path}")


class FrameRecorder(threading.Thread):
    """Every window the window manager creates, moves, resizes and maps on
    the root window, with the time it was reported, on a connection of its
    own."""

    def __init__(self):
        super().__init__(daemon=True)
        self.events = []
        self.lock = threading.Lock()
        self.dpy = display.Display()
        self.dpy.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.dpy.sync()

    def run(self):
        while True:
            e = self.dpy.next_event()
            now = time.monotonic()
            if e.type in (X.CreateNotify, X.ConfigureNotify):
                record = (now, e.type, e.window.id, e.x, e.y, e.width, e.height)
            elif e.type in (X.MapNotify, X.UnmapNotify, X.DestroyNotify):
                record = (now, e.type, e.window.id, 0, 0, 0, 0)
            else:
                continue
            with self.lock:
                self.events.append(record)

    def of(self, wid):
        with self.lock:
            return [e for e in self.events if e[2] == wid]


# ---- the program ----

recorder = FrameRecorder()
recorder.start()
errors = open(os.path.join(WORK, "program.err"), "w")
program = subprocess.Popen([PROGRAM], cwd=WORK, stderr=errors,
                           env=dict(os.environ, SOBESEDNIK_REPORT_READY="1"))


def program_said(text):
    with open(os.path.join(WORK, "program.err")) as log:
        return text in log.read()


main = wait_for("the main window", lambda: client_named(MAIN_TITLE))
wait_for("the start-up", lambda: program_said("start-up over"))
main_frame = frame_of(main)
area = work_area()


def centred(x, y, w, h):
    return (abs(x - (area[0] + (area[2] - w) // 2)) <= 1 and
            abs(y - (area[1] + (area[3] - h) // 2)) <= 1)


# ---- the frame is shown centred, shakes about (100, 100), and settles centred ----

events = recorder.of(main_frame.id)
maps = [i for i, e in enumerate(events) if e[1] == X.MapNotify]
if not maps:
    fail("the main window's frame was never mapped")
shape = None
for e in events[:maps[0]]:
    if e[1] in (X.CreateNotify, X.ConfigureNotify):
        shape = e[3:]
if shape is None or not centred(*shape):
    fail(f"the main window was first shown at {shape}, not centred in {area}")
moves = [e[3:] for e in events[maps[0] + 1:] if e[1] == X.ConfigureNotify]
shake = [m for m in moves if not centred(*m)]
if len(shake) < 100:
    fail(f"only {len(shake)} shake positions were seen: {moves[:5]}...")
outside = [m for m in shake if not (95 <= m[0] <= 105 and 95 <= m[1] <= 105)]
if outside:
    fail(f"{len(outside)} of {len(shake)} shake positions outside 95..105, e.g. {outside[:3]}")
if not moves or not centred(*moves[-1]):
    fail(f"the window did not settle centred: {moves[-1:]}")
note(f"first shown centred at {shape[:2]}, {len(shake)} shake positions within 95..105")


# ---- menus by their access keys ----

def choose(menu_key, item_key):
    main_frame_active = lambda: active_window() == main.id
    wait_for("the main window to be active", main_frame_active)
    keys("alt+" + menu_key)
    time.sleep(0.3)
    keys(item_key)


# ---- secondary windows: transient, never minimised, never lost behind ----

def secondary(title):
    window = wait_for(f"the window «{title}»", lambda: client_named(title))
    wait_for(f"«{title}» shown", lambda: viewable(window))
    transient = window.get_wm_transient_for()
    if transient is None or transient.id != main.id:
        fail(f"«{title}» is not transient for the main window {main.id:#x}: {transient}")
    return window


def click_in(window, x, y):
    """A click at a point of the window's client area."""
    left, top, _, _ = geometry_on_root(window)
    xdotool("mousemove", left + x, top + y)
    xdotool("click", 1)


def check_kept_in_view(window, title):
    # Minimised by the window manager: back at once.
    xdotool("windowminimize", window.id)
    time.sleep(0.2)
    wait_for(f"«{title}» back after minimising",
             lambda: viewable(window) and not hidden(window) and active_window() == window.id)
    # A click on the main window's title bar: the secondary window stays on
    # top and takes the input again.
    x, y, w, h = geometry_on_root(main_frame)
    xdotool("mousemove", x + w // 3, y + 5)
    xdotool("click", 1)
    time.sleep(0.3)
    wait_for(f"«{title}» active after a click on the main window",
             lambda: active_window() == window.id)
    stacking = client_list(stacking=True)
    if stacking.index(window.id) < stacking.index(main.id):
        fail(f"«{title}» is below the main window")


choose("Cyrillic_es", "Cyrillic_ve")  # Система > Вызвать виртуальную клавиатуру
keyboard = secondary("Виртуальная клавиатура")
check_kept_in_view(keyboard, "Виртуальная клавиатура")
screenshot("keyboard-above-main-window")
keys("alt+Cyrillic_es")  # its own menu: Система > Скрыть виртуальную клавиатуру
time.sleep(0.3)
keys("Cyrillic_ka")
wait_for("the keyboard closed", lambda: not viewable(keyboard))
note("the virtual keyboard is transient, comes back when minimised and stays above")

choose("Cyrillic_en", "Cyrillic_de")  # Настройки > Редактор
editor = secondary("Редактор")
check_kept_in_view(editor, "Редактор")
click_in(editor, 157 + 37, 72 + 12)  # "Отмена"
wait_for("the editor closed", lambda: not viewable(editor))
note("the editor is transient, comes back when minimised and stays above")

# The about window's history with ReadMe.Txt missing: the error box, once
# closed, gives the about window back.
os.rename(os.path.join(WORK, "ReadMe.Txt"), os.path.join(WORK, "ReadMe.Txt.away"))
choose("Cyrillic_pe", "Cyrillic_o")  # Справка > О программе...
about = secondary("О программе")
check_kept_in_view(about, "О программе")
click_in(about, 187 + 90, 96 + 12)  # "История"
box = wait_for("the error box", lambda: active_window() not in (0, about.id, main.id)
               and active_window())
keys("Return")
wait_for("the about window back after the error box", lambda: active_window() == about.id)
stacking = client_list(stacking=True)
if stacking.index(about.id) < stacking.index(main.id):
    fail("the about window ended up below the main window")
click_in(about, 187 + 90, 120 + 12)  # "Закрыть"
wait_for("the about window closed", lambda: not viewable(about))
os.rename(os.path.join(WORK, "ReadMe.Txt.away"), os.path.join(WORK, "ReadMe.Txt"))
note("the about window is transient and comes back after its error box")

# ---- the background colour paints the client area only ----

choose("Cyrillic_en", "Cyrillic_tse")  # Настройки > Цвет основного фона
picker = wait_for("the colour picker", lambda: active_window() not in (0, main.id)
                  and active_window())
picker_window = dpy.create_resource_object("window", picker)
if not any(c in window_name(picker_window) for c in "ВвЦц"):
    fail(f"the colour picker's title is not Russian: «{window_name(picker_window)}»")
screenshot("colour-picker")
keys("Return")  # black, the picker's first colour
wait_for("the picker closed", lambda: active_window() == main.id)
time.sleep(0.3)
cx, cy, cw, ch = geometry_on_root(main)
menu_height = 22
# The strip right of the input bar belongs to the window's own background.
background = pixel(cx + 586, cy + ch - 19 - 15)
menu_bar = pixel(cx + cw - 5, cy + menu_height // 2)
status_bar = pixel(cx + cw - 30, cy + ch - 5)
if background != (0, 0, 0):
    fail(f"the main background is {background}, not black")
for what, colour in (("menu bar", menu_bar), ("status bar", status_bar)):
    if sum(colour) < 3 * 100:
        fail(f"the {what} was painted dark too: {colour}")
screenshot("black-background")
note(f"black background, menu bar {menu_bar}, status bar {status_bar}")

# ---- "Normal" returns the window to where the user dragged it ----

x, y, w, h = geometry_on_root(main_frame)
xdotool("mousemove", x + w // 3, y + 5)
xdotool("mousedown", 1)
for step in range(1, 11):
    xdotool("mousemove", x + w // 3 - 12 * step, y + 5 + 8 * step)
    time.sleep(0.03)
xdotool("mouseup", 1)
time.sleep(0.5)
dragged = geometry_on_root(main_frame)
if dragged[:2] == (x, y):
    fail("the drag did not move the window")
choose("Cyrillic_en", "Up")  # the last item of Настройки: "&Full Screen"
keys("Return")
wait_for("full screen", lambda: geometry_on_root(main_frame)[2] > w + 100)
time.sleep(0.3)
choose("Cyrillic_en", "Up")  # the last item: "Normal"
keys("Return")
wait_for("the normal size", lambda: geometry_on_root(main_frame)[2] == w)
time.sleep(0.3)
back = geometry_on_root(main_frame)
if back[:2] != dragged[:2]:
    fail(f"after Normal the window stands at {back[:2]}, not where it was dragged {dragged[:2]}")
note(f"dragged to {dragged[:2]}, full screen and back: {back[:2]}")

# ---- the farewell: drifts and shrinks for about a second, every step seen ----

wait_for("the main window to be active", lambda: active_window() == main.id)
type_russian("спокойной ночи")
started = time.monotonic()
keys("Return")
time.sleep(0.45)  # about forty of the eighty steps
screenshot("farewell-half-way")
code = program.wait(timeout=20)
if code != 0:
    fail(f"the program ended with code {code}")
steps = [e for e in recorder.of(main_frame.id) if e[1] == X.ConfigureNotify and e[0] > started]
sizes = sorted({(e[5], e[6]) for e in steps}, reverse=True)
if len(sizes) < 40:
    fail(f"only {len(sizes)} sizes of the shrinking window were seen")
span = steps[-1][0] - steps[0][0]
if span < 0.8:
    fail(f"the farewell was over in {span:.2f} s")
note(f"farewell: {len(sizes)} sizes over {span:.2f} s, exit code 0")
note("all checks passed")
