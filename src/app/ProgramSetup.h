#pragma once

// What the program sets up once, before its event loop starts: the menu items bound to
// the application's handlers, the factories through which the shared windows are made,
// and start-up's own ways to quit and to report failures. The program's entry calls
// it; tests that start the program as a whole call it too.
class ProgramSetup
{
public:
    static void install();
};
