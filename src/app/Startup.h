#pragma once

// The program's start, shared by the program and the start benchmark so both start alike.

// Process-wide set-up, before the application object exists.
void PrepareProcess();
// The application's names, icon, language and font substitutes, once it exists.
void ConfigureApplication();
