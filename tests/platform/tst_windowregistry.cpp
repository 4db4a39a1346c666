/*
 * Checks the order, lookup, titles and focus hand-back that WindowRegistry keeps for top-level
 * windows. A test makes its own registry first and its windows after it, so the windows on the
 * stack are destroyed while the registry still exists. Plain QWidgets are registered by hand with
 * a kind and often a class name, while windows derived from CommandWindow register themselves with
 * the current registry. Most order checks send activation events directly, but the tests of focus
 * wait for the window system to make a window active.
 */
#include "AppTestMain.h"

#include "platform/CommandWindow.h"
#include "platform/WindowRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWindow>

#include <memory>

namespace {
// A window of ours as the window classes will be written.
class noteWindow : public QWidget, public CommandWindow
{
    Q_OBJECT
public:
    // The QWidget base is listed first, so it is already constructed when CommandWindow receives
    // the pointer. On destruction the order turns round: CommandWindow's part ends before
    // QWidget's.
    explicit noteWindow(WindowKind kind = WindowKind::Document)
        : CommandWindow(this, kind)
    {
    }
};

// A second class of the same kind as a default noteWindow, so a lookup by class has something it
// must tell apart.
class otherWindow : public QWidget, public CommandWindow
{
    Q_OBJECT
public:
    otherWindow()
        : CommandWindow(this, WindowKind::Document)
    {
    }
};

// A window whose text field reports leaving it to the window class, as the editor and
// the dictionary windows do.
bool fieldLeftAfterWindowWent = false;
// The outcome is recorded in a variable outside the object, because the test reads it after the
// window has been deleted.
class fieldWindow : public QWidget, public CommandWindow
{
    Q_OBJECT
public:
    fieldWindow()
        : CommandWindow(this, WindowKind::Document)
        , field(new QLineEdit(this))
    {
        connect(field, &QLineEdit::editingFinished, this, &fieldWindow::field_LostFocus);
    }
    ~fieldWindow() override { gone = true; }
    void field_LostFocus()
    {
        if (gone)
            fieldLeftAfterWindowWent = true;
    }
    QLineEdit *field;
    bool gone = false;
};

// Delivers the activation at once and without the window system, so the order can be checked on
// the next line. It only sends the event: it does not make the window QApplication's active
// window.
void activate(QWidget *w)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activation);
}
} // namespace

class tst_windowregistry : public QObject
{
    Q_OBJECT
private slots:
    // Closing a window hides it on the way out, which takes the focus from its text
    // field; the field's signal must not reach the window class after it is gone.
    void aClosingWindowsFieldsNoLongerReachIt()
    {
        // On the heap, so that the test chooses the moment of destruction, with the window still
        // shown and its field focused.
        auto *w = new fieldWindow;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        w->field->setFocus();
        // Focus arrives through the event loop, so it is polled for. Without it the deletion would
        // take no focus away and the test would prove nothing.
        QTRY_VERIFY(w->field->hasFocus());
        // Qt may emit editingFinished on a loss of focus only if the text was edited, so something
        // is typed first.
        QTest::keyClicks(w->field, QStringLiteral("flour"));
        // Cleared just before the deletion, so that only a signal sent during it can set the flag.
        fieldLeftAfterWindowWent = false;
        delete w;
        QVERIFY(!fieldLeftAfterWindowWent);
    }

    void showingAndActivatingBringToFront();
    void hidingLeavesTheOpenWindowsAndShowingReturnsToFront();
    void aFloatingWindowStandsBehindTheOthers();
    void destroyedWindowsAreForgotten();
    void frontWindowChangesAreSignalled();
    void hiddenInstanceIsFoundByClass();
    void findByTitleIgnoresCaseAndTakesTheFrontMost();
    void findByTitleNeverMatchesAnotherClass();
    void titlesShowLiterally_data();
    void titlesShowLiterally();
    void commandWindowRegistersWithItsFinalClass();
    void commandWindowKindsSetTheWindowUp();
    void newestRegistryIsCurrentUntilItGoes();
    void theKeysGoBackWhereTheyCameFrom_data();
    void theKeysGoBackWhereTheyCameFrom();
};

void tst_windowregistry::showingAndActivatingBringToFront()
{
    WindowRegistry registry;
    QWidget a, b, c;
    for (QWidget *w : { &a, &b, &c })
        registry.registerWindow(w, WindowKind::Document, QStringLiteral("plain"));
    // Registering does not open a window: none has been shown yet, so the count is 0 and there is
    // no front window.
    QCOMPARE(registry.count(), 0);
    QCOMPARE(registry.frontWindow(), nullptr);

    a.show();
    b.show();
    c.show();
    // The list runs from front to back, so the window shown last comes first.
    QCOMPARE(registry.openWindows(), (QList<QWidget *>{ &c, &b, &a }));

    activate(&a);
    // Only the activated window moves: c, b, a becomes a, c, b, and the other two keep their
    // order.
    QCOMPARE(registry.openWindows(), (QList<QWidget *>{ &a, &c, &b }));
    QCOMPARE(registry.windowAt(0), &a);
    QCOMPARE(registry.windowAt(2), &b);
    // With three windows open the valid indexes are 0 to 2; one past the end and a negative index
    // both give null.
    QCOMPARE(registry.windowAt(3), nullptr);
    QCOMPARE(registry.windowAt(-1), nullptr);

    registry.bringToFront(&b);
    QCOMPARE(registry.frontWindow(), &b);
}

void tst_windowregistry::hidingLeavesTheOpenWindowsAndShowingReturnsToFront()
{
    WindowRegistry registry;
    QWidget a, b;
    registry.registerWindow(&a, WindowKind::Document);
    registry.registerWindow(&b, WindowKind::Sheet);
    a.show();
    b.show();
    QCOMPARE(registry.frontWindow(), &b);

    b.close(); // closing hides a window that is not deleted on close
    QCOMPARE(registry.count(), 1);
    QCOMPARE(registry.frontWindow(), &a);
    // Hiding takes a window off the open list but not out of the registry, which is why its kind
    // is still known when it is shown again.
    QVERIFY(registry.isRegistered(&b));

    b.show();
    QCOMPARE(registry.openWindows(), (QList<QWidget *>{ &b, &a }));
    QCOMPARE(registry.kind(&b), WindowKind::Sheet);
}

// A floating window floats beside the window the cook works in: shown or activated last,
// it still stands behind every other open window, so the window in front, the one the
// commands go to, is that one. Alone it is in front.
void tst_windowregistry::aFloatingWindowStandsBehindTheOthers()
{
    WindowRegistry registry;
    QWidget main, tables, viewer;
    registry.registerWindow(&main, WindowKind::Document);
    registry.registerWindow(&tables, WindowKind::Floating);
    registry.registerWindow(&viewer, WindowKind::Document);
    // Set up before anything is shown, so it also counts the first window coming forward.
    QSignalSpy spy(&registry, &WindowRegistry::frontWindowChanged);
    main.show();
    tables.show();
    activate(&tables);
    QCOMPARE(registry.frontWindow(), &main);
    QCOMPARE(registry.openWindows(), (QList<QWidget *>{ &main, &tables }));
    QCOMPARE(spy.size(), 1); // the main window came forward; the tables changed nothing

    viewer.show();
    activate(&tables);
    // The two document windows are ordered by latest use between themselves, and the floating one
    // follows them although it was activated last.
    QCOMPARE(registry.openWindows(), (QList<QWidget *>{ &viewer, &main, &tables }));
    QCOMPARE(registry.windowAt(1), &main);
    QCOMPARE(registry.windowAt(2), &tables);
    activate(&main);
    QCOMPARE(registry.frontWindow(), &main);

    main.hide();
    viewer.hide();
    // With both document windows hidden, nothing is left for the floating window to stand behind.
    QCOMPARE(registry.frontWindow(), &tables);
    QCOMPARE(registry.count(), 1);
}

void tst_windowregistry::destroyedWindowsAreForgotten()
{
    WindowRegistry registry;
    QWidget a;
    // Must be on the heap: WA_DeleteOnClose makes Qt delete the window itself.
    auto *b = new QWidget;
    b->setAttribute(Qt::WA_DeleteOnClose);
    registry.registerWindow(&a, WindowKind::Document);
    registry.registerWindow(b, WindowKind::Document);
    a.show();
    b->show();
    QPointer<QWidget> watch = b;
    b->close();
    // The deletion after close() is deferred to the event loop, so the QPointer is polled until it
    // turns null.
    QTRY_VERIFY(!watch);
    QCOMPARE(registry.openWindows(), (QList<QWidget *>{ &a }));
    QVERIFY(!registry.isRegistered(b));

    auto c = std::make_unique<QWidget>();
    registry.registerWindow(c.get(), WindowKind::Document);
    c->show();
    QCOMPARE(registry.frontWindow(), c.get());
    // Destroyed while shown and without close(): the registry must drop it at once, so no event
    // loop runs before the next check.
    c.reset();
    QCOMPARE(registry.frontWindow(), &a);
    QCOMPARE(registry.count(), 1);
}

void tst_windowregistry::frontWindowChangesAreSignalled()
{
    WindowRegistry registry;
    QWidget a, b;
    registry.registerWindow(&a, WindowKind::Document);
    registry.registerWindow(&b, WindowKind::Document);
    QSignalSpy spy(&registry, &WindowRegistry::frontWindowChanged);
    a.show();
    b.show();
    activate(&b); // already in front: no change
    activate(&a);
    b.hide();     // not in front: no change
    a.hide();
    // Six steps give four signals: a shown, b shown, a activated, a hidden. The last carries null,
    // since b was hidden already and no open window remains.
    QCOMPARE(spy.size(), 4);
    QCOMPARE(spy.at(0).at(0).value<QWidget *>(), &a);
    QCOMPARE(spy.at(1).at(0).value<QWidget *>(), &b);
    QCOMPARE(spy.at(2).at(0).value<QWidget *>(), &a);
    QCOMPARE(spy.at(3).at(0).value<QWidget *>(), nullptr);
}

void tst_windowregistry::hiddenInstanceIsFoundByClass()
{
    WindowRegistry registry;
    QWidget conversion, main;
    registry.registerWindow(&conversion, WindowKind::Floating, QStringLiteral("unitsOfMeasureWindow"));
    registry.registerWindow(&main, WindowKind::Document, QStringLiteral("recipesWindow"));
    // windowsOfClass lists open windows only, so it is empty here, while instanceOfClass also
    // finds a registered window that is hidden.
    QCOMPARE(registry.windowsOfClass(QStringLiteral("unitsOfMeasureWindow")), QList<QWidget *>());
    QCOMPARE(registry.instanceOfClass(QStringLiteral("unitsOfMeasureWindow")), &conversion);
    QCOMPARE(registry.instanceOfClass(QStringLiteral("viewWindow")), nullptr);

    main.show();
    QCOMPARE(registry.windowsOfClass(QStringLiteral("recipesWindow")), QList<QWidget *>{ &main });
    QCOMPARE(registry.className(&main), QStringLiteral("recipesWindow"));
}

void tst_windowregistry::findByTitleIgnoresCaseAndTakesTheFrontMost()
{
    WindowRegistry registry;
    QWidget editor, viewer, older;
    for (QWidget *w : { &older, &viewer, &editor })
        registry.registerWindow(w, WindowKind::Document, QStringLiteral("viewWindow"));
    WindowRegistry::setLogicalTitle(&older, QStringLiteral("Lemon Tart"));
    WindowRegistry::setLogicalTitle(&viewer, QStringLiteral("Lemon Tart"));
    // The third argument makes room in the title for the modified mark; the lookups below must
    // still match the title without it.
    WindowRegistry::setLogicalTitle(&editor, QStringLiteral("Cardovelle: Lemon Tart"), true);
    editor.setWindowModified(true);
    older.show();
    viewer.show();
    editor.show();

    // The editor is in front, but the whole title has to match, so its longer title does not
    // count. Of the two exact matches, viewer was shown after older and wins.
    QCOMPARE(registry.findByTitle(QStringLiteral("lemon tart")), &viewer);
    QCOMPARE(registry.findByTitle(QStringLiteral("CARDOVELLE: LEMON TART")), &editor);
    QCOMPARE(registry.logicalTitle(&editor), QStringLiteral("Cardovelle: Lemon Tart"));
    QCOMPARE(registry.findByTitle(QStringLiteral("Lemon")), nullptr);

    viewer.hide();
    // A hidden window is passed over, so the next one behind it with that title is found.
    QCOMPARE(registry.findByTitle(QStringLiteral("Lemon Tart")), &older);
}

void tst_windowregistry::findByTitleNeverMatchesAnotherClass()
{
    WindowRegistry registry;
    QWidget find, recipe;
    registry.registerWindow(&recipe, WindowKind::Document, QStringLiteral("viewWindow"));
    registry.registerWindow(&find, WindowKind::Modal, QStringLiteral("findWindow"));
    // Set with Qt's own setter, so titles that never went through setLogicalTitle must be found
    // too.
    find.setWindowTitle(QStringLiteral("Find"));
    recipe.setWindowTitle(QStringLiteral("find"));
    recipe.show();
    find.show();

    QCOMPARE(registry.findByTitle(QStringLiteral("Find")), &find);
    QCOMPARE(registry.findByTitle(QStringLiteral("Find"), QStringLiteral("viewWindow")), &recipe);
    recipe.hide();
    // The window titled Find is still open, but with a class given the answer is null rather than
    // a window of another class.
    QCOMPARE(registry.findByTitle(QStringLiteral("Find"), QStringLiteral("viewWindow")), nullptr);

    // Needs no registerWindow call: its CommandWindow base registers it with the registry made
    // above.
    otherWindow other;
    other.setWindowTitle(QStringLiteral("Find"));
    other.show();
    QCOMPARE(registry.findByTitle<noteWindow>(QStringLiteral("Find")), nullptr);
    QCOMPARE(registry.findByTitle<otherWindow>(QStringLiteral("find")), &other);
}

void tst_windowregistry::titlesShowLiterally_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << QStringLiteral("Lemon Tart");
    // Qt reads [*] in a window title as the place for the modified mark and would not show it as
    // written.
    QTest::newRow("marker") << QStringLiteral("Pie [*] special");
    QTest::newRow("marker at end") << QStringLiteral("Pie[*]");
    // Qt takes a doubled marker as an escape for a single one, so this title set unchanged would
    // show as [*].
    QTest::newRow("two markers") << QStringLiteral("[*][*]");
    QTest::newRow("broken marker") << QStringLiteral("Pie [* and *]");
    QTest::newRow("bracket before mark") << QStringLiteral("Pie [");
    QTest::newRow("empty") << QString();
}

void tst_windowregistry::titlesShowLiterally()
{
    QFETCH(QString, title);
    WindowRegistry registry;
    QWidget w;
    registry.registerWindow(&w, WindowKind::Document);
    w.show();
    // The native window exists once the widget is shown; its title is the text left after Qt has
    // dealt with the markers.
    QVERIFY(w.windowHandle());

    WindowRegistry::setLogicalTitle(&w, title);
    QCOMPARE(registry.logicalTitle(&w), title);
    QCOMPARE(w.windowHandle()->title(), title); // what Qt shows

    WindowRegistry::setLogicalTitle(&w, title, true);
    QCOMPARE(registry.logicalTitle(&w), title);
    QCOMPARE(w.windowHandle()->title(), title);
    w.setWindowModified(true);
    QCOMPARE(registry.logicalTitle(&w), title);
    // The star appears only in the shown title: "Pie[*]" shows as "Pie[*]*", while logicalTitle
    // still gives "Pie[*]".
    QCOMPARE(w.windowHandle()->title(), title + QLatin1Char('*'));
    QCOMPARE(registry.findByTitle(title.toUpper()), &w);
}

void tst_windowregistry::commandWindowRegistersWithItsFinalClass()
{
    // Has to exist before the windows, which register with the current registry as they are
    // constructed.
    WindowRegistry registry;
    QPointer<noteWindow> note = new noteWindow;
    otherWindow other;
    QVERIFY(registry.isRegistered(note));
    // While the CommandWindow base is being constructed the object does not yet answer as a
    // noteWindow, so the final class name cannot simply be read at that moment.
    QCOMPARE(registry.className(note), QStringLiteral("noteWindow"));
    // The QWidget and CommandWindow parts lie at different addresses in the object; the cast gives
    // the pointer the registry must return.
    QCOMPARE(registry.commandWindow(note), static_cast<CommandWindow *>(note.data()));

    note->show();
    other.show();
    QCOMPARE(registry.windowsOf<noteWindow>(), QList<noteWindow *>{ note });
    QCOMPARE(registry.instanceOf<otherWindow>(), &other);

    delete note;
    QCOMPARE(registry.openWindows(), (QList<QWidget *>{ &other }));
    // instanceOf also finds hidden windows, so null here shows that the deleted one is gone from
    // the registry, not just from the open list.
    QCOMPARE(registry.instanceOf<noteWindow>(), nullptr);
}

void tst_windowregistry::commandWindowKindsSetTheWindowUp()
{
    WindowRegistry registry;
    noteWindow floating(WindowKind::Floating);
    noteWindow modal(WindowKind::Modal);
    noteWindow sheet(WindowKind::Sheet);
    QCOMPARE(floating.windowType(), Qt::Tool);
    QCOMPARE(modal.windowModality(), Qt::ApplicationModal);
    QCOMPARE(sheet.windowModality(), Qt::WindowModal);
    QCOMPARE(registry.kind(&sheet), WindowKind::Sheet);
    QVERIFY(!floating.actions().isEmpty()); // the menu shortcuts
}

void tst_windowregistry::newestRegistryIsCurrentUntilItGoes()
{
    WindowRegistry outer;
    QCOMPARE(&WindowRegistry::instance(), &outer);
    {
        WindowRegistry inner;
        QCOMPARE(&WindowRegistry::instance(), &inner);
        // Registers with inner alone, the newest registry. Declared after it, the window is also
        // destroyed before it at the end of the block.
        noteWindow w;
        QVERIFY(inner.isRegistered(&w));
        QVERIFY(!outer.isRegistered(&w));
    }
    QCOMPARE(&WindowRegistry::instance(), &outer);
}

// The two methods defined below are declared as slots in the class above, so Qt Test runs them
// like the others.
CV_APP_TEST_MAIN(tst_windowregistry)
#include "tst_windowregistry.moc"

// A window that goes while it has the keys gives them back to the window they came from:
// Find or a print dialog opened from the floating conversion tables gives them to the
// tables, not to the main window beside them. A window the keys came from that has gone
// meanwhile leaves them to the front-most window, as before.
void tst_windowregistry::theKeysGoBackWhereTheyCameFrom_data()
{
    QTest::addColumn<bool>("fromTables"); // else from the main window
    QTest::addColumn<bool>("ours");       // a window of ours (Find), else a dialog of Qt's (Print)
    QTest::addColumn<bool>("fromGoes");   // the window the keys came from closes meanwhile
    QTest::addColumn<bool>("backToTables");
    QTest::newRow("Find from the tables") << true << true << false << true;
    QTest::newRow("Print from the tables") << true << false << false << true;
    QTest::newRow("Find from the main window") << false << true << false << false;
    QTest::newRow("Print from the main window") << false << false << false << false;
    QTest::newRow("Find from the tables, closed meanwhile") << true << true << true << false;
}

void tst_windowregistry::theKeysGoBackWhereTheyCameFrom()
{
    QFETCH(bool, fromTables);
    QFETCH(bool, ours);
    QFETCH(bool, fromGoes);
    QFETCH(bool, backToTables);
    WindowRegistry registry;
    noteWindow main;
    // Being floating, this window stands behind main in the registry even while it has the keys.
    // Going back to the front window would therefore give main, which tells the two rules apart.
    noteWindow tables(WindowKind::Floating);
    main.setWindowTitle(QStringLiteral("main"));
    tables.setWindowTitle(QStringLiteral("tables"));
    main.show();
    tables.show();
    QWidget *from = fromTables ? static_cast<QWidget *>(&tables) : &main;
    from->activateWindow();
    // Real activation is needed here, not the event sent by activate(), since the test ends by
    // asking which window is active.
    QVERIFY(QTest::qWaitForWindowActive(from));

    std::unique_ptr<QWidget> opened;
    if (ours) {
        opened = std::make_unique<noteWindow>();
    } else {
        // A plain QDialog never registers itself, yet the registry must still know where its keys
        // came from.
        auto dialog = std::make_unique<QDialog>();
        dialog->setModal(true);
        opened = std::move(dialog);
    }
    opened->show();
    opened->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opened.get()));
    QCOMPARE(registry.keysCameFrom(opened.get()), from);
    // Hidden while the opened window has the keys, so the remembered window can no longer take
    // them and main is expected instead.
    if (fromGoes)
        from->hide();
    opened->hide();
    QWidget *back = backToTables ? static_cast<QWidget *>(&tables) : &main;
    // The window system changes the active window in its own time, so the result is polled for.
    QTRY_COMPARE(QApplication::activeWindow(), back);
}
