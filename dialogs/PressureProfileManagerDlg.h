#pragma once
// The two pressure-profile managers, each a list of drawn curves from which a person deletes entries:
// CPressureProfileManagerDlg ("Pressure Profiles") for the stroke profiles the Pressure tab offers, and
// CPressureResponseProfileManagerDlg ("Profile Manager") for the tablet-response presets, from which the
// Pressure Studio loads the one picked. A deletion is stored at once: Cancel does not bring an entry back.
#include "platform/ui/Dialog.h"

#include <QPointer>

#include <memory>

class CPressureProfileList;
class PressureProfileTable;

// What both managers share: the list, filled from their table, and deleting its selected entry.
class CPressureProfileManagerBase : public OCBaseDialog {
public:
    // The list's selection; -1 until one is made.
    int GetSelection() const { return m_selection; }
    // The list while the dialog runs, else null.
    CPressureProfileList* GetList() const;
    // Removes the selected entry from the table and stores the table; the list then selects the entry now in its
    // place (or the new last one). Nothing without a selection.
    void DeleteSelected();

protected:
    CPressureProfileManagerBase(UINT templateId, PressureProfileTable& table, int itemHeight, bool labels,
                                bool diagonal, int deleteId, QWidget* parent);
    ~CPressureProfileManagerBase() override;
    BOOL OnInitDialog() override;
    // The list told of a new current row.
    virtual void OnListSelection(int row) {}
    virtual void OnListDoubleClick(int row) {}
    void SetSelection(int selection) { m_selection = selection; }
    PressureProfileTable& GetTable() const { return m_table; }

private:
    void placeList();

    PressureProfileTable& m_table;
    QPointer<CPressureProfileList> m_list;   // a child of the running dialog's window
    std::unique_ptr<QObject> m_sizer;
    int m_itemHeight;
    bool m_labels;
    bool m_diagonal;
    int m_deleteId;
    int m_selection = -1;
};

class CPressureProfileManagerDlg : public CPressureProfileManagerBase {
public:
    static constexpr UINT IDD = 2712;
    static constexpr int kDeleteId = 4485;

    explicit CPressureProfileManagerDlg(QWidget* parent = nullptr);
    // The row selected when the dialog opens (a negative one counts as 0).
    void SetInitialSelection(int index);
};

class CPressureResponseProfileManagerDlg : public CPressureProfileManagerBase {
public:
    static constexpr UINT IDD = 7031;
    static constexpr int kDeleteId = 3;
    static constexpr int kHelpContext = 161;

    // Loads the response presets from the user's settings first.
    explicit CPressureResponseProfileManagerDlg(QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnListSelection(int row) override;
    void OnListDoubleClick(int row) override;
    void OnHelp() override;
};
