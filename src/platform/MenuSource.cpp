#include "MenuSource.h"

namespace {
// A function-local slot, so a registration made while static objects are built finds
// it ready whatever the order in which the objects are linked.
MenuSource::Provider &providerSlot()
{
    static MenuSource::Provider provider;
    return provider;
}
}

void MenuSource::setProvider(Provider provider)
{
    providerSlot() = std::move(provider);
}

MenuSource *MenuSource::current()
{
    const Provider &provider = providerSlot();
    return provider ? provider() : nullptr;
}
