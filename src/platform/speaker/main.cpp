// cardovelle-speaker: the process Cardovelle speaks through. It is started by the
// program (never by the cook), beside which it is installed, and ends with it.

#include "SpeakerSession.h"

#include <QCoreApplication>

#include <csignal>
#include <sys/prctl.h>

int main(int argc, char **argv)
{
    // Ends with the program even when the program is killed, or this process is stuck
    // where its standard input's end is not seen.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication app(argc, argv);
    SpeakerSession session;
    session.start();
    return app.exec();
}
