#include "forms/window/main_form.h"
#include "platform/random.h"

namespace sob {

// The entrance shake, all in one tick: the window jumps about the point
// (100, 100) of the screen 125 to 250 times, then settles in the centre of
// the desktop. Input and menus are held for that time.
void TForm1::Timer7Timer() {
    RandomGenerator& random = platform.random;
    random.randomize(platform.clock);
    MediaPlayer4.Play();

    Edit1.readOnly = true;
    for (MenuItem* menu : menuBar) menu->enabled = false;

    const int moves = random.drawBetween(125, 250);
    for (int move = 0; move < moves; ++move) {
        const int x = random.drawBetween(95, 105);
        const int y = random.drawBetween(95, 105);
        bounds.top = y;
        bounds.left = x;
        if (onWindowMoved) onWindowMoved();
    }
    lastShakeMoves = moves;
    centre();

    Edit1.readOnly = false;
    for (MenuItem* menu : menuBar) menu->enabled = true;
    Timer7.setEnabled(false);
}

}  // namespace sob
