#pragma once

#include "platform/DrawingSurface.h"

#include <QList>
#include <QSizeF>

// What was drawn on a RecordingSurface, one entry per call.
struct DrawCall
{
    enum class Kind { Text, Line, FillRect, DrawRect, ClearRect, Picture, NewPage };

    Kind kind = Kind::Text;
    int page = 0;         // 0 for the first page
    QRectF rect;          // Line: x1, y1 as the top left and x2, y2 as the bottom right;
                          // Text: x, baseline, wrap width, 0
    QString text;         // Text only
    QStringList lines;    // Text: the lines it was drawn in
    QList<double> lineStarts; // Text: where each line starts, in its direction
    QList<bool> rightToLeft;  // Text: each line's direction
    QString font;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;         // fore colour, back colour for ClearRect
    double penWidth = 0;
    QSize pictureSize;    // Picture only
    QRectF source;        // Picture only
};

// A drawing surface that draws nothing and remembers every call, measuring text exactly
// as the real surfaces do, so a page layout can be checked call by call.
class RecordingSurface : public DrawingSurface
{
public:
    explicit RecordingSurface(const QSizeF &size = QSizeF(540, 720), bool paged = true);

    double width() const override { return m_size.width(); }
    double height() const override { return m_size.height(); }

    void drawLine(double x1, double y1, double x2, double y2) override;
    void fillRect(double x, double y, double w, double h) override;
    void drawRect(double x, double y, double w, double h) override;
    void clearRect(double x, double y, double w, double h) override;
    void drawPicture(const QImage &picture, const QRectF &target, const QRectF &source = QRectF()) override;
    bool nextPage() override;

    const QList<DrawCall> &calls() const { return m_calls; }
    QList<DrawCall> calls(DrawCall::Kind kind) const;
    // The texts drawn, in order (optionally of one page only).
    QStringList texts(int page = -1) const;
    // The first text call whose text is `text`, or null.
    const DrawCall *findText(const QString &text) const;
    int pageCount() const { return m_page + 1; }
    // Whether a text call's lines are its text broken only where a line may break
    // between words: at blanks, or after a slash or a hyphen; never inside a word.
    static bool brokenBetweenWords(const DrawCall &call);
    void clear();

protected:
    void drawTextLines(const QString &text, const QList<TextLine> &lines, double x, double baseline,
                       double wrapWidth) override;

private:
    DrawCall shape(DrawCall::Kind kind, const QRectF &rect) const;

    QSizeF m_size;
    bool m_paged;
    int m_page = 0;
    QList<DrawCall> m_calls;
};
