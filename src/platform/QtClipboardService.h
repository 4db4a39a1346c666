/*
 * A ClipboardService over Qt's clipboard that holds no text of its own.
 */
#pragma once

#include "ClipboardService.h"

class QtClipboardService : public ClipboardService
{
    Q_OBJECT
public:
    QtClipboardService() = default;

    QString text() const override;
    void setText(const QString &text) override;
};
