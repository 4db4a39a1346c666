/*
 * Runs a modal chooser in which the user narrows the recipe list by course and search words, picks
 * rows and hands their titles back through the globals addListRecipes and addListRecipeQty. The
 * caller sets addListRecipeQty before the dialog is built, because Event_Open, called at the end
 * of the constructor, reads it to decide whether a quantity is asked for. Opening, a new course
 * and changed search words all go through refill, which rebuilds the rows and brings the
 * type-ahead and the Add button into step. Accepting fills the title slots; cancelling leaves them
 * as Event_Open emptied them.
 */
#include "recipeSelectWind.h"

#include "MenuWindowStates.h"

#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "model/AppCore.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "platform/DesignFont.h"
#include "platform/LockedLayout.h"
#include "platform/NumberFieldValidator.h"
#include "platform/PictureResources.h"
#include "platform/PromptService.h"
#include "platform/FieldPasteRule.h"
#include "platform/RefusedKeyAlert.h"
#include "platform/ScreenUtils.h"
#include "platform/TickClock.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowRegistry.h"
#include "commands/RecipeSelection.h"
#include "windows/main/CourseMenus.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/RecipeListBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// The constructor gives this name to CommandWindow and instance() looks it up in WindowRegistry,
// so both must use the same string.
const QString kClassName = QStringLiteral("recipeSelectWind");
using E = LockedLayout::Edge;

// The controls stand at fixed places sized for text of 12 design units.
template <typename W>
W *sized12(W *control)
{
    DesignFont::apply(control, 12);
    return control;
}

// With no preferences loaded the source counts as wanted.
bool showsSource()
{
    return !globals::thePreferences || globals::thePreferences->showSource;
}
} // namespace

// An open chooser is handed back as it stands: its filter, search words and title slots are not
// reset, and the parent passed in is ignored. Only a newly built one runs Event_Open.
recipeSelectWind *recipeSelectWind::instance(QWidget *parent)
{
    if (auto *open = qobject_cast<recipeSelectWind *>(WindowRegistry::instance().instanceOfClass(kClassName)))
        return open;
    return new recipeSelectWind(parent);
}

recipeSelectWind::recipeSelectWind(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowMaximizeButtonHint)
    , CommandWindow(this, WindowKind::Modal, kClassName)
{
    setWindowTitle(QStringLiteral("Select a Recipe"));
    setModal(true);
    // The rectangles below are measured in a window of this size, and LockedLayout is given the
    // same size to work out the margins from.
    const QSize size(614, 428);
    resize(size);
    setMinimumSize(614, 300);
    setMaximumSize(32000, 32000);
    WindowBackdrop::show(this, true);
    auto *layout = new LockedLayout(this, size);

    m_list = sized12(new RecipeListBox(this));
    m_list->setObjectName(QStringLiteral("recipeSelectField"));
    m_list->setAccessibleName(QStringLiteral("Recipes"));
    m_list->setToolTip(QStringLiteral("Shows the list of recipes that match the type shown above."));
    // Letters and digits come to the chooser's type-ahead; Return to its default button.
    m_list->setKeysGoToWindow(true);
    // Locked on all four edges, the list takes up the window's growth. Its bottom edge is at 14 +
    // 328 = 342, which leaves 428 - 342 = 86 below it for the two rows of controls. Those are
    // locked to the bottom and not to the top, so they move down with the window's lower edge.
    layout->add(m_list, QRect(20, 14, 573, 328), E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);

    auto *show = sized12(new QLabel(QStringLiteral("Show"), this));
    show->setObjectName(QStringLiteral("Label1"));
    show->setTextFormat(Qt::PlainText);
    layout->add(show, QRect(20, 354, 41, 20), E::LockLeft | E::LockBottom);

    m_filterMenu = sized12(new QComboBox(this));
    m_filterMenu->setObjectName(QStringLiteral("filterMenu"));
    m_filterMenu->setToolTip(
        QStringLiteral("Choose a meal course to limit the recipes shown to only those that match."));
    layout->add(m_filterMenu, QRect(73, 354, 180, 20), E::LockLeft | E::LockBottom);
    show->setBuddy(m_filterMenu);

    // The search box: the field's frame is a picture with the field and the clear
    // button lying on it, so the three move together.
    m_searchCanvas = new MainCanvas(this);
    m_searchCanvas->setObjectName(QStringLiteral("searchCanvas1"));
    m_searchCanvas->setBackdrop(PictureResources::SearchField());
    layout->add(m_searchCanvas, QRect(279, 352, 314, 22), E::LockRight | E::LockBottom);

    m_searchField = new QLineEdit(m_searchCanvas);
    m_searchField->setObjectName(QStringLiteral("theSelectSearchField"));
    // The box shows no caption: what it is for is its name.
    m_searchField->setAccessibleName(QStringLiteral("Search Recipes"));
    m_searchField->setFrame(false);
    m_searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    {
        QPalette p = m_searchField->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        m_searchField->setPalette(p);
    }
    // The field grows with its picture, which grows with the font.
    m_searchCanvas->setStretchesBackdrop(true);
    // This inner layout counts from the canvas's own corner. The subtractions below turn window
    // positions into canvas ones: the field at 299, 355 in a window whose canvas starts at 279,
    // 352 lands at 20, 3.
    auto *searchLayout = new LockedLayout(m_searchCanvas, QSize(314, 22));
    searchLayout->setGrowsWithText(false);
    // The field stands in the picture's clear inside, which grows with the picture:
    // kept by its design margins alone, a grown field would cover the magnifier and the
    // frame's lower line.
    searchLayout->add(m_searchField, QRect(299 - 279, 355 - 352, 270, 18),
                      E::InProportion);
    // Search words pasted or dropped come in as typed ones, as in the main window.
    FieldPasteRule::attach(m_searchField, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));

    m_cancelSearchCanvas = new MainCanvas(m_searchCanvas);
    m_cancelSearchCanvas->setObjectName(QStringLiteral("cancelSelectSearchCanvas"));
    m_cancelSearchCanvas->setBackdrop(PictureResources::CancelSearch());
    searchLayout->add(m_cancelSearchCanvas, QRect(574 - 279, 356 - 352, 14, 14), E::LockRight | E::LockTop);
    m_cancelSearchCanvas->setCursor(Qt::ArrowCursor);
    m_cancelSearchCanvas->hide();
    m_cancelSearchCanvas->onMouseDown = [this](const QPoint &) { return cancelSelectSearchCanvas_MouseDown(); };

    m_cancelButton = sized12(new QPushButton(QStringLiteral("Cancel"), this));
    m_cancelButton->setObjectName(QStringLiteral("selectCancelButton"));
    layout->add(m_cancelButton, QRect(20, 390, 69, 20), E::LockLeft | E::LockBottom);

    m_qtyLabel = new QLabel(QStringLiteral("Quantity"), this);
    m_qtyLabel->setObjectName(QStringLiteral("selectQtyLabel"));
    m_qtyLabel->setTextFormat(Qt::PlainText);
    m_qtyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->add(m_qtyLabel, QRect(334, 389, 68, 20), E::LockRight | E::LockBottom);

    m_qtyField = new QLineEdit(QStringLiteral("1"), this);
    m_qtyField->setObjectName(QStringLiteral("selectQtyField"));
    // The field is the validator's parent and so deletes it.
    m_qtyField->setValidator(new NumberFieldValidator(5, 0, false, m_qtyField));
    // Whole copies only: a "," or "." typed is told, not dropped ("1,5" would read 15).
    RefusedKeyAlert::attach(m_qtyField, QStringLiteral("Type a whole number of up to five digits."));
    // A paste is taken by the same rule as a key, and a refused one told the same way.
    FieldPasteRule::attach(m_qtyField, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
    layout->add(m_qtyField, QRect(414, 388, 51, 22), E::LockRight | E::LockBottom);
    m_qtyLabel->setBuddy(m_qtyField);

    m_addButton = sized12(new QPushButton(QStringLiteral("Add Recipe(s)"), this));
    m_addButton->setObjectName(QStringLiteral("selectAddButton"));
    m_addButton->setDefault(true);
    m_addButton->setEnabled(false);
    layout->add(m_addButton, QRect(483, 389, 110, 20), E::LockRight | E::LockBottom);

    // Tab starts in the list and reaches the quantity next; when the quantity is hidden, Qt passes
    // over it and goes on to the Add button.
    setTabOrder(m_list, m_qtyField);
    setTabOrder(m_qtyField, m_addButton);
    setTabOrder(m_addButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_filterMenu);
    setTabOrder(m_filterMenu, m_searchField);

    // These connections are live before Event_Open runs below, which is why it has to silence the
    // filter and the search field while it resets them.
    connect(m_list, &RecipeListBox::rowSelectionChanged, this, &recipeSelectWind::recipeSelectField_Change);
    connect(m_list, &RecipeListBox::rowDoubleClicked, this, [this] { recipeSelectField_DoubleClick(); });
    connect(m_addButton, &QPushButton::clicked, this, &recipeSelectWind::selectAddButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &recipeSelectWind::selectCancelButton_Action);
    connect(m_filterMenu, &QComboBox::currentIndexChanged, this, [this] { filterMenu_Change(); });
    connect(m_searchField, &QLineEdit::textChanged, this, [this] { theSelectSearchField_TextChange(); });

    ScreenUtils::centreOnScreenOfFrontWindow(this);
    Event_Open();
}

// Resets the controls and the result slots for a new choice. A quantity above 0 in
// addListRecipeQty shows the quantity field; with 0 or less the label and the field stay hidden.
void recipeSelectWind::Event_Open()
{
    using namespace globals;
    WindowBackdrop::show(this, !thePreferences || thePreferences->useWindowColor);
    const bool askQuantity = addListRecipeQty > 0;
    m_qtyLabel->setVisible(askQuantity);
    m_qtyField->setVisible(askQuantity);
    {
        // Without the blockers, filling the menu and clearing the search words would each set off
        // a refill while the controls are half reset. One refill follows once both are settled.
        const QSignalBlocker quietFilter(m_filterMenu);
        const QSignalBlocker quietSearch(m_searchField);
        if (theCourses) {
            CourseMenus::setFilterMenu(*theCourses, m_filterMenu);
        } else {
            m_filterMenu->clear();
            m_filterMenu->addItem(QStringLiteral("All"));
        }
        m_filterMenu->setCurrentIndex(0);
        m_searchField->clear();
        // The blocked textChanged signal cannot hide the clear button here, so it is done
        // directly.
        m_cancelSearchCanvas->hide();
    }
    refill();
    // Titles left from an earlier choice would otherwise still be there after Cancel and look like
    // a new one.
    addListRecipes.fill(QString());
}

// The list gets the focus first because keyPressEvent starts a type-ahead only while the list
// holds it.
void recipeSelectWind::showModal()
{
    m_list->setFocus(Qt::OtherFocusReason);
    PromptService::instance()->runDialogOnce(this);
}

void recipeSelectWind::refill()
{
    m_list->fill(globals::theRecipes, m_filterMenu->currentText(), m_searchField->text(), showsSource());
    // Rows have moved or gone, so letters typed against the former list must not carry on into
    // this one.
    m_typeAhead.restart();
    // Called directly, so that the Add button fits the new rows whether or not filling the list
    // reports a changed selection.
    recipeSelectField_Change();
}

void recipeSelectWind::recipeSelectField_Change()
{
    m_addButton->setEnabled(m_list->selectedRowCount() > 0);
}

// Takes a single title into slot 0 and closes the dialog as accepted, without going through the
// Add button's handler.
void recipeSelectWind::recipeSelectField_DoubleClick()
{
    const QList<int> selected = m_list->selectedRowNumbers();
    if (selected.isEmpty())
        return; // nothing under the pointer: nothing chosen
    globals::addListRecipes[0] = m_list->rowTitle(selected.first());
    accept();
}

// Packs the selected titles into the slots from 0 up, in the order the list reports them: rows 2,
// 5 and 9 fill slots 0, 1 and 2. Slots beyond the last title keep the empty string from
// Event_Open.
void recipeSelectWind::selectAddButton_Action()
{
    using namespace globals;
    size_t slot = 0;
    for (int row : m_list->selectedRowNumbers()) {
        // The slots are fixed in number here; titles past the last one are not taken.
        if (slot >= addListRecipes.size())
            break;
        addListRecipes[slot++] = m_list->rowTitle(row);
    }
    // The quantity is written back only if it was asked for, so a caller that passed 0 finds 0
    // again. isVisibleTo asks whether the field itself was hidden, not whether the dialog is on
    // the screen at this moment.
    if (m_qtyField->isVisibleTo(this))
        addListRecipeQty = AppCore::toInteger(AppCore::leadingNumber(m_qtyField->text()));
    accept();
}

void recipeSelectWind::selectCancelButton_Action()
{
    reject();
}

void recipeSelectWind::filterMenu_Change()
{
    refill();
}

void recipeSelectWind::theSelectSearchField_TextChange()
{
    m_cancelSearchCanvas->setVisible(!m_searchField->text().isEmpty());
    refill();
}

bool recipeSelectWind::cancelSelectSearchCanvas_MouseDown()
{
    // Clearing a filled field emits textChanged, and theSelectSearchField_TextChange then hides
    // this button and refills the list. The focus goes back to the list so that typing looks for a
    // row again.
    m_searchField->clear();
    m_list->setFocus(Qt::MouseFocusReason);
    return false;
}

// Feeds one key to the type-ahead and selects the row it finds. The result is false either way;
// keyPressEvent ignores it and accepts the event itself.
bool recipeSelectWind::Event_KeyDown(const QString &key)
{
    if (!TypeAheadSearch::takesPart(key))
        return false;
    TickClock *clock = TickClock::instance();
    const int row = m_typeAhead.keyDown(key, clock->ticks(), m_list->rowCount(),
                                        [this](int r) { return m_list->rowText(r); });
    // The old selection is dropped before the result is looked at, so a key that finds no row does
    // not leave the former choice standing.
    RecipeSelection::clearListBoxSelection(m_list);
    if (row >= 0) {
        m_list->selectOnlyRow(row);
        // Scrolls to one row before the match, so that for row 7 the position is 6 and the row
        // above it stays in view.
        m_list->setScrollPosition(row - 1);
    }
    // The clock is read again, since selecting and scrolling take time after the first reading.
    m_typeAhead.keyHandled(clock->ticks());
    return false;
}

void recipeSelectWind::Event_EnableMenuItems()
{
    MenuWindowStates::enable(MenuWindowStates::Window::Chooser);
}

void recipeSelectWind::keyPressEvent(QKeyEvent *event)
{
    // Only keys typed in the list look for a recipe: in the search field they are the
    // search, in the quantity field a number.
    if (focusWidget() == m_list && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && TypeAheadSearch::takesPart(event->text())) {
        Event_KeyDown(event->text());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
