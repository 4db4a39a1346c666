/*
 * Hands out the installed provider, or else a built-in one that answers without asking a browser;
 * one process-wide pointer decides which.
 */
#include "BrowserAddressProvider.h"

namespace {
// Not owned: whoever installs a provider must call setCurrent(nullptr) before destroying it, or
// current() would return a dangling reference.
BrowserAddressProvider *gInstalled = nullptr;
}

BrowserAddressProvider::~BrowserAddressProvider() = default;

QString BrowserAddressProvider::unavailableAnswer()
{
    return QStringLiteral("ERROR: this system offers no way to ask a web browser for its page address");
}

QString BrowserAddressProvider::GetFirefoxURL(const QVariantList &parameters) const
{
    Q_UNUSED(parameters);
    return unavailableAnswer();
}

QString BrowserAddressProvider::askBrowser(const QString &signature) const
{
    Q_UNUSED(signature);
    return QString();
}

BrowserAddressProvider &BrowserAddressProvider::current()
{
    static BrowserAddressProvider standard;
    return gInstalled ? *gInstalled : standard;
}

void BrowserAddressProvider::setCurrent(BrowserAddressProvider *provider)
{
    gInstalled = provider;
}
