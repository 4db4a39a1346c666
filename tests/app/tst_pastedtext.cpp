// Text pasted or dropped into the recipe editor comes from anywhere (a web page, a word
// processor, a terminal) and may hold control characters: a bell, a vertical tab, a form
// feed. None of them reaches the recipe or the book file, whichever way the text comes
// in; a multi-line field keeps its line breaks and tabs, a one-line field makes them
// blanks.

#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "platform/ClipboardService.h"
#include "windows/editor/oneRecipeWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace globals;

namespace {

// BEL, VT and FF around words, a line break, a tab, DEL and a C1 control.
const QString kDirty = QStringLiteral("Aunt\x07 May\x0B\r\nsecond\tline\x0C\x7F") + QChar(0x85) + QStringLiteral("!");

} // namespace

class tst_pastedtext : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    QString m_book;

    oneRecipeWindow *newEditor()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesNewRecipe"));
        auto *editor = qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
        if (editor && !QTest::qWaitForWindowActive(editor))
            return nullptr;
        return editor;
    }

    static QString textOf(QWidget *field)
    {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            return line->text();
        return qobject_cast<QPlainTextEdit *>(field)->toPlainText();
    }

    // Where a drop or a mouse paste lands in the field: its own surface, or a text
    // area's viewport.
    static QWidget *surfaceOf(QWidget *field)
    {
        if (auto *area = qobject_cast<QPlainTextEdit *>(field))
            return area->viewport();
        return field;
    }

    static void pasteBy(const QString &route, QWidget *field, const QString &text)
    {
        field->setFocus(Qt::MouseFocusReason);
        if (route == QLatin1String("drop")) {
            QMimeData data;
            data.setText(text);
            QWidget *surface = surfaceOf(field);
            const QPoint at(surface->width() - 4, 4);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &enter);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &dropped);
            return;
        }
        ClipboardService::instance()->setText(text);
        if (route == QLatin1String("Ctrl+V")) {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else if (route == QLatin1String("Shift+Insert")) {
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (route == QLatin1String("Edit > Paste")) {
            CommandRouter::instance().updateMenus();
            QAction *paste = theMenuBar::instance().item(QStringLiteral("EditPaste"));
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
        } else {
            QWidget *surface = surfaceOf(field);
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), surface->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(surface, &click);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *item = nullptr;
            for (QAction *action : menu->actions())
                if (action->text().startsWith(QStringLiteral("&Paste")))
                    item = action;
            QVERIFY(item);
            item->trigger();
            menu->close();
        }
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        m_book = f->openSampleBook();
    }
    void cleanup() { f.reset(); }

    void noControlCharacterComesIn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("expected");
        const QString oneLine = QStringLiteral("Aunt May second line!");
        const QString lines = QStringLiteral("Aunt May\r\nsecond\tline!");
        const QList<QPair<const char *, QString>> fields = {
            {"titleField", oneLine},      {"sourceEntry", oneLine},    {"cookTimeEntry", oneLine},
            {"ingredientEntry", oneLine}, {"servingSizeEntry", oneLine}, {"notesEntry", lines},
            {"instructionField", lines},  {"otherEntry", lines},
        };
        for (const char *route : {"Ctrl+V", "Shift+Insert", "Edit > Paste", "context menu", "drop"})
            for (const auto &[field, expected] : fields)
                QTest::addRow("%s: %s", field, route) << QString::fromLatin1(field) << QString::fromLatin1(route)
                                                      << expected;
    }

    void noControlCharacterComesIn()
    {
        QFETCH(QString, field);
        QFETCH(QString, route);
        QFETCH(QString, expected);
        oneRecipeWindow *editor = newEditor();
        QVERIFY(editor);
        auto *widget = editor->findChild<QWidget *>(field);
        QVERIFY(widget);
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            line->clear();
        pasteBy(route, widget, kDirty);
        // A text area holds its line end as one line feed.
        QString shown = textOf(widget);
        if (qobject_cast<QPlainTextEdit *>(widget))
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(shown, expected);
    }

    // A paste of nothing but control characters changes nothing.
    void onlyControlCharactersPasteNothing()
    {
        oneRecipeWindow *editor = newEditor();
        QVERIFY(editor);
        editor->sourceEntry()->setText(QStringLiteral("Grandma"));
        editor->sourceEntry()->selectAll();
        pasteBy(QStringLiteral("Ctrl+V"), editor->sourceEntry(), QStringLiteral("\x07\x0C"));
        QCOMPARE(editor->sourceEntry()->text(), QStringLiteral("Grandma"));
    }

    // What the cook pasted reaches the book file without its control characters.
    void theBookFileHoldsNoneOfThem()
    {
        oneRecipeWindow *editor = newEditor();
        QVERIFY(editor);
        editor->titleField()->setText(QStringLiteral("Bell Soup"));
        pasteBy(QStringLiteral("Ctrl+V"), editor->sourceEntry(), kDirty);
        pasteBy(QStringLiteral("Ctrl+V"), editor->notesEntry(), kDirty);
        editor->doneButton()->click();
        const auto stored = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Bell Soup")));
        QVERIFY(stored);
        QCOMPARE(stored->getSource(), QStringLiteral("Aunt May second line!"));
        QVERIFY(stored->getNotes().startsWith(QStringLiteral("Aunt May")));
        CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
        QCOMPARE(f->exits, QList<int>{0});
        const QByteArray file = StartupFixture::contents(m_book);
        QVERIFY(file.contains("Bell Soup"));
        for (const char control : {'\x07', '\x0B', '\x0C', '\x7F'})
            QVERIFY2(!file.contains(control), qPrintable(QStringLiteral("0x%1").arg(int(control), 2, 16)));
        QVERIFY(!file.contains("\xC2\x85"));
    }
};

CV_APP_TEST_MAIN(tst_pastedtext)
#include "tst_pastedtext.moc"
