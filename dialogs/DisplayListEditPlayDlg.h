#pragma once
// CDisplayListEditPlayDlg: the chain sheet's Elements page: the chain's elements four at a time with a scroll
// bar, a click selects one; Shift Left, Shift Right and Delete change the page's own copy, with an undo and redo
// of their own. OK hands the chain a copy of every element in the new order; Cancel leaves it as it was.
#include "dialogs/ChainElementPane.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <memory>

class CChainElementsEdit;
class CDisplayList;

class CDisplayListEditPlayDlg : public OCBasePropertyPage {
public:
    static constexpr UINT IDD = 2680;
    static constexpr int kPanesFrame = 4215;
    static constexpr int kScrollBar = 4234;
    static constexpr int kShiftLeft = 4217;
    static constexpr int kShiftRight = 4214;
    static constexpr int kDelete = 4219;
    static constexpr int kUndo = 4201;
    static constexpr int kRedo = 4247;
    // The panes' ids, left to right (kept clear of OK and Cancel, which the sheet's buttons answer to).
    static constexpr int kFirstPane = 4221;

    // The chain is not owned and must outlive the page.
    explicit CDisplayListEditPlayDlg(CDisplayList& chain);
    ~CDisplayListEditPlayDlg() override;

    void OnOK() override;

    const CChainElementsEdit& GetEdit() const { return *m_edit; }
    CChainElementPane& GetPane(int slot) { return m_panes[std::size_t(slot)]; }

protected:
    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;

private:
    void makePanes();
    void connectControls();
    void refresh();
    void run(void (CChainElementsEdit::*step)());

    CDisplayList& m_chain;
    std::unique_ptr<CChainElementsEdit> m_edit;
    std::array<CChainElementPane, 4> m_panes;
};
