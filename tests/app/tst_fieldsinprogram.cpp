// Every field of every window of the assembled program takes text by the one rule of
// text from outside (FieldPasteRule): no window holds a text field or text area that
// takes a paste or a drop some other way. The walk in tst_pastedtext shows what the
// rule does in each field.

#include "StartupTestSupport.h"
#include "WindowGallery.h"

#include "platform/FieldPasteRule.h"
#include "windows/main/recipesWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

class tst_fieldsinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<GalleryProgram> program;

    static bool takesText(const QWidget *w)
    {
        if (const auto *line = qobject_cast<const QLineEdit *>(w))
            return !line->isReadOnly();
        if (const auto *area = qobject_cast<const QPlainTextEdit *>(w))
            return !area->isReadOnly();
        if (const auto *rich = qobject_cast<const QTextEdit *>(w))
            return !rich->isReadOnly();
        return false;
    }

private slots:
    void init()
    {
        program = std::make_unique<GalleryProgram>();
        QVERIFY(WindowRegistry::instance().instanceOf<recipesWindow>());
    }

    void cleanup() { program.reset(); }

    void everyFieldOfEveryWindowHasTheRule_data() { addGalleryWindowRows(); }

    void everyFieldOfEveryWindowHasTheRule()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        QStringList without;
        for (QWidget *field : w->findChildren<QWidget *>())
            if (takesText(field) && !FieldPasteRule::of(field))
                without << nameOf(field);
        QVERIFY2(without.isEmpty(), qPrintable(without.join(QStringLiteral(", "))));
    }
};

CV_APP_TEST_MAIN(tst_fieldsinprogram)
#include "tst_fieldsinprogram.moc"
