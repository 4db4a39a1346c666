#pragma once

// The heap an open book lives in. A book of 5000 recipes is some 60 MB of small
// strings; on a fresh process every 4 KB page of that is a fault the first time it is
// touched, which made the first open (the one start-up pays for) cost twice the later
// ones. Called once, first thing in main, before anything is allocated.
class HeapReserve
{
public:
    // Grows the heap in one step to room for such a book, asks the system to back that
    // room with large pages where it offers them (Linux with transparent huge pages in
    // "madvise" or "always" mode), and keeps it when freed, so later books reuse it.
    // Costs no memory until touched; does nothing on other systems.
    static void prepare();
};
