#include "recipeSelectWind.h"

#include "platform/LockedLayout.h"
#include "platform/PromptService.h"
#include "platform/WindowRegistry.h"
#include "windows/main/RecipeListBox.h"
#include "book/recipeList.h"
#include "windows/main/CourseMenus.h"
#include "model/AppCore.h"
#include "model/courseClass.h"
#include "model/globals.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
const QString kClassName = QStringLiteral("recipeSelectWind");
using E = LockedLayout::Edge;
}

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
    const QSize size(614, 428);
    resize(size);
    setMinimumSize(614, 300);
    setMaximumSize(32000, 32000);
    auto *layout = new LockedLayout(this, size);

    m_list = new RecipeListBox(this);
    m_list->setObjectName(QStringLiteral("recipeSelectField"));
    m_list->setToolTip(QStringLiteral("Shows the list of recipes that match the type shown above."));
    layout->add(m_list, QRect(20, 14, 573, 328), E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);

    auto *show = new QLabel(QStringLiteral("Show"), this);
    show->setObjectName(QStringLiteral("Label1"));
    show->setTextFormat(Qt::PlainText);
    layout->add(show, QRect(20, 354, 41, 20), E::LockLeft | E::LockBottom);

    m_filterMenu = new QComboBox(this);
    m_filterMenu->setObjectName(QStringLiteral("filterMenu"));
    m_filterMenu->setToolTip(
        QStringLiteral("Choose a meal course to limit the recipes shown to only those that match."));
    layout->add(m_filterMenu, QRect(73, 354, 180, 20), E::LockLeft | E::LockBottom);

    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("theSelectSearchField"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setPlaceholderText(QStringLiteral("Search"));
    layout->add(m_searchField, QRect(279, 352, 314, 22), E::LockRight | E::LockBottom);

    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("selectCancelButton"));
    m_cancelButton->setAutoDefault(false);
    layout->add(m_cancelButton, QRect(20, 390, 69, 20), E::LockLeft | E::LockBottom);

    m_qtyLabel = new QLabel(QStringLiteral("Quantity"), this);
    m_qtyLabel->setObjectName(QStringLiteral("selectQtyLabel"));
    m_qtyLabel->setTextFormat(Qt::PlainText);
    m_qtyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->add(m_qtyLabel, QRect(334, 389, 68, 20), E::LockRight | E::LockBottom);

    m_qtyField = new QLineEdit(QStringLiteral("1"), this);
    m_qtyField->setObjectName(QStringLiteral("selectQtyField"));
    m_qtyField->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_qtyField));
    layout->add(m_qtyField, QRect(414, 388, 51, 22), E::LockRight | E::LockBottom);

    m_addButton = new QPushButton(QStringLiteral("Add Recipe(s)"), this);
    m_addButton->setObjectName(QStringLiteral("selectAddButton"));
    m_addButton->setAutoDefault(false);
    m_addButton->setDefault(true);
    m_addButton->setEnabled(false);
    layout->add(m_addButton, QRect(483, 389, 110, 20), E::LockRight | E::LockBottom);

    setTabOrder(m_list, m_qtyField);
    setTabOrder(m_qtyField, m_addButton);
    setTabOrder(m_addButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_filterMenu);
    setTabOrder(m_filterMenu, m_searchField);

    connect(m_list, &RecipeListBox::rowSelectionChanged, this, &recipeSelectWind::recipeSelectField_Change);
    connect(m_list, &RecipeListBox::rowDoubleClicked, this, [this] { recipeSelectField_DoubleClick(); });
    connect(m_addButton, &QPushButton::clicked, this, &recipeSelectWind::selectAddButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &recipeSelectWind::selectCancelButton_Action);
    connect(m_filterMenu, &QComboBox::currentIndexChanged, this, [this] { filterMenu_Change(); });
    connect(m_searchField, &QLineEdit::textChanged, this, [this] { theSelectSearchField_TextChange(); });

    Event_Open();
}

void recipeSelectWind::Event_Open()
{
    using namespace globals;
    const bool askQuantity = addListRecipeQty > 0;
    m_qtyLabel->setVisible(askQuantity);
    m_qtyField->setVisible(askQuantity);
    {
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
    }
    refill();
    addListRecipes.fill(QString());
}

void recipeSelectWind::showModal()
{
    m_list->setFocus(Qt::OtherFocusReason);
    PromptService::instance()->runDialogOnce(this);
}

void recipeSelectWind::refill()
{
    m_list->fill(globals::theRecipes, m_filterMenu->currentText(), m_searchField->text(), false);
    recipeSelectField_Change();
}

void recipeSelectWind::recipeSelectField_Change()
{
    m_addButton->setEnabled(m_list->selectedRowCount() > 0);
}

void recipeSelectWind::recipeSelectField_DoubleClick()
{
    const QList<int> selected = m_list->selectedRowNumbers();
    if (selected.isEmpty())
        return; // nothing under the pointer: nothing chosen
    globals::addListRecipes[0] = m_list->rowTitle(selected.first());
    accept();
}

void recipeSelectWind::selectAddButton_Action()
{
    using namespace globals;
    size_t slot = 0;
    for (int row : m_list->selectedRowNumbers()) {
        if (slot >= addListRecipes.size())
            break;
        addListRecipes[slot++] = m_list->rowTitle(row);
    }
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
    refill();
}
