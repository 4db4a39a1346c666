#include "ImportAddress.h"

#include <QRegularExpression>

QString ImportAddress::complete(const QString &typed)
{
    const QString address = typed.trimmed();
    if (address.contains(QLatin1String("//")))
        return address;
    return QStringLiteral("http://") + address;
}

QString ImportAddress::withScheme(const QString &typed)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    const QString address = typed.trimmed();
    if (scheme.match(address).hasMatch())
        return address;
    return QStringLiteral("http://") + address;
}

bool ImportAddress::namesPage(const QString &address)
{
    const qsizetype slashes = address.indexOf(QLatin1String("//"));
    return slashes >= 0 && address.indexOf(QLatin1Char('/'), slashes + 2) >= 0;
}

QUrl ImportAddress::webUrl(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    return isWebUrl(url) ? url : QUrl();
}

bool ImportAddress::isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}
