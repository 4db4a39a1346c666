#pragma once

// What the program sets up once, before its event loop starts: the menu items bound to
// the application's handlers, the factories through which the shared windows are made,
// and start-up's own ways to quit and to report failures. The program's entry calls
// it; tests that start the program as a whole call it too.
class SingleInstance;

class ProgramSetup
{
public:
    static void install();
    // Listens for later starts of the program; the books they hand over are opened as
    // documents handed over by the desktop. False when no socket could be made: the
    // program runs all the same.
    static bool listenForLaterStarts(SingleInstance &instance);
};
