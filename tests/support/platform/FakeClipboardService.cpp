/*
 * Takes the clipboard's place while it lives, keeping the text in memory and counting each
 * setText(), even one that repeats the text.
 */
#include "FakeClipboardService.h"

FakeClipboardService::FakeClipboardService()
    : m_previous(ClipboardService::install(this))
{
}

FakeClipboardService::~FakeClipboardService()
{
    if (ClipboardService::instance() == this)
        ClipboardService::install(m_previous);
}

void FakeClipboardService::setText(const QString &text)
{
    m_text = text;
    ++m_sets;
}
