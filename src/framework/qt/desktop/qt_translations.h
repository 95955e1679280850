#pragma once

// Installs Qt's own translations (the file dialog, the message boxes'
// buttons) for the user's language, as the rest of their desktop shows them.
// Qt's texts are English already, so an English or C locale loads nothing.
// The program's own texts are never translated.
void loadQtTranslations();
