#pragma once

#include "UrlOpener.h"

class QtUrlOpener : public UrlOpener
{
    Q_OBJECT
public:
    QtUrlOpener() = default;

    bool openUrl(const QUrl &url) override;
    bool openLocalFile(const QString &path) override;
};
