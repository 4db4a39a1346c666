/*
 * Looks for a page address by asking browsers in turn and stopping at the first useful answer.
 * candidate() sets the order, and getCurrentURL() turns an empty answer into an error text. That
 * text can come out of candidate(), so callers need isUsable() before they fetch the result.
 */
#include "BrowserAddressQuery.h"

#include "platform/BrowserAddressProvider.h"

namespace {
const QString kBlankPage = QStringLiteral("about:blank");
const QString kError = QStringLiteral("ERROR");
} // namespace

QString BrowserAddressQuery::candidate()
{
    const BrowserAddressProvider &browsers = BrowserAddressProvider::current();
    QString address = browsers.GetFirefoxURL({});
    // A blank page counts as no answer, so the search moves on to Safari.
    if (address.compare(kBlankPage, Qt::CaseInsensitive) == 0)
        address.clear();
    if (!address.isEmpty())
        return address;

    // The provider answers an empty text for a browser it cannot ask; Safari is then
    // passed over as unreachable.
    address = browsers.askBrowser(QStringLiteral("sfri"));
    if (!address.isEmpty())
        return address;
    address = getCurrentURL(QStringLiteral("MSIE"));
    // getCurrentURL() doesn't answer an empty text, so failure shows by the prefix; if "MOSS"
    // fails too, its error text is returned.
    if (address.startsWith(kError, Qt::CaseInsensitive))
        address = getCurrentURL(QStringLiteral("MOSS"));
    return address;
}

QString BrowserAddressQuery::getCurrentURL(const QString &signature)
{
    const QString address = BrowserAddressProvider::current().askBrowser(signature);
    return address.isEmpty() ? QStringLiteral("ERROR - no response from browser") : address;
}

bool BrowserAddressQuery::isUsable(const QString &candidate)
{
    return !candidate.isEmpty() && !candidate.startsWith(kError, Qt::CaseInsensitive)
        && !candidate.startsWith(kBlankPage, Qt::CaseInsensitive);
}

QString BrowserAddressQuery::failureMessage()
{
    return QStringLiteral("Sorry, unable to get a web address from your browser. Make sure your web browser "
                          "is open and the frontmost window is displaying the desired recipe.");
}
