// cardovelle-speaker: the process Cardovelle speaks through. It is started by the
// program (never by the cook), beside which it is installed, and ends with it.

#include "SpeakerSession.h"

#include <QCoreApplication>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    // Ends with the program even when the program is killed, or this process is stuck
    // where its standard input's end is not seen.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A session of its own: where the system shares the processors out by session (as
    // Linux does by default for processes outside a control group of their own), the
    // speaker gets its share beside a program starting or a compile in the cook's
    // session, and the engine makes each phrase's sound in time to play it.
    ::setsid();
    QCoreApplication app(argc, argv);
    SpeakerSession session;
    session.start();
    return app.exec();
}
