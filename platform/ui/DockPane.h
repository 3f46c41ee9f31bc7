#pragma once
// OUI::Dock::Pane: one pane of the main window's docking layer (DockFarm.h). A window with an id, three sizes,
// a place in a shed, a visible flag and a remembered (wanted) visibility, and an order number.
#include "platform/ui/Wnd.h"
#include "platform/win/Size.h"

#include <QString>

class CFrameWnd;

namespace OUI::Dock {

class Farm;
class Shed;

class Pane : public CWnd {
public:
    // flag is kept for callers and means nothing here.
    Pane(int paneId, int flag, CSize minimumSize, CSize idealSize, CSize maximumSize);
    ~Pane() override;

    // Makes the pane's window, hidden, as a child of parent.
    BOOL Create(CWnd* parent);

    int GetPaneId() const { return m_paneId; }
    virtual QString GetTitle() const { return {}; }
    // Refreshes the command state of the pane's controls; the farm calls it from its idle pass.
    virtual void OnUpdateCmdUI() {}
    // The farm showed the pane (it was hidden before).
    virtual void OnPaneShown() {}
    // Builds what a pane holds back until it is first shown; the farm calls it before OnPaneShown.
    virtual void MakeContent() {}
    virtual void DoThemeChanged() {}

    // The visible flag and, with remember, the wanted visibility too; the farm shows or hides the pane.
    void SetVisible(bool visible, bool remember);
    bool IsVisible() const { return m_visible; }
    bool GetRememberedVisible() const { return m_rememberedVisible; }
    // Whether the pane's window is on screen now.
    bool IsPaneShowing() const;

    // Takes the pane out of its shed.
    void Detach();
    // Back to the ideal size.
    void ResetSize() { m_size = m_idealSize; }
    void SetAsFixedSize(bool fixed) { m_fixedSize = fixed; }
    bool IsFixedSize() const { return m_fixedSize || m_minimumSize == m_maximumSize; }

    CSize GetMinimumSize() const { return m_minimumSize; }
    CSize GetIdealSize() const { return m_idealSize; }
    CSize GetMaximumSize() const { return m_maximumSize; }
    CSize GetSize() const { return m_size; }
    // Clamped to the minimum and maximum sizes.
    void SetSize(CSize size);

    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = order; }

    Shed* GetShed() const { return m_shed; }
    Farm* GetFarm() const { return m_farm; }

private:
    friend class Farm;
    friend class Shed;

    int m_paneId;
    CSize m_minimumSize;
    CSize m_idealSize;
    CSize m_maximumSize;
    CSize m_size;
    bool m_visible = true;
    bool m_rememberedVisible = true;
    bool m_fixedSize = false;
    int m_order = 0;
    Shed* m_shed = nullptr;
    Farm* m_farm = nullptr;
};

} // namespace OUI::Dock
