#pragma once

namespace sob::qt {

// Qt's own dialogs and buttons (the colour picker, "OK" and "Cancel") speak
// Russian like the rest of the program, whatever the session's language.
// Loads Qt's Russian translation (Debian's qt6-translations-l10n) into the
// running application; returns false when it is not installed, and Qt then
// stays in English.
bool installRussianTranslation();

}  // namespace sob::qt
