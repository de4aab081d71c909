#include "forms/window/program.h"

#include "engine/base_files.h"
#include "platform/temporary_files.h"

namespace sob {

// The main window is handed the secondary windows before they are built: it
// only binds its references to them, and its creation handler does not
// reach them.
Program::Program(Platform& platform)
    : Form1(platform, Form2, Form3, Form4),
      Form2(platform, Form1),
      Form3(platform, Form1),
      Form4(platform, Form1) {
    Form2.hide();
    Form3.hide();
    Form4.hide();
    // A save cut short by a kill or a power loss leaves its temporary file
    // beside the file it was to replace. Those whose writer is gone are
    // cleared away beside every file the program writes: the phrase base,
    // the dialogue log and the exchange file at the path the editor starts
    // with. What cannot be removed stays; the start-up goes on regardless.
    removeLeftoverTemporaryFiles(
        {baseFiles::keywords, baseFiles::questionReplies, baseFiles::statementReplies,
         baseFiles::dialogueLog, Form2.Edit1.text()},
        platform.clock);
}

void Program::show() {
    Form1.centre();
    Form1.show();
}

}  // namespace sob
