#pragma once
// CFormatMt: the format painter. When it becomes current it takes the look of the one selected filled object;
// each click on an object then selects it and gives the selection that look as one "Formatting" step, the fills
// stretched from the source's bounds to each target's. After one application the view goes back to the select
// tool unless Ctrl is held or the tool's button was double-clicked. Shift-click selects without applying.
#include "attributes/ObjectLook.h"
#include "tools/BaseMt.h"

#include <optional>

class CFormatMt : public CBaseMt {
public:
    static constexpr int kHitLocked = 4;
    static constexpr int kHitSelect = 18;
    static constexpr int kHitApply = 19;

    CFormatMt();
    ~CFormatMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CFormatMt"); }
    void BuildContextBar() override;
    void OnActivate() override;
    void OnDeactivate() override {}
    void OnToolChange(IViewMouseTool* next) override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool DrawsDragRect() const override { return false; }
    bool AllowsDragOut(const CPoint&, bool) const override { return false; }
    bool GetStatusText(QString& out, SelectionFeedback& feedback) const override;
    bool GetCursor(HCURSOR& out) const override;

    // Takes the look of the one selected filled object; false (nothing held) for any other selection.
    bool TakeFormat();
    bool HasFormat() const { return m_look.has_value(); }
    void ClearFormat();
    // Gives every selected object the held look as one "Formatting" step; false when nothing was held, selected
    // or changeable (a locked object stops it all).
    bool ApplyFormat();
    void SetStayActive(bool stay) { m_stayActive = stay; }
    bool GetStayActive() const { return m_stayActive; }

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;

private:
    class ApplyDrag;

    bool isOverSelection(const CPoint& point) const;
    int classify(UINT flags, const CPoint& point) const;

    std::optional<CObjectLook> m_look;
    CRect m_sourceBounds;
    bool m_selecting = false;
    bool m_stayActive = false;
};
