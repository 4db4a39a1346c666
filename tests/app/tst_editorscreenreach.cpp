// The recipe editor, opened as Edit Recipe opens it, on a screen that a larger desktop
// font fills: on a laptop's 1280×720 and on a 1440×900 desktop (the screen comes from
// the fixture CTest gives this test; it is registered once for each). Grown with the
// font, the window stays on its screen; where its panels need more room than the screen
// has, they scroll instead of sliding over one another, and Tab reaches every field,
// each scrolled into view as it takes the keys.

#include "FakeSpeechService.h"
#include "StartupTestSupport.h"
#include "WindowGallery.h"
#include "WindowTextCheck.h"

#include "windows/editor/oneRecipeWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a control covers of its container: a caption the text it shows (its rectangle
// may reach over a field's edge by design); a shape that takes no clicks (the shading
// behind the nutrition panel) nothing; any other control its whole rectangle.
QRect coveredBy(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty())
            return QRect();
        const QFontMetrics fm = label->fontMetrics();
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        QRect box = fm.boundingRect(label->contentsRect(), flags, label->text());
        // A caption of one line covers its ink, not the blank above and below its letters
        // that the line box holds.
        if (!label->wordWrap() && !label->text().contains(QLatin1Char('\n'))) {
            const QRect ink = fm.tightBoundingRect(label->text());
            box = QRect(box.left() + ink.left(), box.top() + fm.ascent() + ink.top(), ink.width(), ink.height());
        }
        return box.intersected(label->rect()).translated(label->pos());
    }
    if (control->testAttribute(Qt::WA_TransparentForMouseEvents))
        return QRect();
    return control->geometry();
}

QStringList overlappingControls(const QWidget *content)
{
    QList<std::pair<QString, QRect>> shown;
    for (const QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible())
            continue;
        const QRect covered = coveredBy(control);
        if (!covered.isEmpty())
            shown.append({control->objectName(), covered});
    }
    QStringList problems;
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown.at(i).second.intersects(shown.at(j).second))
                problems << QStringLiteral("%1 %2 and %3 %4 overlap")
                                .arg(shown.at(i).first, rectText(shown.at(i).second),
                                     shown.at(j).first, rectText(shown.at(j).second));
    return problems;
}

// The control standing on the content that holds `focused` (a list takes the keys in a
// part of its own).
QWidget *controlOf(QWidget *focused, const QWidget *content)
{
    while (focused && focused->parentWidget() != content)
        focused = focused->parentWidget();
    return focused;
}

} // namespace

class tst_editorscreenreach : public QObject
{
    Q_OBJECT

    std::unique_ptr<GalleryProgram> program;
    QFont usualFont;

private slots:
    void initTestCase()
    {
        usualFont = windowtext::programFont();
    }

    void cleanup()
    {
        program.reset();
        windowtext::useDesktopFont(usualFont, 1.0);
    }

    void everyFieldWithinReach_data()
    {
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QTest::addColumn<qreal>("scale");
        // The usual font passes untouched: nothing grows and nothing scrolls.
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
            QTest::addRow("%dx%d, font at %.2f", screen.width(), screen.height(), scale) << scale;
    }

    void everyFieldWithinReach()
    {
        QFETCH(qreal, scale);
        windowtext::useDesktopFont(usualFont, scale, true);
        program = std::make_unique<GalleryProgram>();
        auto *editor = qobject_cast<oneRecipeWindow *>(WindowGallery::open(QStringLiteral("editor")));
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QApplication::processEvents();
        QWidget *content = editor->contentArea();

        // On its screen, menu bar and all.
        const QRect screen = editor->screen()->availableGeometry();
        QVERIFY2(screen.contains(editor->frameGeometry()),
                 qPrintable(rectText(editor->frameGeometry()) + QStringLiteral(" on ")
                            + rectText(screen)));

        const QStringList overlaps = overlappingControls(content);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));

        // Where the window has room, all of its panels show at once.
        if (scale == 1.0)
            QCOMPARE(content->visibleRegion().boundingRect(), content->rect());

        // Tab from the title through every control that takes the keys: each stands in
        // view as it takes them.
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->titleField()->setFocus(Qt::OtherFocusReason);
        QSet<QWidget *> reached;
        QStringList outOfView;
        for (int i = 0; i < 60; ++i) {
            QWidget *control = controlOf(QApplication::focusWidget(), content);
            QVERIFY2(control, "the keys left the editor's panels");
            if (reached.contains(control))
                break;
            reached.insert(control);
            // In view: within what the window shows of its panels, and on the screen.
            const QRect place(control->mapTo(content, QPoint(0, 0)), control->size());
            const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
            if (!content->visibleRegion().boundingRect().contains(place) || !screen.contains(global))
                outOfView << QStringLiteral("%1 at %2 where %3 of the panels shows")
                                 .arg(control->objectName(), rectText(place),
                                      rectText(content->visibleRegion().boundingRect()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        QVERIFY2(outOfView.isEmpty(), qPrintable(outOfView.join(QLatin1Char('\n'))));
        QStringList missed;
        for (QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)
                && !reached.contains(control))
                missed << control->objectName();
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("Tab never reaches ") + missed.join(QStringLiteral(", "))));
    }

    // A field clicked on where the panels show only part of it takes the keys where it
    // stands: the panels do not scroll away from under the pointer. The keys that move
    // on from it bring the next field into view.
    void aClickedFieldStaysUnderThePointer()
    {
        windowtext::useDesktopFont(usualFont, 2.0, true);
        program = std::make_unique<GalleryProgram>();
        auto *editor = qobject_cast<oneRecipeWindow *>(WindowGallery::open(QStringLiteral("editor")));
        QVERIFY(editor);
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QWidget *content = editor->contentArea();
        const QRect shown = content->visibleRegion().boundingRect();
        // A field at the edge of what the panels show.
        QWidget *field = nullptr;
        QRect place;
        for (QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            place = QRect(control->mapTo(content, QPoint(0, 0)), control->size());
            if (control->isVisible() && control->focusPolicy() == Qt::StrongFocus && shown.intersects(place)
                && !shown.contains(place)) {
                field = control;
                break;
            }
        }
        QVERIFY2(field, "no field shows only in part");
        const QPoint before = content->pos();
        const QPoint inside = field->mapFrom(content, shown.intersected(place).center());
        QTest::mouseClick(field->focusProxy() ? field->focusProxy() : field, Qt::LeftButton, {}, inside);
        QApplication::processEvents();
        QVERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(content->pos(), before);
    }
};

CV_APP_TEST_MAIN(tst_editorscreenreach)
#include "tst_editorscreenreach.moc"
