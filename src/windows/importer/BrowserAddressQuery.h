#pragma once

#include <QString>

// Asks the user's web browsers, through the program's browser-address provider, for the
// address of the page they show, in the order the import assistant tries them.
class BrowserAddressQuery
{
public:
    // The candidate address: the front browser's, else Safari's ("sfri"), else that of
    // the older browsers ("MSIE", then "MOSS"). May be empty or an "ERROR" text.
    static QString candidate();
    // An older browser's page address, or "ERROR - no response from browser".
    static QString getCurrentURL(const QString &signature);
    // Whether a candidate is an address worth fetching: not empty, not beginning with
    // "ERROR" or "about:blank" (letter case ignored).
    static bool isUsable(const QString &candidate);

    static QString failureMessage();
};
