/*
 * Runs the window that lists the open book's recipes in a sortable table, narrowed by a course
 * filter and a search text, and hands the selected titles on to the editing, viewing, clipboard
 * and printing commands. Construction builds the controls and then fills them, and later changes
 * of filter, search text, photos or book all go through one refill, which lists, sorts and
 * measures the rows. The window's size is fitted once, on its first activation, and until then a
 * flag keeps its moves and resizes from being stored with the book. The column widths are worked
 * out from the headings and the listed texts, which are measured once per refill.
 */
#include "recipeIndexWindow.h"

#include "IndexMenuStates.h"
#include "RecipeIndexColumns.h"
#include "RecipeIndexDelegate.h"
#include "RecipeIndexModel.h"
#include "RecipeIndexPrintout.h"

#include "platform/AppServices.h"
#include "book/AppBook.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/EditCommands.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "platform/DesignFont.h"
#include "platform/LockedLayout.h"
#include "platform/PictureResources.h"
#include "platform/ScreenUtils.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowBoundsRecorder.h"
#include "platform/WindowRegistry.h"
#include "windows/main/CourseEditing.h"
#include "windows/main/CourseMenus.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/MainWindowGeometry.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/RecipeListCommands.h"
#include "windows/main/RecipeListControls.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// The controls stand at fixed places sized for text of 12 design units.
constexpr int kTextSize = 12;

QString titleFor(const QString &displayName)
{
    return QStringLiteral("Recipe Index for ") + MainWindowGeometry::withoutExtension(displayName);
}

} // namespace

// --- The shared instance -------------------------------------------------------------------

recipeIndexWindow *recipeIndexWindow::sharedInstance()
{
    // The registry is the only record of the open window, so there is no pointer here that could
    // outlive it. closeEvent takes the window out of the registry, and from then on this makes a
    // new one.
    if (auto *open = WindowRegistry::instance().instanceOf<recipeIndexWindow>())
        return open;
    return new recipeIndexWindow;
}

void recipeIndexWindow::installFactory()
{
    // The lambda's result is cast to QWidget because the window has two bases, and the factory's
    // callers know only the widget one.
    AppServices::setSharedWindowFactory(AppServices::indexWindowClass,
                                        [] { return static_cast<QWidget *>(sharedInstance()); });
}

// The order matters: Event_Open fills controls that CreateControls makes, and those are placed
// through the m_layout that Layout makes.
recipeIndexWindow::recipeIndexWindow()
    : QMainWindow(nullptr)
    , CommandWindow(this, WindowKind::Document)
{
    // Nothing else deletes the window: sharedInstance makes it with new and no parent, and Qt
    // frees it once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    m_bounds = new WindowBoundsRecorder(this, [this](const QRect &bounds) {
        // Until the height is fitted the window is still being set up.
        if (resizeWindowNeeded)
            return;
        // Event_Open reads these four values back to place the next index window. A move or resize
        // by the user also marks the open book as changed.
        AppBook::indexTop = bounds.top();
        AppBook::indexLeft = bounds.left();
        AppBook::indexHeight = bounds.height();
        AppBook::indexWidth = bounds.width();
        if (globals::theRecipes)
            globals::theRecipes->hasBeenChanged();
    });
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

recipeIndexWindow::~recipeIndexWindow() = default;

// --- Layout and controls -----------------------------------------------------------------------

void recipeIndexWindow::Layout()
{
    // The menu bar has to be there before its height is asked for below; without it the height
    // counts as 0, and the content would come out shorter than designed by the height of the bar.
    installMenuBar();
    setWindowTitle(QStringLiteral("Recipes"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("recipeIndexWindowContent"));
    setCentralWidget(central);
    m_layout = new LockedLayout(central, QSize(designWidth, designHeight));

    // The design's sizes are those of the content; the menu bar comes on top.
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(designMinimumWidth, designMinimumHeight + menuHeight);
    setMaximumSize(MainWindowGeometry::maximumExtent, MainWindowGeometry::maximumExtent);
    resize(designWidth, designHeight + menuHeight);
}

void recipeIndexWindow::CreateControls()
{
    QWidget *c = centralWidget();
    using E = LockedLayout;

    m_model = new RecipeIndexModel;
    m_recipesField = new RecipeListBox(m_model, new RecipeIndexDelegate, c);
    m_recipesField->setObjectName(QStringLiteral("recipesField"));
    m_recipesField->setAccessibleName(QStringLiteral("Recipe Index"));
    DesignFont::apply(m_recipesField, kTextSize);
    m_recipesField->setToolTip(QStringLiteral("Shows the list of recipes that match the meal course selected."));
    m_recipesField->horizontalHeader()->show();
    // A stretched last section would be widened by the header itself and no longer have the width
    // fitColumns gives it.
    m_recipesField->horizontalHeader()->setStretchLastSection(false);
    m_recipesField->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_recipesField->horizontalHeader()->setSectionsClickable(true);
    m_recipesField->horizontalHeader()->setSortIndicatorShown(true);
    m_recipesField->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The view now sorts on a heading click by itself; the handler connected to sectionClicked
    // only remembers which column it was.
    m_recipesField->setSortingEnabled(true);
    // Keys typed while the list has the focus go on to the window, where keyPressEvent turns them
    // into the search by typing.
    m_recipesField->setKeysGoToWindow(true);
    m_layout->add(m_recipesField, QRect(20, listTop, 710, 392), E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);
    // The viewport is watched rather than the window, because its width is what the columns share.
    m_recipesField->viewport()->installEventFilter(this);
    connect(m_recipesField->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { recipesField_HeaderPressed(column); });
    // The arrow needs room in the heading it moves to, so each move checks that heading.
    // updateIndexField blocks this signal and makes the same check itself.
    connect(m_recipesField->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this] { keepSortedHeadingWhole(); });
    connect(m_recipesField, &RecipeListBox::rowDoubleClicked, this, [this] { recipesField_DoubleClick(); });
    connect(m_recipesField, &RecipeListBox::rowSelectionChanged, this, [this] { recipesField_Change(); });
    connect(m_recipesField, &RecipeListBox::currentRowGivenOnFocus, this,
            [this] { m_searchPlace.listMovedByItself(m_recipesField); });
    m_recipesField->onConstructContextualMenu = [this](QMenu &m) { recipesField_ConstructContextualMenu(m); };
    m_recipesField->onContextualMenuAction = [this](const QString &t) { recipesField_ContextualMenuAction(t); };

    m_editRecipeButton = RecipeListControls::bevelButton(c, QStringLiteral("editRecipeButton"),
                                                         QStringLiteral("Edit Recipe"), PictureResources::EditRecipeIcon(),
                                                         QStringLiteral("Click to edit the selected recipe(s)."));
    // Nothing is selected yet; updateButtons enables both buttons as soon as a row is.
    m_editRecipeButton->setEnabled(false);
    m_layout->add(m_editRecipeButton, QRect(523, 14, 100, 28), E::LockTop | E::LockRight);
    connect(m_editRecipeButton, &QPushButton::clicked, this, [this] { editRecipeButton_Action(); });

    m_viewRecipeButton = RecipeListControls::bevelButton(
        c, QStringLiteral("viewRecipeButton"), QStringLiteral("View Recipe"), PictureResources::ViewRecipeIcon(),
        QStringLiteral("Click to view or scale the number of servings for the selected recipe(s)."));
    m_viewRecipeButton->setEnabled(false);
    m_layout->add(m_viewRecipeButton, QRect(630, 14, 100, 28), E::LockTop | E::LockRight);
    connect(m_viewRecipeButton, &QPushButton::clicked, this, [this] { viewRecipeButton_Action(); });

    const RecipeListControls::FilterRow row = RecipeListControls::addFilterRow(c, *m_layout);
    m_filterMenu = row.filterMenu;
    m_coursesButton = row.coursesButton;
    m_label1 = row.label;
    m_searchCanvas = row.searchCanvas;
    m_cancelSearchCanvas = row.cancelSearchCanvas;
    m_searchField = row.searchField;
    connect(m_filterMenu, &QComboBox::currentIndexChanged, this, [this] { filterMenu_Change(); });
    connect(m_coursesButton, &QPushButton::clicked, this, [this] { coursesButton_Action(); });
    m_cancelSearchCanvas->onMouseDown = [this](const QPoint &) { return cancelSearchCanvas_MouseDown(); };
    // textChanged also comes when the program sets the text, so clearing the field from the cancel
    // button refills the list through this connection as well.
    connect(m_searchField, &QLineEdit::textChanged, this, [this] { theSearchField_TextChange(); });

    m_indexStatus = new QLabel(c);
    m_indexStatus->setObjectName(QStringLiteral("indexStatus"));
    m_indexStatus->setTextFormat(Qt::PlainText);
    DesignFont::apply(m_indexStatus, kTextSize);
    m_layout->add(m_indexStatus, QRect(20, 17, 198, 20), E::LockLeft | E::LockTop | E::LockRight);

    m_showPhotosCheckBox = new QCheckBox(QStringLiteral("Show Recipe Photos"), c);
    m_showPhotosCheckBox->setObjectName(QStringLiteral("showPhotosCheckBox"));
    DesignFont::apply(m_showPhotosCheckBox, kTextSize);
    // The box ends at 353 + 158 = 511, which is 12 short of Edit Recipe at 523. Both keep to the
    // right edge, so that gap stays as the window widens, and the status text, locked on both
    // sides, takes up the added width.
    m_layout->add(m_showPhotosCheckBox, QRect(353, 17, 158, 20), E::LockTop | E::LockRight);
    connect(m_showPhotosCheckBox, &QCheckBox::toggled, this, [this] { showPhotosCheckBox_Action(); });

    // Only the controls that take the focus are in the Tab chain.
    setTabOrder(m_recipesField, m_filterMenu);
    setTabOrder(m_filterMenu, m_coursesButton);
    setTabOrder(m_coursesButton, m_searchField);
    setTabOrder(m_searchField, m_showPhotosCheckBox);
}

void recipeIndexWindow::AddMenuHandlers()
{
    bindMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    bindMenuHandler(QStringLiteral("EditCut"), [this] { return _EditCut_Action(); });
    bindMenuHandler(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
    bindMenuHandler(QStringLiteral("EditClear"), [this] { return _EditClear_Action(); });
    bindMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

// The header's size hint makes room for an arrow in whatever section it is asked about while the
// indicator is shown. So all are measured with the indicator off, and the sorted one again with it
// on: plain hints of 40 and 60 with the second column sorted, whose hint is 75 with the arrow,
// give 40 and 75. The indicator is left on, as the list needs it.
QList<int> recipeIndexWindow::headingWidths() const
{
    // What each heading needs to be read whole; only the sorted column carries the sort
    // arrow, so only its heading needs the arrow's room too.
    QHeaderView *header = m_recipesField->horizontalHeader();
    QList<int> least;
    header->setSortIndicatorShown(false);
    for (int column = 0; column < RecipeIndexColumns::Count; ++column)
        least.append(header->sectionSizeHint(column));
    header->setSortIndicatorShown(true);
    const int sorted = header->sortIndicatorSection();
    // A header with no sorted section, or one beyond the columns, leaves the plain widths as they
    // are.
    if (sorted >= 0 && sorted < RecipeIndexColumns::Count)
        least[sorted] = header->sectionSizeHint(sorted);
    return least;
}

// The viewport width at which no column has to give way. Each column counts with the larger of its
// heading and its widest cell, so a heading of 50 over cells of 180 adds 180; the rating never
// adds less than its fixed width.
int recipeIndexWindow::wantedListWidth()
{
    const QList<int> least = headingWidths();
    const QList<int> &wanted = wantedWidths();
    int total = 0;
    for (int column = 0; column < RecipeIndexColumns::Count; ++column)
        total += std::max({least.at(column), wanted.at(column),
                           column == RecipeIndexColumns::Rating ? RecipeIndexColumns::ratingWidth : 0});
    return total;
}

// The new widths are compared with those last worked out here, not with what the sections measure
// now. With keepUsersWidths, an equal result therefore leaves columns the user has dragged alone,
// while a different one replaces the widths of all columns.
void recipeIndexWindow::fitColumns(bool keepUsersWidths)
{
    const QList<int> widths =
        RecipeIndexColumns::widths(m_recipesField->viewport()->width(), headingWidths(), wantedWidths());
    if (keepUsersWidths && widths == m_fittedWidths)
        return;
    m_fittedWidths = widths;
    for (int column = 0; column < RecipeIndexColumns::Count; ++column)
        m_recipesField->horizontalHeader()->resizeSection(column, widths.at(column));
}

// An empty m_wantedWidths means not measured yet. updateIndexField empties it after each fill, so
// resizing the window does not measure every row again. The result refers to the member itself and
// changes with the next refill.
const QList<int> &recipeIndexWindow::wantedWidths()
{
    if (!m_wantedWidths.isEmpty())
        return m_wantedWidths;
    // The room the list keeps around a cell's text, as its delegate draws it.
    QStyle *style = m_recipesField->style();
    // A focus margin of 3, for example, gives 2 * (3 + 1) + 2 = 10 units around the text.
    const int padding = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_recipesField) + 1) + 2;
    const QFontMetrics metrics(m_recipesField->font());
    // Widths are remembered by text and outlive a refill, so a search that changes with each
    // letter measures only texts not met before. They hold for the list's font, which is set once
    // in CreateControls before any measuring.
    auto widthOf = [&](const QString &text) {
        auto known = m_textWidths.constFind(text);
        if (known == m_textWidths.constEnd())
            known = m_textWidths.insert(text, metrics.horizontalAdvance(text));
        return *known;
    };

    QList<int> wanted(RecipeIndexColumns::Count, 0);
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        wanted[RecipeIndexColumns::Title] = std::max(wanted[RecipeIndexColumns::Title], widthOf(m_model->rowTitle(row)));
        // A row without a recipe still counts with its title; its other cells have nothing to
        // measure.
        const recipeClass *recipe = m_model->recipeAt(row);
        if (!recipe)
            continue;
        // This loop and the next rely on the text columns standing before Rating in the column
        // order.
        for (int column = RecipeIndexColumns::Courses; column < RecipeIndexColumns::Rating; ++column)
            wanted[column] = std::max(wanted[column], widthOf(RecipeIndexColumns::cellText(*recipe, column)));
    }
    for (int column = 0; column < RecipeIndexColumns::Rating; ++column)
        wanted[column] += padding;
    // The picture shares the Title cell with the text, so its room is added to the widest title.
    if (m_showPhotosCheckBox->isChecked())
        wanted[RecipeIndexColumns::Title] += RecipeRowDelegate::pictureRoom(RecipeListBox::kDetailRowHeight);
    // The delegate gives the rating's width whole, so the padding loop above stops before this
    // column.
    wanted[RecipeIndexColumns::Rating] = RecipeIndexDelegate::ratingWidth(metrics);
    m_wantedWidths = wanted;
    return m_wantedWidths;
}

void recipeIndexWindow::keepSortedHeadingWhole()
{
    // Widths the user gave the columns stay, unless the arrow no longer fits beside the
    // sorted column's heading.
    QHeaderView *header = m_recipesField->horizontalHeader();
    // The arrow is shown, so the hint includes its room. A sorted section of 70 with a hint of 82
    // is too narrow and has all columns fitted again; one of 90 stays as it is.
    const int sorted = header->sortIndicatorSection();
    if (sorted >= 0 && sorted < RecipeIndexColumns::Count
        && header->sectionSize(sorted) < header->sectionSizeHint(sorted))
        fitColumns();
}

// --- What the program asks of the index ---------------------------------------------------------

QString recipeIndexWindow::filterText() const
{
    return RecipeListControls::filterText(m_filterMenu);
}

QString recipeIndexWindow::searchText() const
{
    return m_searchField->text();
}

void recipeIndexWindow::updateIndexField()
{
    // The checkbox is read for the delegate, for the fill and again when the Title column is
    // measured, so a change of it needs this whole refill to keep the three in step.
    m_recipesField->rowDelegate()->reservePictureRoom = m_showPhotosCheckBox->isChecked();
    AppServices::fillRecipeList(m_recipesField, filterText(), searchText(), m_showPhotosCheckBox->isChecked());
    // The measured widths belong to the rows just replaced and have to go before anything below
    // fits the columns.
    m_wantedWidths.clear();

    // The fill lists the rows by title, ascending; the column clicked last orders them,
    // in the direction it was sorted in last.
    const int column = int(std::clamp<qint64>(theSortedColumn, 0, RecipeIndexColumns::Count - 1));
    const Qt::SortOrder order = m_model->direction(column);
    {
        // Setting the arrow would otherwise make the view sort and the heading check run from the
        // signal. Both are called directly below instead, once each.
        const QSignalBlocker blocker(m_recipesField->horizontalHeader());
        m_recipesField->horizontalHeader()->setSortIndicator(column, order);
    }
    keepSortedHeadingWhole();
    m_model->sort(column, order);
    // A refill that works out the same widths as the last one keeps the columns as the user
    // dragged them.
    fitColumns(true);

    const int rows = m_recipesField->rowCount();
    m_indexStatus->setText(QString::number(rows) + QStringLiteral(" recipes"));

    // Only the measuring happens here. The flag stays set while there are rows, so each refill
    // before the first activation measures anew, and Event_Activate does the fitting and clears
    // it.
    if (resizeWindowNeeded) {
        if (rows == 0) {
            // Nothing to fit the window to: it keeps its height, and moves and resizes
            // count from now on.
            resizeWindowNeeded = false;
        } else {
            // The first row is not counted: 10 rows of 18 give listTop + 162. Event_Activate adds
            // listTop, 50 and the menu bar's height to this. The count is widened to 64 bits
            // before the multiplication, so a long list cannot overflow it.
            listboxSizeRequired = listTop + qint64(rows - 1) * m_recipesField->measuredRowHeight();
        }
    }
}

void recipeIndexWindow::refillAfterBookChange(const QString &oldTitle, const QString &newTitle)
{
    // A recipe saved from an editor opened here, renamed or deleted keeps the cook's
    // place in the table: Edit Recipe and View Recipe stay on what was chosen.
    m_searchPlace.beforeBookRefill(m_recipesField, [this](const QString &title) {
        return m_recipesField->recipeModel()->neighbourInBook(title, filterText());
    });
    // The refill has to stand between the two calls: the first reads the selection from the old
    // rows, the second restores it among the new ones.
    updateIndexField();
    // Tells a recipe that has left the book from one the filter or search merely hides. With no
    // book open, every title counts as gone.
    m_searchPlace.afterBookRefill(m_recipesField, oldTitle, newTitle, [](const QString &title) {
        return !globals::theRecipes || globals::theRecipes->findRecipe(title) < 0;
    });
    // Brings selectedRecipe and the buttons in line with the selection just restored, whatever
    // signals the refill gave on the way.
    recipesField_Change();
}

// Titles are handed out rather than row numbers, because a refill or a sort gives the rows other
// numbers.
QStringList recipeIndexWindow::selectedRecipeTitles()
{
    QStringList titles;
    for (int row : m_recipesField->selectedRowNumbers())
        titles.append(m_recipesField->rowTitle(row));
    return titles;
}

QStringList recipeIndexWindow::listedTitles() const
{
    QStringList titles;
    titles.reserve(m_recipesField->rowCount());
    for (int row = 0; row < m_recipesField->rowCount(); ++row)
        titles.append(m_recipesField->rowTitle(row));
    return titles;
}

// Prints what the table shows: only the recipes that pass the filter and the search, in the order
// they are sorted in.
void recipeIndexWindow::printPages(DrawingSurface &g, qint64 pointSize)
{
    RecipeIndexPrintout::PrintRecipeIndex(g, pointSize, listedTitles());
}

void recipeIndexWindow::updateButtons()
{
    const bool selection = m_recipesField->selectedRowCount() > 0;
    m_editRecipeButton->setEnabled(selection);
    m_viewRecipeButton->setEnabled(selection);
}

// --- The table ---------------------------------------------------------------------------------------

bool recipeIndexWindow::recipesField_HeaderPressed(int column)
{
    // The list sorts itself, reversing the column's direction on a further click.
    theSortedColumn = column;
    // Only the column is remembered here. The direction is kept by the model, where
    // updateIndexField asks for it after a fill.
    return false;
}

void recipeIndexWindow::recipesField_DoubleClick()
{
    // One editor per selected row, from the top; an editor already open on a recipe
    // comes to the front instead of a second one.
    AppServices *app = AppServices::instance();
    // The titles are collected before the first editor opens, so a selection that changes while
    // the editors open does not alter which recipes are opened.
    for (const QString &title : selectedRecipeTitles())
        if (app)
            app->openEditor(title);
    globals::theRecipeToEdit.clear();
}

void recipeIndexWindow::recipesField_Change()
{
    const QList<int> rows = m_recipesField->selectedRowNumbers();
    // Holds a title only while exactly one row is selected; with none or several it is empty.
    selectedRecipe = rows.size() == 1 ? m_recipesField->rowTitle(rows.first()) : QString();
    updateButtons();
}

bool recipeIndexWindow::recipesField_ConstructContextualMenu(QMenu &base)
{
    RecipeListCommands::constructContextualMenu(base, m_recipesField->selectedRowCount() > 0);
    return true;
}

bool recipeIndexWindow::recipesField_ContextualMenuAction(const QString &itemText)
{
    RecipeListCommands::contextualMenuAction(itemText);
    return true;
}

void recipeIndexWindow::editRecipeButton_Action()
{
    if (AppServices *app = AppServices::instance())
        app->doEditRecipe();
}

void recipeIndexWindow::viewRecipeButton_Action()
{
    if (AppServices *app = AppServices::instance())
        app->doViewRecipe();
}

// --- Filter, search, photos and courses ----------------------------------------------------------------

void recipeIndexWindow::filterMenu_Change()
{
    // The separator row stands for no course: back to "All".
    if (m_filterMenu->currentIndex() == 1) {
        // Unblocked, the step back to row 0 would call this method again and fill the list twice.
        const QSignalBlocker blocker(m_filterMenu);
        m_filterMenu->setCurrentIndex(0);
    }
    // Comes after the step back, because the filter text is read from the menu's current row.
    updateIndexField();
}

void recipeIndexWindow::coursesButton_Action()
{
    // A course renamed in the editor stays the filter under its new name; the recipes'
    // courses are brought in line before the refill, so the Courses column shows the
    // new names at once.
    CourseEditing::editCoursesOfFilter(this, m_filterMenu, filterText());
    // Called directly, because the menu gives no signal when its current row stays the same,
    // although the courses shown in the list may have changed.
    filterMenu_Change();
}

bool recipeIndexWindow::cancelSearchCanvas_MouseDown()
{
    // The text change refills the list and hides this button before the focus moves. If the field
    // is already empty there is no signal, and only the focus moves.
    m_searchField->setText(QString());
    m_recipesField->setFocus();
    return false;
}

void recipeIndexWindow::theSearchField_TextChange()
{
    m_cancelSearchCanvas->setVisible(!m_searchField->text().isEmpty());
    // The rows the cook chose and the current row come back once the words list them.
    m_searchPlace.beforeRefill(m_recipesField);
    // As after a change of the book, the refill stands between saving the place and restoring it.
    updateIndexField();
    m_searchPlace.afterRefill(m_recipesField);
}

void recipeIndexWindow::showPhotosCheckBox_Action()
{
    updateIndexField();
}

// --- Window events --------------------------------------------------------------------------------------

void recipeIndexWindow::Event_Open()
{
    // Event_Close takes this back, so the flag follows the window from its opening to its closing.
    if (AppServices *app = AppServices::instance())
        app->recipeIndexOpen = true;
    WindowRegistry::setLogicalTitle(this, titleFor(globals::FileDisplayName));
    {
        // Filling the menu and clearing the search would each refill the list through their
        // signals. With both blocked to the end of this block, the list is filled once, below it.
        const QSignalBlocker filterBlocker(m_filterMenu);
        if (globals::theCourses)
            CourseMenus::setFilterMenu(*globals::theCourses, m_filterMenu);
        // Without courses the menu would have no rows and no current one; "All" gives the filter a
        // row to stand on.
        if (m_filterMenu->count() == 0)
            m_filterMenu->addItem(QStringLiteral("All"));
        m_filterMenu->setCurrentIndex(0);
        const QSignalBlocker searchBlocker(m_searchField);
        m_searchField->clear();
        // Hidden by hand, because the blocked signal would have done it.
        m_cancelSearchCanvas->hide();
    }
    updateIndexField();
    updateButtons();
    m_typeAhead.restart();

    // Without preferences the backdrop is shown as if the window colour were switched on.
    WindowBackdrop::show(centralWidget(), !globals::thePreferences || globals::thePreferences->useWindowColor);
    // The bounds recorder's callback ignores this change, as resizeWindowNeeded is still set
    // unless the list came up empty.
    AppServices::setWindowSize(AppBook::indexTop, AppBook::indexLeft, AppBook::indexHeight, AppBook::indexWidth, this);
}

// Runs on every activation but fits the window only once. It is reached from changeEvent or from
// the timer in showEvent, and whichever comes second finds the flag cleared and returns.
void recipeIndexWindow::Event_Activate()
{
    if (!resizeWindowNeeded)
        return;
    // The bar is asked for its real height now that the window is laid out, where Layout had only
    // its hint. The width below is what surrounds the viewport plus what the columns want: a
    // window of 750 with a viewport of 690 and columns wanting 800 grows to 860.
    const int bar = menuWidget() ? menuWidget()->height() : 0;
    // A window not given a width of its own grows to show its columns whole, as far as
    // its screen allows.
    if (AppBook::indexWidth == 0)
        ScreenUtils::fitWidth(this, width() - m_recipesField->viewport()->width() + wantedListWidth());
    // The list's top counts twice, once inside the measured size: the window gets a
    // little room under the list's last row.
    ScreenUtils::fitHeightToRows(this, listTop + listboxSizeRequired + 50 + bar);
    // Cleared only after the fitting, so that resizes arriving during it are not stored as the
    // user's own.
    resizeWindowNeeded = false;
    // The fitting is part of the opening, not the user's change.
    m_bounds->settleAgain();
}

void recipeIndexWindow::finishOpening()
{
    m_bounds->finishOpening();
}

void recipeIndexWindow::Event_Close()
{
    if (AppServices *app = AppServices::instance())
        app->recipeIndexOpen = false;
}

bool recipeIndexWindow::Event_KeyDown(const QString &key)
{
    RecipeListCommands::keyDown(m_recipesField, m_typeAhead, key);
    return false;
}

void recipeIndexWindow::Event_EnableMenuItems()
{
    theMenuBar::instance().applyEnabledStates(MainMenuStates::resolve(
        IndexMenuStates::table(),
        MainMenuStates::current(m_recipesField->selectedRowCount(), m_recipesField->rowCount())));
}

// --- Menu handlers ------------------------------------------------------------------------------------------

bool recipeIndexWindow::_EditCopy_Action()
{
    // False copies the selected recipes; the cut below passes true.
    if (AppServices *app = AppServices::instance())
        app->doCopyOrCutRecipes(false);
    return true;
}

bool recipeIndexWindow::_EditCut_Action()
{
    if (AppServices *app = AppServices::instance())
        app->doCopyOrCutRecipes(true);
    return true;
}

bool recipeIndexWindow::_EditPaste_Action()
{
    // The one paste: as many as the book has room for, and the user told of the rest.
    if (AppServices *app = AppServices::instance())
        app->doPasteRecipes();
    return true;
}

bool recipeIndexWindow::_EditClear_Action()
{
    // With no row selected the command does nothing, and the application is not asked to delete.
    if (m_recipesField->selectedRowCount() > 0)
        if (AppServices *app = AppServices::instance())
            app->doDeleteRecipe();
    return true;
}

bool recipeIndexWindow::_EditSelectAll_Action()
{
    EditCommands::selectAllRows(m_recipesField);
    return true;
}

// --- Qt events ---------------------------------------------------------------------------------------------------

void recipeIndexWindow::keyPressEvent(QKeyEvent *event)
{
    // An empty text means the key is not one for the list; the widget with the focus has a say in
    // that. The event goes on to the base class either way.
    const QString key = RecipeListCommands::keyText(event, focusWidget());
    if (!key.isEmpty())
        Event_KeyDown(key);
    QMainWindow::keyPressEvent(event);
}

// Closing is never refused. The window object still exists for a moment after this returns, as Qt
// deletes it later; were it still registered, sharedInstance could hand out a window about to be
// deleted.
void recipeIndexWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    Event_Close();
    // Gone for the shared instance at once; the next Recipe Index command makes a new
    // window with fresh settings.
    WindowRegistry::instance().unregisterWindow(this);
    QMainWindow::closeEvent(event);
}

// Show events come again, for example when a minimized window is restored, so only the first one
// starts the timer. The timer waits for the event loop, which lets the window be laid out first,
// and it is dropped if the window is deleted before then.
void recipeIndexWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Where no window manager activates the window, its first showing fits it.
    if (resizeWindowNeeded)
        QTimer::singleShot(0, this, &recipeIndexWindow::Event_Activate);
}

void recipeIndexWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this change both when the window becomes active and when it stops being so; only
    // the first may fit it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void recipeIndexWindow::enterEvent(QEnterEvent *event)
{
    QMainWindow::enterEvent(event);
    setCursor(Qt::ArrowCursor);
}

bool recipeIndexWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport already has its new width when the event arrives, so the columns can be fitted
    // at once. The event is not swallowed, and the list still handles its own resize. A scroll bar
    // that comes or goes changes this width too.
    if (watched == m_recipesField->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QMainWindow::eventFilter(watched, event);
}
