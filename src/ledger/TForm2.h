#pragma once

#include "LedgerEntry.h"
#include "LedgerTable.h"
#include "catalogue/TAccItem.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <functional>

class Platform;
class Session;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TypedDateEntry;

// The entry dialog: writes nothing itself; it checks the fields and hands the eight values
// to the ledger (add or modify, by its mode).
class TForm2 : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify, Copy };
    enum class Pending { None, Continue, Transfer };

    // Loads its own catalogue copy from Config/Item.txt (which must exist). Its account and
    // item lists follow the session's.
    TForm2(Session& session, Platform& platform, QWidget* parent);

    // Receive the values in storage order; an error they throw is shown and stops the confirm.
    std::function<void(const LedgerEntry::Values&)> addEntry, modifyEntry;

    Mode mode() const { return m_mode; }
    Pending pending() const { return m_pending; }

    // The account choices, none chosen.
    void setAccounts(const QStringList& accounts);
    // Main items from `catalogue`, the first selected, and its sub items (empty without one).
    void fillItems(const TAccItem& catalogue);
    void setPlaceSuggestions(const QStringList& places);

    // New entry: reset, lists from the main catalogue, first main and sub item selected.
    void PrepareNew(const TAccItem& catalogue, const QStringList& accounts);
    // Modify or copy: the fields from a table row. Drops a step left pending by an add.
    void PrepareFromRow(Mode mode, const TAccItem& catalogue, const QStringList& accounts,
                        const LedgerTable::GridRow& row);
    // What showing the dialog does: sub items of a row, buttons, catalogue reload.
    void prepareForShow();

    // The four buttons: 新增, 取消 (the reset step), 繼續 and 繫結.
    void confirm();
    void cancel();
    void addAndContinue();
    void addTransfer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void refillSubItems(const QString& mainItem);
    void resetStep();
    void setMode(Mode mode);
    QDate today() const;

    Session& m_session;
    QString m_cataloguePath;
    Platform& m_platform;
    TAccItem m_catalogue;
    Mode m_mode = Mode::Add;
    Pending m_pending = Pending::None;
    QString m_rowSubItem; // the table row's sub item, selected when shown

    QListWidget* m_mainItems;
    QListWidget* m_subItems;
    QLineEdit* m_amount;
    QComboBox* m_place;
    QComboBox* m_kind;
    QComboBox* m_account;
    QCalendarWidget* m_date;
    QTableView* m_dateView;
    QWidget* m_yearEditor;
    TypedDateEntry* m_typedDate;
    QPlainTextEdit* m_remark;
    QCheckBox* m_keepDate;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
    QPushButton* m_continue;
    QPushButton* m_transfer;
};
