#pragma once

class QTranslator;

// The program's start, shared by the program and the start benchmark so both start alike.

// Process-wide set-up, before the application object exists.
void PrepareProcess();
// The application's names, icon, language and font substitutes, once it exists.
void ConfigureApplication();
// Qt's own texts (the buttons of message boxes, the file dialog) in the program's language,
// when the system has Qt's translations: the translator installed, or null.
QTranslator* LoadQtTranslations();
