#pragma once

#include <QString>
#include <QVariantList>

// Asks the web browser for the address of the page it shows, for the import assistant's
// "Get Recipe Shown in Browser" button.
//
// Linux gives a program no way to ask a running browser for its page, and we run no
// scripts or shell commands to try. So the default provider always answers with the
// failure the import assistant already handles: GetFirefoxURL gives a text beginning with
// "ERROR" (which ends the attempt without asking other browsers), and every other browser
// gives an empty text (no address). Tests and a future real provider replace it through
// setCurrent.
class BrowserAddressProvider
{
public:
    virtual ~BrowserAddressProvider();

    // What the default provider answers in place of an address.
    static QString unavailableAnswer();

    // The address of the page in the front browser window; the parameters are kept for
    // the callers' sake and not used by the default provider.
    virtual QString GetFirefoxURL(const QVariantList &parameters = {}) const;
    // Another browser named by its four-character signature ("sfri", "MSIE", "MOSS"):
    // its page address, or an empty text when it cannot be asked.
    virtual QString askBrowser(const QString &signature) const;

    // The provider in use; setCurrent(nullptr) goes back to the default one. The caller
    // keeps ownership of a provider it installs.
    static BrowserAddressProvider &current();
    static void setCurrent(BrowserAddressProvider *provider);
};
