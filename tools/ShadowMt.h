#pragma once
// CShadowMt: edits the drop shadow of the selected objects on the page. A drag of the shadow's body moves it;
// with "Shadow Tool Advanced" on, four more handles shear it along x and y (Ctrl also scales it), fade it and
// blur it. The bar repeats the values as fields, removes the shadow and switches the advanced handles; a colour
// chosen while the tool is current colours the shadows. While a handle or a field moves, the shadows change on
// the objects as a preview; each object's own shadow is put back before the one "Shadow ..." step is recorded,
// and a cancelled drag leaves them as they were.
#include "tools/BaseMt.h"
#include "tools/ShadowValues.h"

#include <memory>
#include <vector>


class CShadowMt : public CBaseMt {
public:
    static constexpr int kHitBody = 3;
    static constexpr int kHitBodyDrag = 19;
    static constexpr int kHitShearX = 20;
    static constexpr int kHitShearY = 21;
    static constexpr int kHitOpacity = 22;
    static constexpr int kHitBlur = 23;

    static constexpr UINT kRemoveShadowCommand = 1814;
    static constexpr UINT kClearCommand = 57632;
    static constexpr UINT kAdvancedCommand = 1146;
    static constexpr UINT kOpacityField = 1584;
    static constexpr UINT kBlurField = 1612;
    static constexpr UINT kShearXField = 1613;
    static constexpr UINT kShearYField = 1615;
    static constexpr UINT kScaleXField = 503;
    static constexpr UINT kScaleYField = 504;

    CShadowMt();
    ~CShadowMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CShadowMt"); }
    void BuildContextBar() override;
    // Remove Shadow's id names another text in the string table: the button gets its own.
    void InitContextBarControl(CXTPControl* control) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate(void* sender, int hint, void* object) override;
    void UpdateDragRects() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void DoubleClickAction(const CPoint& point) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    bool DrawsDragRect() const override { return false; }
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool GetStatusText(QString& out, SelectionFeedback& feedback) const override;
    bool GetCursor(HCURSOR& out) const override;
    QString GetDragLabelText() const override;

    // The values being edited: the first selected object's shadow, or the defaults when it has none.
    ShadowValues GetValues() const;
    void SetValues(const ShadowValues& values);
    void ReadShadowValues();
    // Whether the advanced handles show ("Shadow Tool Advanced", on unless set off).
    static bool GetAdvanced();
    static void SetAdvanced(bool on);
    // Switches the selected objects' shadows off, one "Remove Shadow" step; nothing when the first has none.
    bool RemoveShadow();
    // Whether the first selected object shows a shadow.
    bool HasFirstShadow() const;
    // Handle points and hit squares in tile space.
    bool GetHandlePoint(int mode, CPoint& out) const;

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;

    void OnRemoveShadow();
    void OnUpdateRemoveShadow(CCmdUI* cmdUI);
    void OnToggleAdvanced();
    void OnUpdateAdvanced(CCmdUI* cmdUI);
    void OnFieldNotify(UINT id, NMHDR* header, LRESULT* result);
    void OnUpdateField(CCmdUI* cmdUI);
    void OnShadowColour(NMHDR* header, LRESULT* result);

private:
    class ShadowDrag;
    class SavedShadows;

    // The selection's bounds, the first object's anchor and the spread, as the handles use them.
    struct Frame {
        CRect bounds;
        CPoint anchor;
        int spread = -1;
        bool valid = false;
    };
    Frame frame() const;
    // Gives every selected object the tool's values as a shadow, with no step, and redraws what changed.
    void applyPreview();
    // Redraws the objects' area, the last preview's included, and the handles.
    void redraw(const Frame& f);
    // Records the tool's values on the selection as one step with the undo text.
    void submit(unsigned textId);
    void commitField(unsigned textId);
    void cancelField();
    double handleSpread() const;
    CRect tileSquare(const CPoint& tile) const;

    ShadowValues m_values;
    bool m_firstShadow = false;
    // The shadows as they were before the first live change of a field, keyed by object.
    std::unique_ptr<SavedShadows> m_fieldEdit;
    // What the last preview covered on the spread, drawn again when the shadows go back.
    CRect m_lastPreview;

    DECLARE_MESSAGE_MAP()
};
