#pragma once

#include <QString>

// Where the desktop's sound server listens. Speech plays through Qt Multimedia, which on
// Linux plays through a PulseAudio server (PipeWire's stand-in included), reached at a
// local socket. Looking at the socket's file never waits on the server, and neither does
// asking whether a server listens there.
class SoundServerAddress
{
public:
    // The server's socket; empty where that cannot be told (a server on another computer).
    static QString socketPath();
    // The socket as one server made it: a server started anew makes its socket anew.
    // Empty when there is no socket.
    static QString identity(const QString &path);
    // Whether a server listens at the socket. Asked without waiting: a server that is
    // paused (stopped for a moment, or held back on a busy machine) leaves connections
    // waiting in its queue until it plays on, and one whose queue is full still listens.
    // Only a socket nobody listens at, or none, says no.
    static bool answers(const QString &path);
};
