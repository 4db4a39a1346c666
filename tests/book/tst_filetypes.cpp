/*
 * Checks the static table of file types behind FileTypes: its contents and order, the dialog
 * filter strings made from it, matching of file names, and its agreement with two desktop
 * integration files read from disk. Most checks are data-driven: a slot ending in _data fills
 * rows, and the slot of the same name runs once per row and fetches the columns by name. The table
 * is state shared by the whole process, so the slot that expects it empty has to run before the
 * others.
 */
#include "TestSupport.h"

#include "book/FileTypes.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

// Qt Test calls private slots in the order they are declared, and runs a _data slot just before
// the first row of its partner. A slot placed above emptyUntilBuilt that touches FileTypes could
// fill the table early and break its first check.
class tst_filetypes : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing has asked for a type yet.
    void emptyUntilBuilt()
    {
        QVERIFY(FileTypes::pAllFileTypes().isEmpty());
        FileTypes::_Initialize();
        QCOMPARE(FileTypes::pAllFileTypes().size(), 7);
        // A second call must leave the table alone; if it appended again, the size would be 14
        // instead of 7.
        FileTypes::_Initialize();
        QCOMPARE(FileTypes::pAllFileTypes().size(), 7);
        QCOMPARE(FileTypes::pAllFileTypes().first().name, QStringLiteral("export"));
    }

    void typeTable_data()
    {
        // The index of the type both in pAllFileTypes() and in the accessors array of typeTable().
        // Inserting or moving a type means renumbering these rows and reordering that array
        // together.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<QString>("macType");
        QTest::addColumn<QString>("macCreator");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QString>("conformsTo");
        QTest::addColumn<QString>("identifierSuffix");
        QTest::addColumn<QString>("desktopMimeType");
        // Marks a field the type leaves blank. QString's comparison treats null and empty as
        // equal, so either form in the table passes.
        const QString none;
        QTest::newRow("export") << 0 << "export" << ".cvexport" << "cvEX" << "Cdvl" << none << false
                                << "public.xml" << "-export" << "application/x-cardovelle-export";
        QTest::newRow("recipebook") << 1 << "recipebook" << ".cvbook" << "cvBK" << "Cdvl" << none << false
                                    << "public.xml" << "-recipebook" << "application/x-cardovelle-recipebook";
        QTest::newRow("shoppinglist") << 2 << "shoppinglist" << ".shop" << "cvSL" << "Cdvl" << none << false
                                      << "public.text" << "-shoppinglist" << "text/x-cardovelle-shoppinglist";
        QTest::newRow("jpeg") << 3 << "JPG" << ".jpg; .jpeg" << none << none << "image/jpeg" << true
                              << none << none << "image/jpeg";
        QTest::newRow("png") << 4 << "PNG" << ".png" << none << none << "image/png" << true << none << none
                             << "image/png";
        QTest::newRow("pict") << 5 << "PICT" << ".pict; .pic" << none << none << "image/pict" << true << none
                              << none << "image/pict";
        QTest::newRow("bmp") << 6 << "BMP" << ".bmp" << none << none << "image/bmp" << true << none << none
                             << "image/bmp";
    }
    void typeTable()
    {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, extensions);
        QFETCH(QString, macType);
        QFETCH(QString, macCreator);
        QFETCH(QString, mimeType);
        QFETCH(bool, imported);
        QFETCH(QString, conformsTo);
        QFETCH(QString, identifierSuffix);
        QFETCH(QString, desktopMimeType);

        // Listed in table order, because the position column picks the accessor: position 3 has to
        // give jpegImage().
        const FileType *accessors[] = {&FileTypes::Export(), &FileTypes::Recipebook(),
                                       &FileTypes::Shoppinglist(), &FileTypes::jpegImage(),
                                       &FileTypes::pngImage(), &FileTypes::pictImage(),
                                       &FileTypes::bmpImage()};
        const FileType &t = *accessors[position];
        // Compares addresses, not contents, so an accessor that returned an equal copy of the
        // entry would fail here.
        QCOMPARE(&t, &FileTypes::pAllFileTypes().at(position)); // the same object every time
        QCOMPARE(t.name, name);
        QCOMPARE(t.extensions, extensions);
        QCOMPARE(t.macType, macType);
        QCOMPARE(t.macCreator, macCreator);
        QCOMPARE(t.mimeType, mimeType);
        QCOMPARE(t.imported, imported);
        QCOMPARE(t.conformsTo, conformsTo);
        // Document types get the bundle identifier plus their suffix, such as "-export"; the
        // picture rows have no suffix and must have an empty identifier, not the bare bundle
        // identifier.
        QCOMPARE(t.identifier, identifierSuffix.isEmpty()
                                   ? QString()
                                   : QLatin1String(FileTypes::kBundleIdentifier) + identifierSuffix);
        QCOMPARE(t.desktopMimeType, desktopMimeType);
    }

    void dialogFilters_data()
    {
        // Holds the finished filter string: the FileTypes calls are made while the rows are being
        // built, and dialogFilters() merely compares the two columns.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // Named as a person would name the files, not by the types' own names.
        QTest::newRow("export save") << FileTypes::Export().filter() << "Exported Recipes (*.cvexport)";
        QTest::newRow("new book") << FileTypes::Recipebook().filter() << "Recipe Books (*.cvbook)";
        QTest::newRow("shopping list") << FileTypes::Shoppinglist().filter() << "Shopping Lists (*.shop)";
        // The result follows the order of the arguments, not of the table, where export comes
        // before recipebook.
        QTest::newRow("import offers both")
            << FileTypes::filterFor({FileTypes::Recipebook(), FileTypes::Export()})
            << "Recipe Books and Exported Recipes (*.cvbook *.cvexport)";
        // Labels are joined by commas with "and" before the last, while patterns are separated by
        // spaces alone. The JPEG entry ".jpg; .jpeg" contributes two patterns, so three types give
        // four.
        QTest::newRow("three types")
            << FileTypes::filterFor({FileTypes::jpegImage(), FileTypes::pngImage(), FileTypes::bmpImage()})
            << "JPEG Pictures, PNG Pictures and BMP Pictures (*.jpg *.jpeg *.png *.bmp)";
        // "text" is not the name of any of the seven table entries, yet filterForNames() has to
        // supply a label and a pattern for it.
        QTest::newRow("open book by names") << FileTypes::filterForNames(QStringLiteral("recipebook;text"))
                                            << "Recipe Books and Text Files (*.cvbook *.txt)";
        // An unrecognised name still appears in the label as it was given, but adds nothing inside
        // the parentheses.
        QTest::newRow("unknown name adds no pattern")
            << FileTypes::filterForNames(QStringLiteral("recipebook;nothing"))
            << "Recipe Books and nothing (*.cvbook)";
    }
    void dialogFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(filter, expected);
    }

    void matchesByExtension_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("isPicture");
        QTest::addColumn<bool>("isBook");
        QTest::newRow("jpg") << "cake.jpg" << true << false;
        QTest::newRow("upper-case JPEG") << "CAKE.JPEG" << true << false;
        QTest::newRow("pic") << "old.pic" << true << false;
        QTest::newRow("book") << "My Recipes.cvbook" << false << true;
        // Something must precede the extension, so a name consisting of nothing else is no match.
        QTest::newRow("extension alone") << ".cvbook" << false << false;
        // Only the end of the name counts; here that is ".txt".
        QTest::newRow("extension inside the name") << "notes.cvbook.txt" << false << false;
        QTest::newRow("no extension") << "cvbook" << false << false;
    }
    void matchesByExtension()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, isPicture);
        QFETCH(bool, isBook);
        // True if any of the four picture types matches, so a row shows that a name is a picture
        // but not which type claimed it.
        const bool picture = FileTypes::jpegImage().matches(fileName) || FileTypes::pngImage().matches(fileName)
                             || FileTypes::pictImage().matches(fileName) || FileTypes::bmpImage().matches(fileName);
        QCOMPARE(picture, isPicture);
        QCOMPARE(FileTypes::Recipebook().matches(fileName), isBook);
    }

    // The desktop learns our document types from the installed files; they must say
    // what the table says.
    void desktopFilesAgreeWithTheTable()
    {
        QFile mime(fixturePath(QStringLiteral("../../data/cardovelle-mime.xml")));
        QVERIFY(mime.open(QIODevice::ReadOnly));
        // Maps each MIME type to its glob patterns in document order. A type without a glob
        // element gets no key.
        QMap<QString, QStringList> globs;
        QXmlStreamReader xml(&mime);
        QString current;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // A glob belongs to the mime-type element opened most recently, so the type has to be
            // remembered until its globs arrive.
            if (xml.name() == QLatin1String("mime-type"))
                current = xml.attributes().value(QLatin1String("type")).toString();
            else if (xml.name() == QLatin1String("glob"))
                globs[current] << xml.attributes().value(QLatin1String("pattern")).toString();
        }
        // atEnd() also turns true on a parse error, which ends the loop early; without this check
        // a malformed file would show up only as missing globs.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        const QList<FileType> documents = {FileTypes::Export(), FileTypes::Recipebook(), FileTypes::Shoppinglist()};
        // Catches extra types in the XML, which the loop over the three documents would not
        // notice.
        QCOMPARE(globs.size(), documents.size());
        for (const FileType &t : documents)
            QCOMPARE(globs.value(t.desktopMimeType), t.patterns());

        QFile desktop(fixturePath(QStringLiteral("../../data/cardovelle.desktop")));
        // Text mode turns CRLF line ends into plain newlines, so the whole-line comparisons below
        // hold for either style.
        QVERIFY(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n'));
        // contains() on a list compares whole lines, so the MimeType entry below must name exactly
        // these two types, recipe book first, each followed by a semicolon.
        QVERIFY(lines.contains(QStringLiteral("Exec=cardovelle %F")));
        // The program opens books and export files; it only writes shopping lists.
        QVERIFY(lines.contains(QStringLiteral("MimeType=") + FileTypes::Recipebook().desktopMimeType + QLatin1Char(';')
                               + FileTypes::Export().desktopMimeType + QLatin1Char(';')));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_filetypes)
#include "tst_filetypes.moc"
