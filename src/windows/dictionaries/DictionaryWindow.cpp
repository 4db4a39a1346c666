#include "DictionaryWindow.h"

#include "ConfirmDeleteSheet.h"
#include "DictionaryListBox.h"

#include "platform/AppServices.h"
#include "commands/RecipeSelection.h"
#include "platform/DesignFont.h"
#include "platform/LockedLayout.h"
#include "platform/PictureResources.h"
#include "platform/WindowBackdrop.h"
#include "platform/PromptService.h"
#include "platform/ScreenUtils.h"
#include "platform/TickClock.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/DictionaryRowsModel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

DictionaryWindow::DictionaryWindow(DictionaryKind kind, const QString &title, const QSize &designSize,
                                   const QSize &minimumSize, int listTop)
    : QMainWindow(nullptr)
    , CommandWindow(this, WindowKind::Document)
    , m_kind(kind)
    , m_listTop(listTop)
    , m_minimumSize(minimumSize)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    installMenuBar();

    m_central = new QWidget(this);
    setCentralWidget(m_central);
    m_layout = new LockedLayout(m_central, designSize);
    // fitDesignToFont grows this window to its text, its list's top with it.
    m_layout->setGrowsWithText(false);

    setMinimumContentSize(minimumSize);
    setMaximumSize(32000, 32000);
    resize(designSize.width(), designSize.height() + menuBarHeight());

}

DictionaryWindow::~DictionaryWindow() = default;

// --- Building ---------------------------------------------------------------------------

DictionaryListBox *DictionaryWindow::makeMainList(int columns, const QRect &rect)
{
    m_entries = new DictionaryRowsModel(columns - 1, this);
    m_list = new DictionaryListBox(m_entries, m_central);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnHidden(columns - 1, true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->typeAheadKey = [this](const QString &key) { Event_KeyDown(key); };
    m_list->onRenameKey = [this] { return renameSelectedEntry(); };
    m_list->onRemoveKey = [this] {
        if (m_list->selectedRow() < 0)
            return false;
        doDeleteEntry();
        return true;
    };
    m_layout->add(m_list, rect,
                  LockedLayout::LockLeft | LockedLayout::LockTop | LockedLayout::LockRight | LockedLayout::LockBottom);
    return m_list;
}

void DictionaryWindow::makeAlternates(const QRect &listRect, const QRect &addRect, const QRect &removeRect)
{
    m_alternates = new DictionaryListBox(1, m_central);
    m_alternates->setObjectName(QStringLiteral("alternatesList"));
    m_alternates->setAccessibleName(QStringLiteral("Alternates"));
    m_alternates->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Letters typed here go to the window's type-ahead, as keys no control takes.
    m_alternates->typeAheadKey = [this](const QString &key) { Event_KeyDown(key); };
    m_alternates->onRenameKey = [this] {
        const int row = m_alternates->selectedRow();
        if (row < 0)
            return false;
        altClickRow = row;
        alternatesList_DoubleClick();
        return true;
    };
    m_alternates->onRemoveKey = [this] {
        if (m_alternates->selectedRow() < 0)
            return false;
        removeAlternate_Action();
        return true;
    };
    m_layout->add(m_alternates, listRect,
                  LockedLayout::LockTop | LockedLayout::LockRight | LockedLayout::LockBottom);

    auto makeBevel = [this](const QString &caption, const QString &name, const QRect &rect) {
        auto *button = new QToolButton(m_central);
        button->setObjectName(name);
        button->setText(caption);
        button->setFont(DesignFont::font(14));
        // Reached by Tab, as the "+" and "-" under the meal-menu lists are: the
        // alternates list has no other way to add a name, so a cook who works by keys
        // needs these buttons.
        button->setFocusPolicy(Qt::TabFocus);
        button->setEnabled(false);
        m_layout->add(button, rect, LockedLayout::LockRight | LockedLayout::LockBottom);
        return button;
    };
    m_addAlternate = makeBevel(QStringLiteral("+"), QStringLiteral("addAlternate"), addRect);
    m_removeAlternate = makeBevel(QStringLiteral("-"), QStringLiteral("removeAlternate"), removeRect);
    // A sign alone, with no tooltip, tells a screen reader nothing of what it does.
    m_addAlternate->setAccessibleName(QStringLiteral("Add Alternate"));
    m_removeAlternate->setAccessibleName(QStringLiteral("Remove Alternate"));

    connect(m_alternates, &DictionaryListBox::cellClicked, this,
            [this](int row, int column) { alternatesList_CellClick(row, column); });
    connect(m_alternates, &DictionaryListBox::cellDoubleClicked, this, &DictionaryWindow::alternatesList_DoubleClick);
    connect(m_alternates, &DictionaryListBox::cellLostFocus, this, &DictionaryWindow::alternatesList_CellLostFocus);
    // A cancelled edit, or a new row dropped, leaves the stored alternates as they were.
    connect(m_alternates, &DictionaryListBox::newRowDropped, this, &DictionaryWindow::alternatesList_Change);
    connect(m_alternates, &DictionaryListBox::selectionChanged, this, &DictionaryWindow::alternatesList_Change);
    connect(m_addAlternate, &QToolButton::clicked, this, &DictionaryWindow::addAlternate_Action);
    connect(m_removeAlternate, &QToolButton::clicked, this, &DictionaryWindow::removeAlternate_Action);
}

QToolButton *DictionaryWindow::makeRemoveButton(const QString &caption, const QString &tooltip, const QRect &rect)
{
    m_removeEntry = new QToolButton(m_central);
    m_removeEntry->setText(caption);
    m_removeEntry->setIcon(QIcon(PictureResources::DeleteIcon()));
    m_removeEntry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_removeEntry->setToolTip(tooltip);
    m_removeEntry->setFocusPolicy(Qt::NoFocus);
    m_removeEntry->setEnabled(false);
    m_layout->add(m_removeEntry, rect, LockedLayout::LockLeft | LockedLayout::LockBottom);
    connect(m_removeEntry, &QToolButton::clicked, this, &DictionaryWindow::doDeleteEntry);
    return m_removeEntry;
}

QLabel *DictionaryWindow::makeLabel(const QString &text, const QRect &rect, int locks)
{
    auto *label = new QLabel(text, m_central);
    label->setTextFormat(Qt::PlainText);
    m_layout->add(label, rect, LockedLayout::Edges(locks));
    return label;
}

// --- The list -------------------------------------------------------------------------------

int DictionaryWindow::hiddenColumn() const
{
    return m_list ? m_list->columnCount() - 1 : 0;
}

qint64 DictionaryWindow::dictionaryRowOf(int listRow) const
{
    return m_entries ? m_entries->dictionaryRow(listRow) : -1;
}

void DictionaryWindow::fillList(std::shared_ptr<const DictionaryRows> rows)
{
    // Emptied, the list drops its selection without telling; the window follows it.
    const bool hadSelection = m_list->selectedRow() >= 0;
    {
        QSignalBlocker block(m_list);
        m_entries->fill(std::move(rows));
    }
    if (hadSelection)
        emit m_list->selectionChanged();
    if (m_alternates)
        m_alternates->removeAllRows();
    m_alternatesRow = -1;
    m_typeAhead.restart();

    if (resizeWindowNeeded) {
        if (m_list->rowCount() == 0) {
            resizeWindowNeeded = false;
        } else {
            const int rowHeight = m_list->measuredRowHeight();
            listboxSizeRequired = m_listTop + qint64(m_list->rowCount() - 1) * rowHeight;
        }
    }
}

QString DictionaryWindow::alternatesTextOf(qint64 dictionaryRow) const
{
    switch (m_kind) {
    case DictionaryKind::Ingredients:
        return globals::theIngredients ? globals::theIngredients->getAlternates(dictionaryRow) : QString();
    case DictionaryKind::Measurements:
        return globals::theMeasurements ? globals::theMeasurements->getAlternates(dictionaryRow) : QString();
    case DictionaryKind::Preparations:
        break;
    }
    return {};
}

void DictionaryWindow::storeAlternates(qint64 dictionaryRow, const QString &text)
{
    switch (m_kind) {
    case DictionaryKind::Ingredients:
        if (globals::theIngredients)
            globals::theIngredients->updateAlternate(dictionaryRow, text);
        break;
    case DictionaryKind::Measurements:
        if (globals::theMeasurements)
            globals::theMeasurements->updateAlternate(dictionaryRow, text);
        break;
    case DictionaryKind::Preparations:
        break;
    }
}

void DictionaryWindow::showAlternatesOf(qint64 dictionaryRow)
{
    if (!m_alternates)
        return;
    m_alternates->removeAllRows();
    // The alternates are read and written by the entry's own row: two entries of
    // the same name (or a unit whose singular is another's plural) each keep theirs.
    m_alternatesRow = dictionaryRow;
    const QString text = alternatesTextOf(dictionaryRow);
    if (text.isEmpty())
        return;
    QList<QStringList> rows;
    for (const QString &field : text.split(QLatin1Char(',')))
        rows.append(QStringList{ field });
    m_alternates->addRows(rows);
}

bool DictionaryWindow::renameSelectedEntry()
{
    const int row = m_list ? m_list->selectedRow() : -1;
    if (row < 0)
        return false;
    // The column the keys are in, as a double click names the cell it falls on.
    int column = m_list->currentIndex().row() == row ? m_list->currentIndex().column() : 0;
    if (column < 0 || column >= hiddenColumn())
        column = 0;
    cellClickRow = row;
    cellClickCol = column;
    m_list->editCell(row, column);
    return true;
}

int DictionaryWindow::followSelection()
{
    const int selected = m_list->selectedRow();
    if (selected < 0) {
        // The alternates on view stay, and edits to them still go to their entry.
        m_removeEntry->setEnabled(false);
        if (m_addAlternate)
            m_addAlternate->setEnabled(false);
        return -1;
    }
    m_removeEntry->setEnabled(true);
    if (m_addAlternate)
        m_addAlternate->setEnabled(true);
    if (m_alternates)
        showAlternatesOf(dictionaryRowOf(selected));
    return selected;
}

// --- Events -----------------------------------------------------------------------------------

void DictionaryWindow::fitDesignToFont()
{
    if (m_fittedToFont)
        return;
    m_fittedToFont = true;
    // Measured in the fonts the controls will show: a style sheet gives its fonts when a
    // control is polished.
    ensurePolished();
    // The whole design grows by the factors its text needs, so every label keeps its place
    // over its column and nothing comes to stand on anything else.
    const QSizeF scale = m_layout->textScale();
    if (scale.width() <= 1.0 && scale.height() <= 1.0)
        return;
    const int oldListTop = m_listTop;
    m_layout->scaleDesign(scale.width(), scale.height());
    m_listTop = qRound(m_listTop * std::max<qreal>(1.0, scale.height()));
    if (resizeWindowNeeded && listboxSizeRequired > 0)
        listboxSizeRequired += m_listTop - oldListTop;
    const QSize design = m_layout->designSize();
    // Made as narrow as it may be, the window still holds the text that does not move
    // along with its right edge.
    int leastWidth = std::max(m_minimumSize.width(), qRound(m_minimumSize.width() * scale.width()));
    for (QWidget *control : m_central->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const LockedLayout::Edges locks = m_layout->locks(control);
        if ((qobject_cast<QLabel *>(control) || qobject_cast<QToolButton *>(control))
            && locks.testFlag(LockedLayout::LockLeft) && !locks.testFlag(LockedLayout::LockRight))
            leastWidth = std::max(leastWidth, m_layout->designRect(control).right() + 1);
    }
    setMinimumContentSize(QSize(leastWidth,
                                std::max(m_minimumSize.height(), qRound(m_minimumSize.height() * scale.height()))));
    resize(std::max(width(), design.width()), std::max(height() - menuBarHeight(), design.height()) + menuBarHeight());
}

void DictionaryWindow::Event_Open()
{
    fitDesignToFont();
    const bool colour = globals::thePreferences ? globals::thePreferences->useWindowColor : true;
    WindowBackdrop::show(m_central, colour);
    doOpen();
}

void DictionaryWindow::Event_Activate()
{
    if (!resizeWindowNeeded)
        return;
    const int bar = menuBar() ? menuBar()->height() : 0;
    // The list's top counts twice, once inside the measured size: the window gets a
    // little room under the list's last row.
    ScreenUtils::fitHeightToRows(this, m_listTop + listboxSizeRequired + 50 + bar);
    resizeWindowNeeded = false;
}

bool DictionaryWindow::Event_KeyDown(const QString &key)
{
    if (!m_list || m_list->rowCount() == 0 || !TypeAheadSearch::takesPart(key))
        return false;
    TickClock *clock = TickClock::instance();
    const int row = m_typeAhead.keyDownWith(key, clock->ticks(),
                                        [this](const QString &typed) { return m_entries->rowAtOrAfter(typed); });
    if (row < 0)
        return false;
    RecipeSelection::clearListBoxSelection(m_list);
    m_list->selectRow(row);
    // The row before the chosen one at the top, so the choice shows with its neighbour.
    m_list->scrollRowToTop(qMax(row - 1, 0));
    m_typeAhead.keyHandled(clock->ticks());
    return false;
}

void DictionaryWindow::enableMenuItems()
{
    using globals::theRecipes;
    const bool room = DictionaryMenuStates::roomCondition(
        globals::bookIsOpen(), theRecipes ? theRecipes->getNumRecipes() : 0, globals::theRecipeListSize);
    const bool again = DictionaryMenuStates::againCondition(globals::searchAllAtOnce, globals::searchString);
    theMenuBar::instance().applyEnabledStates(DictionaryMenuStates::resolve(menuColumn(), room, again));
}

void DictionaryWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void DictionaryWindow::showEvent(QShowEvent *event)
{
    fitDesignToFont();
    QMainWindow::showEvent(event);
    // Where no window manager activates the window, its first showing fits it.
    if (resizeWindowNeeded)
        QTimer::singleShot(0, this, &DictionaryWindow::Event_Activate);
}

void DictionaryWindow::placeCentred()
{
    ScreenUtils::centreOnScreenOfFrontWindow(this);
}

void DictionaryWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    m_closed = true;
    // With nothing else open the program would show no window at all; while quitting
    // every window is meant to go.
    if (AppServices::isQuitting())
        return;
    WindowRegistry &registry = WindowRegistry::instance();
    for (QWidget *window : registry.openWindows()) {
        if (window != this && window->isVisible())
            return;
    }
    if (QWidget *main = AppServices::sharedWindow(AppServices::mainWindowClass))
        registry.bringToFront(main);
}

void DictionaryWindow::keyPressEvent(QKeyEvent *event)
{
    if (TypeAheadSearch::takesPart(event->text())) {
        Event_KeyDown(event->text());
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// --- Alternates ----------------------------------------------------------------------------

bool DictionaryWindow::alternatesList_CellClick(int row, int)
{
    altClickRow = row;
    return false;
}

void DictionaryWindow::alternatesList_DoubleClick()
{
    if (m_alternates && altClickRow >= 0 && altClickRow < m_alternates->rowCount())
        m_alternates->editCell(int(altClickRow), 0);
}

void DictionaryWindow::alternatesList_CellLostFocus(int, int)
{
    doUpdateAlternates();
}

void DictionaryWindow::alternatesList_Change()
{
    if (m_removeAlternate && m_alternates)
        m_removeAlternate->setEnabled(m_alternates->selectedRow() >= 0);
}

void DictionaryWindow::addAlternate_Action()
{
    doAddAlternate();
}

void DictionaryWindow::removeAlternate_Action()
{
    if (!m_alternates)
        return;
    for (int row = m_alternates->rowCount() - 1; row >= 0; --row) {
        if (m_alternates->isRowSelected(row))
            m_alternates->removeRow(row);
    }
    alternatesList_Change();
    doUpdateAlternates();
}

void DictionaryWindow::doAddAlternate()
{
    if (!m_alternates)
        return;
    m_alternates->addRow(QStringList{ QString() });
    // Escape, or an edit ended without a name, takes the new row away again: an empty
    // row would stand in the list, and "-" would seem to aim at it.
    m_alternates->editNewRow(m_alternates->rowCount() - 1);
}

void DictionaryWindow::doUpdateAlternates()
{
    if (!m_alternates || m_alternatesRow < 0)
        return;
    QString text;
    for (int row = 0; row < m_alternates->rowCount(); ++row) {
        const QString name = m_alternates->cell(row, 0);
        if (name.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += name;
    }
    storeAlternates(m_alternatesRow, text);
    // The units window keeps its alternates in alphabetical order on view; the
    // ingredient window shows them as stored.
    if (m_kind == DictionaryKind::Measurements)
        m_alternates->sortAscending();
}

// --- Removal ----------------------------------------------------------------------------------

void DictionaryWindow::doDeleteEntry()
{
    // The context menu offers removal whatever the selection: with no entry
    // selected there is nothing the user chose, so nothing is asked or removed.
    const int selected = m_list ? m_list->selectedRow() : -1;
    if (selected < 0 || m_sheet)
        return;

    QPointer<DictionaryWindow> self(this);
    QPointer<ConfirmDeleteSheet> sheet(makeRemovalSheet(selected));
    m_sheet = sheet;
    const int result = PromptService::instance()->runDialog(sheet, true);
    // The window may have been closed while the sheet was up: then nothing is removed.
    if (!self)
        return;
    m_sheet = nullptr;
    if (!sheet || m_closed)
        return;
    const qint64 row = sheet->rowToDelete();
    sheet->hide();
    sheet->deleteLater();
    if (result != QDialog::Accepted)
        return;
    if (DictionaryRemoval::removeEntry(m_kind, row, RecipeHolders::current())) {
        entryRemoved(row);
        // The keys stay where the entry was, on the one after it, current but not
        // selected; the list shows it (ListKeyboard scrolls to the current row).
        if (m_list->rowCount() > 0)
            m_list->setCurrentRow(std::min(selected, m_list->rowCount() - 1));
        entryChanged();
    }
}

void DictionaryWindow::entryRemoved(qint64 dictionaryRow)
{
    // Entries added elsewhere since the list was filled come in with a fill, as they
    // would with any; otherwise only the removed entry's row goes, and the others, in
    // order already, are not read again.
    if (m_entries->rowsAddedSinceFill()) {
        doOpen();
        return;
    }
    RecipeSelection::clearListBoxSelection(m_list);
    m_list->removeRow(m_entries->listRowOf(dictionaryRow));
    if (m_alternates)
        m_alternates->removeAllRows();
    m_alternatesRow = -1;
    m_typeAhead.restart();
}

void DictionaryWindow::entryChanged()
{
    if (AppServices *app = AppServices::instance())
        app->refreshAllWindows();
}
