#pragma once

#include <QString>

// Where the desktop's sound server listens. Speech plays through Qt Multimedia, which on
// Linux plays through a PulseAudio server (PipeWire's stand-in included), reached at a
// local socket. Looking at the socket's file never waits on the server; connecting to it
// may, so only the speaking process does that.
class SoundServerAddress
{
public:
    // The server's socket; empty where that cannot be told (a server on another computer).
    static QString socketPath();
    // The socket as one server made it: a server started anew makes its socket anew.
    // Empty when there is no socket.
    static QString identity(const QString &path);
    // Whether a server takes a connection at the socket.
    static bool answers(const QString &path);
};
