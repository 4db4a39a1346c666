#pragma once

#include <functional>

// What the recipe viewer needs to know of the program around it that is built apart
// from it: whether the program is quitting.
class ViewerHandOver
{
public:
    // Whether the program is quitting (a closing viewer then brings back no window).
    // The quit command installs it; until then the program is never taken as quitting.
    using QuittingProbe = std::function<bool()>;
    static void setQuittingProbe(QuittingProbe probe);
    static bool isQuitting();
};
