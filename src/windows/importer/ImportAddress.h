#pragma once

#include <QString>
#include <QUrl>

// The web address the user typed into the import assistant, as the program reads it.
class ImportAddress
{
public:
    // The address trimmed, with "http://" put in front when it holds no "//" (a host and
    // a path typed without a scheme).
    static QString complete(const QString &typed);

    // The address trimmed, with "http://" put in front when it names no scheme ("mailto:"
    // and "file:" do; "example.com:8080/pie" does not, its colon is a port's).
    static QString withScheme(const QString &typed);

    // Whether the address names a page and not only a host: the text after its first
    // "//" holds a "/".
    static bool namesPage(const QString &address);

    // The address as a web address the program may fetch or hand to the browser: an
    // http or https address with a host. Anything else (a file, a mail link, a script,
    // an address that does not parse) gives an empty QUrl.
    static QUrl webUrl(const QString &address);
    static bool isWebUrl(const QUrl &url);
};
