#pragma once

#include "platform/ClipboardService.h"

#include <QPointer>

// A clipboard of its own, so tests neither read nor overwrite the desktop's.
// Installs itself while it lives.
class FakeClipboardService : public ClipboardService
{
    Q_OBJECT
public:
    FakeClipboardService();
    ~FakeClipboardService() override;

    QString text() const override { return m_text; }
    void setText(const QString &text) override;
    int setCount() const { return m_sets; }

private:
    QString m_text;
    int m_sets = 0;
    QPointer<ClipboardService> m_previous;
};
