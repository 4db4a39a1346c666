/*
 * Puts its own rename, removal and open functions in front of the C library's and makes chosen
 * calls fail. renameRefusalSet() stores a kind and a path in globals, and each wrapper tests its
 * arguments against them. A match is counted and answered with -1 and an errno, without touching
 * the disk; any other call goes on to the next definition that dlsym() finds.
 */
#include "RenameRefusal.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int gKind = RenameRefusalOff;
char gPath[4096] = {};
int gRefused = 0;

// Whether the path, as the program names it (always absolute in the saves), lies in the
// folder.
bool inFolder(const char *path)
{
    const size_t length = std::strlen(gPath);
    // Equal first bytes mean path is at least length long, so path[length] can be read. For "/a",
    // "/a/b" matches, but "/ab" and "/a/b/c" do not.
    return path && std::strncmp(path, gPath, length) == 0 && path[length] == '/'
        && std::strchr(path + length + 1, '/') == nullptr;
}

bool refusedRename(const char *from, const char *to)
{
    switch (gKind) {
    case RenameRefusalOnto:
        return to && std::strcmp(to, gPath) == 0;
    case RenameRefusalInFolder:
        return inFolder(from) || inFolder(to);
    case RenameRefusalOverANameInFolder: {
        struct stat there {};
        // lstat() does not follow links, so a dangling symbolic link also counts as a taken name.
        return inFolder(to) && ::lstat(to, &there) == 0;
    }
    default:
        return false;
    }
}

bool refusedRemoval(const char *path)
{
    return gKind == RenameRefusalInFolder && inFolder(path);
}

template<typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

int refuse()
{
    ++gRefused;
    errno = EPERM;
    return -1;
}

} // namespace

extern "C" {

void renameRefusalSet(int kind, const char *path)
{
    // A null path turns refusal off whatever the kind, and each call starts the count again from
    // 0.
    gKind = path ? kind : RenameRefusalOff;
    std::snprintf(gPath, sizeof gPath, "%s", path ? path : "");
    gRefused = 0;
}

int renameRefusalCount()
{
    return gRefused;
}

int rename(const char *from, const char *to)
{
    if (refusedRename(from, to))
        return refuse();
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    return real(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    if (fromDir == AT_FDCWD && toDir == AT_FDCWD && refusedRename(from, to))
        return refuse();
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    if (fromDir == AT_FDCWD && toDir == AT_FDCWD && refusedRename(from, to))
        return refuse();
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return real(fromDir, from, toDir, to, flags);
}

static int openOrRefuse(const char *name, const char *path, int flags, va_list args)
{
    mode_t mode = 0;
    // A mode argument may be read only when the flags call for one. O_TMPFILE has several bits,
    // shared in part with O_DIRECTORY, so the whole mask is compared.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
        mode = mode_t(va_arg(args, int));
    // O_TMPFILE is given the folder itself as its path, hence the comparison with gPath and not
    // inFolder().
    if (gKind == RenameRefusalOverANameInFolder && (flags & O_TMPFILE) == O_TMPFILE && path
        && std::strcmp(path, gPath) == 0) {
        ++gRefused;
        errno = EOPNOTSUPP;
        return -1;
    }
    // Not static, unlike in the other wrappers: open() and open64() share this line, and a kept
    // pointer would serve both with whichever came first.
    const auto real = next<int (*)(const char *, int, ...)>(name);
    return real(path, flags, mode);
}

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = openOrRefuse("open", path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = openOrRefuse("open64", path, flags, args);
    va_end(args);
    return fd;
}

int unlink(const char *path)
{
    if (refusedRemoval(path))
        return refuse();
    static const auto real = next<int (*)(const char *)>("unlink");
    return real(path);
}

int unlinkat(int dir, const char *path, int flags)
{
    if (dir == AT_FDCWD && refusedRemoval(path))
        return refuse();
    static const auto real = next<int (*)(int, const char *, int)>("unlinkat");
    return real(dir, path, flags);
}
}
