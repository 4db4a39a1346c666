/*
 * Holds one replaceable callback and answers false for quitting as long as none is installed.
 */
#include "ViewerHandOver.h"

namespace {
ViewerHandOver::QuittingProbe &probe()
{
    static ViewerHandOver::QuittingProbe p;
    return p;
}
}

void ViewerHandOver::setQuittingProbe(QuittingProbe p)
{
    probe() = std::move(p);
}

bool ViewerHandOver::isQuitting()
{
    return probe() && probe()();
}
