#pragma once

#include "DictionaryRemoval.h"

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The sheet that asks before a dictionary entry is removed. It holds the row it
// asks about, so that what it removes is exactly what its warning names, whatever
// the window's list does meanwhile. The dictionary window runs it and, when it is
// confirmed, carries the removal out.
class ConfirmDeleteSheet : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    DictionaryKind kind() const { return m_kind; }
    qint64 rowToDelete() const { return m_row; }
    void setRowToDelete(qint64 row) { m_row = row; }

    QLabel *warning() const { return m_warning; }
    void setWarning(const QString &text);

    void enableMenuItems() override;

protected:
    ConfirmDeleteSheet(QWidget *dictionaryWindow, DictionaryKind kind, const QString &title,
                       const QString &confirmCaption, const QString &confirmName,
                       const QString &refuseName);

    QPushButton *m_confirm = nullptr;
    QPushButton *m_refuse = nullptr;

private:
    DictionaryKind m_kind;
    qint64 m_row = -1;
    QLabel *m_warning = nullptr;
};

class ConfirmDeleteIngrWindow : public ConfirmDeleteSheet
{
    Q_OBJECT
public:
    explicit ConfirmDeleteIngrWindow(QWidget *dictionaryWindow);
    QPushButton *deleteIngrButton() const { return m_confirm; }
    QPushButton *dontDeleteIngrButton() const { return m_refuse; }
    static QString message(const QString &ingredientToDelete);
};

class ConfirmDeleteMeasureWindow : public ConfirmDeleteSheet
{
    Q_OBJECT
public:
    explicit ConfirmDeleteMeasureWindow(QWidget *dictionaryWindow);
    QPushButton *deleteMeasureButton() const { return m_confirm; }
    QPushButton *dontDeleteMeasureButton() const { return m_refuse; }
    static QString message(const QString &measurementToDelete);
};

class ConfirmDeletePrepWindow : public ConfirmDeleteSheet
{
    Q_OBJECT
public:
    explicit ConfirmDeletePrepWindow(QWidget *dictionaryWindow);
    QPushButton *deletePrepButton() const { return m_confirm; }
    QPushButton *dontDeletePrepButton() const { return m_refuse; }
    static QString message(const QString &prepToDelete);
};
