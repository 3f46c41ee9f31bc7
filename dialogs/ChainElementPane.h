#pragma once
// CChainElementPane: one of the chain sheet's four element previews: a draw-object preview that a click selects
// (it tells its owner) and that shows a frame while it is the selected one.
#include "controls/DoPane.h"
#include "platform/win/WinTypes.h"

#include <functional>

class CChainElementPane : public CDoPane {
public:
    CChainElementPane();
    ~CChainElementPane() override;

    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }
    void SetClickHandler(std::function<void()> handler) { m_clicked = std::move(handler); }

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    bool m_checked = false;
    std::function<void()> m_clicked;
};
