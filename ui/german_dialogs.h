#pragma once

class QCoreApplication;

namespace legewort {

// Qt's own texts (the buttons of a question, the file dialogs) in German, as the rest of both
// programs, whatever the desktop's language; from Debian's qt6-translations-l10n. False when
// they are not installed: the dialogs then stay in English.
bool installGermanDialogTexts(QCoreApplication& app);

}  // namespace legewort
