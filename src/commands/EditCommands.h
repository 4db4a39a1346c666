#pragma once

#include <functional>

class QAbstractItemView;
class QString;

// A window whose buttons follow the selection of its list (the shopping-list extras
// window): Select All tells it after selecting the rows.
class SelectionButtonsAccess
{
public:
    virtual ~SelectionButtonsAccess() = default;
    virtual void updateButtons() = 0;
};

// The application's own handling of File > Close and the seven standard Edit commands,
// asked when the front window has not handled them. Each decides by the class of the
// front window; an answer of false lets the command go on to the focused text field.
class EditCommands
{
public:
    static bool _FileClose_Action();
    static bool _EditUndo_Action();
    static bool _EditRedo_Action();
    static bool _EditCut_Action();
    static bool _EditCopy_Action();
    static bool _EditPaste_Action();
    static bool _EditClear_Action();
    static bool _EditSelectAll_Action();

    // The shopping list as plain text, for Copy with the shopping-list window in front.
    // Installed by the shopping lists; until then that Copy puts nothing on the clipboard.
    using ShoppingListText = std::function<QString()>;
    static void setShoppingListText(ShoppingListText provider);

    // Selects every row of a list, top to bottom; the text fields keep their own selection.
    static void selectAllRows(QAbstractItemView *list);
};
