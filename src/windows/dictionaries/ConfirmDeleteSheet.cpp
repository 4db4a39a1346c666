/*
 * Builds the fixed-size sheet that asks before a dictionary entry is deleted, with a subclass each
 * for ingredients, units of measure and preparation methods. The subclasses supply titles,
 * captions, object names and a message() that sets the entry's name into the warning; layout and
 * behaviour sit in the base class. The sheet removes nothing itself: it ends in accept or reject,
 * and acting on that is left to whoever opened it. The label starts with a placeholder, so
 * setWarning() must be given the real text before the sheet is shown.
 */
#include "ConfirmDeleteSheet.h"

#include "DictionaryMenuStates.h"

#include "platform/LockedLayout.h"
#include "commands/theMenuBar.h"

#include <QLabel>
#include <QPushButton>

ConfirmDeleteSheet::ConfirmDeleteSheet(QWidget *dictionaryWindow, DictionaryKind kind,
                                       const QString &title, const QString &confirmCaption,
                                       const QString &confirmName, const QString &refuseName)
    : QDialog(dictionaryWindow, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CommandWindow(this, WindowKind::Sheet)
    , m_kind(kind)
{
    setWindowTitle(title);
    const QSize size(340, 160);
    setFixedSize(size);
    auto *layout = new LockedLayout(this, size);

    m_warning = new QLabel(QStringLiteral("Warning"), this);
    m_warning->setObjectName(QStringLiteral("warning"));
    // The warning contains a name typed by the user; as plain text, a name such as <b>salt</b>
    // shows as typed instead of being read as markup.
    m_warning->setTextFormat(Qt::PlainText);
    m_warning->setWordWrap(true);
    m_warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_warning->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->add(m_warning, QRect(20, 14, 300, 94));

    m_confirm = new QPushButton(confirmCaption, this);
    m_confirm->setObjectName(confirmName);
    layout->add(m_confirm, QRect(20, 120, 130, 24));

    // The focus starts on the refusal, the default: removing cannot be undone, so only a
    // cook who tabs to the confirming button and presses Return or Space removes.
    m_refuse = new QPushButton(QStringLiteral("Don't Delete"), this);
    m_refuse->setObjectName(refuseName);
    m_refuse->setDefault(true);
    // Mirrors the confirming button: 190 + 130 ends at 320, leaving the same margin of 20 in the
    // 340 wide sheet.
    layout->add(m_refuse, QRect(190, 120, 130, 24));

    // The confirming button was created first and would otherwise come first in the tab order.
    setTabOrder(m_refuse, m_confirm);
    m_refuse->setFocus();

    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_refuse, &QPushButton::clicked, this, &QDialog::reject);
}

void ConfirmDeleteSheet::setWarning(const QString &text)
{
    m_warning->setText(text);
    // A larger system font wraps the warning onto more lines than the sheet was drawn
    // for: the sheet grows until the whole of it shows, and so do its buttons.
    if (auto *layout = qobject_cast<LockedLayout *>(this->layout())) {
        ensurePolished(); // in the fonts it will show, a style sheet's too
        const QSizeF scale = layout->textScale();
        // Growth in either direction is enough to rescale; at 1.0 by 1.0 the sheet keeps its 340
        // by 160.
        if (scale.width() > 1.0 || scale.height() > 1.0) {
            layout->scaleDesign(scale.width(), scale.height());
            // The constructor fixed the window's size, so scaling the layout alone would not
            // enlarge it; the fixed size has to be set again.
            setFixedSize(layout->designSize());
        }
    }
}

void ConfirmDeleteSheet::enableMenuItems()
{
    // The menu states come from the Removal column, the same for all three kinds of entry, so
    // m_kind plays no part here.
    theMenuBar::instance().applyEnabledStates(
        DictionaryMenuStates::resolve(DictionaryMenuStates::Column::Removal, false, false));
}

ConfirmDeleteIngrWindow::ConfirmDeleteIngrWindow(QWidget *dictionaryWindow)
    : ConfirmDeleteSheet(dictionaryWindow, DictionaryKind::Ingredients,
                         QStringLiteral("Delete Ingredient"), QStringLiteral("Delete Ingredient"),
                         QStringLiteral("deleteIngrButton"), QStringLiteral("dontDeleteIngrButton"))
{
}

QString ConfirmDeleteIngrWindow::message(const QString &ingredientToDelete)
{
    // The name goes between the quotes unchanged: salt gives "delete the ingredient 'salt'?".
    return QStringLiteral("Are you sure you want to delete the ingredient '") + ingredientToDelete
        + QStringLiteral("'?  Any recipes that use this ingredient will have it removed from ")
        + QStringLiteral("their ingredient lists.  You cannot Undo this action.");
}

ConfirmDeleteMeasureWindow::ConfirmDeleteMeasureWindow(QWidget *dictionaryWindow)
    : ConfirmDeleteSheet(dictionaryWindow, DictionaryKind::Measurements,
                         QStringLiteral("Delete Unit of Measure"), QStringLiteral("Delete Measure"),
                         QStringLiteral("deleteMeasureButton"), QStringLiteral("dontDeleteMeasureButton"))
{
}

QString ConfirmDeleteMeasureWindow::message(const QString &measurementToDelete)
{
    // Here the ingredients stay in their recipes and lose only the unit, unlike the deletion of an
    // ingredient; the wording has to keep matching what the removal does.
    return QStringLiteral("Are you sure you want to delete the unit of measure '") + measurementToDelete
        + QStringLiteral("'?  Any recipes that use this measure will show the quantity of ")
        + QStringLiteral("the corresponding ingredients without a unit in their ingredient lists.  ")
        + QStringLiteral("You cannot Undo this action.");
}

ConfirmDeletePrepWindow::ConfirmDeletePrepWindow(QWidget *dictionaryWindow)
    : ConfirmDeleteSheet(dictionaryWindow, DictionaryKind::Preparations,
                         QStringLiteral("Delete Preparation Method"), QStringLiteral("Delete Preparation"),
                         QStringLiteral("deletePrepButton"), QStringLiteral("dontDeletePrepButton"))
{
}

QString ConfirmDeletePrepWindow::message(const QString &prepToDelete)
{
    return QStringLiteral("Are you sure you want to delete the preparation method '") + prepToDelete
        + QStringLiteral("'?  Any recipes that use this method will no longer specify it in ")
        + QStringLiteral("their ingredient lists.  You cannot Undo this action.");
}
