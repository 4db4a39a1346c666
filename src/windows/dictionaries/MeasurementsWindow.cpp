/*
 * Shows the units of measure with singular and plural as two editable columns, and the alternates
 * of the selected unit beside them. After sharedInstance has opened the window, clicks, edits and
 * selection changes arrive as list signals. Both forms belong to one dictionary entry, so editing
 * either cell sends the pair to the rename. Removal likewise names the pair, but identifies the
 * unit by its dictionary row.
 */
#include "MeasurementsWindow.h"

#include "ConfirmDeleteSheet.h"
#include "DictionaryListBox.h"
#include "DictionaryRename.h"

#include "platform/LockedLayout.h"
#include "platform/WindowRegistry.h"
#include "model/globals.h"
#include "model/measurementClass.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {
// Fixed amounts that pick a unit's two forms.
const QString kSingular = QStringLiteral("1");
const QString kPlural = QStringLiteral("2");
}

MeasurementsWindow *MeasurementsWindow::sharedInstance()
{
    auto *open = WindowRegistry::instance().instanceOf<MeasurementsWindow>();
    if (open && open->isVisible())
        return open;
    auto *window = new MeasurementsWindow;
    // Filling needs the finished object, because doOpen is virtual, and the window is centred
    // before it first appears. A window that is already visible is returned above without being
    // filled or moved again.
    window->Event_Open();
    window->placeCentred();
    window->show();
    return window;
}

MeasurementsWindow::MeasurementsWindow()
    : DictionaryWindow(DictionaryKind::Measurements, QStringLiteral("Units of Measure"),
                       QSize(560, 500), QSize(560, 300), 78)
{
    using L = LockedLayout;
    m_label3 = makeLabel(editHint, QRect(20, 14, 298, 20),
                         L::LockLeft | L::LockTop);
    m_label1 = makeLabel(QStringLiteral("Singular form"), QRect(20, 46, 138, 20), L::LockLeft | L::LockTop);
    // This box overlaps the singular heading from x = 90 to 158. Centring puts the text around x =
    // 196, to the right of that heading.
    m_label2 = makeLabel(QStringLiteral("Plural form"), QRect(90, 46, 213, 20),
                         L::LockLeft | L::LockTop | L::LockRight);
    m_label2->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_label4 = makeLabel(QStringLiteral("Alternates"), QRect(330, 46, 138, 20), L::LockTop | L::LockRight);
    // Columns 0 and 1 hold the two forms and column 2 the hidden dictionary row. The list starts
    // at 78, not 46, because the column headings take a line of their own below the hint; the base
    // class is given the same 78.
    makeMainList(3, QRect(20, 78, 298, 370));
    m_list->setObjectName(QStringLiteral("MeasureListBox"));
    m_list->setAccessibleName(QStringLiteral("Units of Measure"));
    makeAlternates(QRect(330, 78, 210, 370), QRect(330, 460, 25, 22), QRect(354, 460, 25, 22));
    makeRemoveButton(QStringLiteral("Remove Measure"),
                     QStringLiteral("Click to remove the selected unit(s) of measure."), QRect(20, 460, 180, 28))
        ->setObjectName(QStringLiteral("RemoveMeasureButton"));
    setTabOrder(m_list, m_alternates);

    connect(m_list, &DictionaryListBox::cellClicked, this,
            [this](int row, int column) { MeasureListBox_CellClick(row, column); });
    connect(m_list, &DictionaryListBox::cellDoubleClicked, this, &MeasurementsWindow::MeasureListBox_DoubleClick);
    connect(m_list, &DictionaryListBox::cellLostFocus, this, &MeasurementsWindow::MeasureListBox_CellLostFocus);
    connect(m_list, &DictionaryListBox::selectionChanged, this, &MeasurementsWindow::MeasureListBox_Change);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { MeasureListBox_ConstructContextualMenu(at); });
}

void MeasurementsWindow::doOpen()
{
    // The list reads the dictionary's own rows, and keeps the dictionary while it shows them.
    const auto &dictionary = globals::theMeasurements;
    // The pointer leads to the rows while its ownership count is the dictionary's, so the list can
    // go on reading them if the global is replaced. Null stands for no dictionary.
    fillList(dictionary ? std::shared_ptr<const DictionaryRows>(dictionary, &dictionary->rows()) : nullptr);
}

bool MeasurementsWindow::MeasureListBox_CellClick(int row, int column)
{
    cellClickRow = row;
    cellClickCol = column;
    return false;
}

void MeasurementsWindow::MeasureListBox_DoubleClick()
{
    // Either form can be edited, so the recorded column matters as much as the row. A click
    // recorded before the list shrank may lie past its end, hence the row check.
    if (cellClickRow >= 0 && cellClickCol >= 0 && cellClickRow < m_list->rowCount())
        m_list->editCell(int(cellClickRow), int(cellClickCol));
}

void MeasurementsWindow::MeasureListBox_CellLostFocus(int row, int)
{
    const qint64 entry = dictionaryRowOf(row);
    if (entry < 0 || !globals::theMeasurements)
        return;
    // Both cells are read whichever was edited, since the rename takes the whole pair. For a unit
    // cup/cups whose plural is emptied, singular stays "cup", plural is fetched again as "cups"
    // and put back in its cell, and the rename receives cup/cups.
    QString singular = m_list->cell(row, 0);
    QString plural = m_list->cell(row, 1);
    // A unit needs both forms: one left empty would drop the unit from the support
    // file at the next save. An emptied form keeps its previous text.
    if (singular.isEmpty()) {
        singular = globals::theMeasurements->getMeasure(entry, kSingular);
        m_list->setCell(row, 0, singular);
    }
    if (plural.isEmpty()) {
        plural = globals::theMeasurements->getMeasure(entry, kPlural);
        m_list->setCell(row, 1, plural);
    }
    // This has to follow both refills, so that an emptied form does not reach the dictionary or
    // the recipes.
    if (DictionaryRename::renameMeasurement(entry, singular, plural, globals::theRecipes.get()))
        entryChanged();
}

void MeasurementsWindow::MeasureListBox_Change()
{
    const int selected = followSelection();
    // Clearing the selection leaves the last selected list row in place.
    if (selected >= 0)
        selectedMeasure = selected;
}

bool MeasurementsWindow::MeasureListBox_ConstructContextualMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Remove Measure"));
    if (QAction *chosen = menu.exec(m_list->viewport()->mapToGlobal(at)))
        MeasureListBox_ContextualMenuAction(chosen->text());
    return true;
}

bool MeasurementsWindow::MeasureListBox_ContextualMenuAction(const QString &itemText)
{
    // The menu entry is recognised by its text, so this string and the one added to the menu must
    // stay the same apart from case.
    if (QString::compare(itemText, QStringLiteral("Remove Measure"), Qt::CaseInsensitive) == 0)
        doDeleteMeasure();
    return true;
}

ConfirmDeleteSheet *MeasurementsWindow::makeRemovalSheet(int listRow)
{
    // The two forms are joined for the warning, for example "cup/cups".
    measurementToDelete = m_list->cell(listRow, 0) + QLatin1Char('/') + m_list->cell(listRow, 1);
    measurementNumToDelete = dictionaryRowOf(listRow);
    auto *sheet = new ConfirmDeleteMeasureWindow(this);
    sheet->setRowToDelete(measurementNumToDelete);
    sheet->setWarning(ConfirmDeleteMeasureWindow::message(measurementToDelete));
    return sheet;
}
