#pragma once

// A small shared library that the safety tests link before the C library, so that its
// rename(), renameat(), renameat2(), unlink(), unlinkat() and open() stand in for the
// system's:
// a file system whose renames answer EPERM while a second name (link()) is still given,
// as sshfs without its rename extension does over an existing file, and a file system
// layered over an append-only folder does for every rename and removal in it, without
// showing the folder's mark. Off until a test turns it on; a child process (fork)
// inherits what the parent set.

extern "C" {

// What is refused: nothing, every rename onto `path`, or, for a folder, every rename and
// removal of a name in it, or, as sshfs without its rename extension does, every rename
// over a name that is taken in it and every file without a name (O_TMPFILE) there,
// while a rename to a free name, a second name and a removal are let through.
enum RenameRefusalKind {
    RenameRefusalOff = 0,
    RenameRefusalOnto = 1,
    RenameRefusalInFolder = 2,
    RenameRefusalOverANameInFolder = 3
};
void renameRefusalSet(int kind, const char *path);
// How many calls were refused since it was set.
int renameRefusalCount();
}
