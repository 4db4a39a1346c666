#pragma once

#include <QScrollArea>

// A window's content that scrolls where the window is smaller than it. On a screen too
// small for a layout grown with the desktop's font, every control keeps its place and
// size (none slides over another) and the part out of sight is scrolled to; the control
// that takes the keyboard focus, by Tab or otherwise, is scrolled into view. Where the
// window is large enough it looks as the content alone would: no frame, no scroll bars.
class ScrollingContent : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollingContent(QWidget *content, QWidget *parent = nullptr);
    ~ScrollingContent() override;

    // The scrolling frame that holds `content`, or nullptr where it stands on its own.
    static ScrollingContent *around(const QWidget *content);

    // How far from the viewport's edges a control scrolled into view stands.
    static constexpr int focusMargin = 8;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void showFocused(QWidget *now);

    QMetaObject::Connection m_focusWatch;
};
