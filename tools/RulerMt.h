#pragma once
// CRulerMt: the ruler tool. It drags new guides out of the rulers, moves guides (a guide dropped on a page
// joins that page's guides, elsewhere the spread's; one dropped outside the visible area along its axis is
// deleted), places and moves page hints, and owns the commands of the rulers: showing rulers and guides, and
// the ruler menu with its locks and units. Guides and page hints are saved with the project: each change of
// them is one undo step.
//
// The tool is one-shot: it becomes current for one drag (the Ruler Tool command) and sends Revert when the
// drag ends or is cancelled. A drop where the view shows no spread adds nothing anywhere: a new guide or page
// hint is discarded, a moved one stays where it was.
#include "tools/BaseMt.h"

#include "platform/kernel/Ptr.h"

#include <functional>

class CCmdUI;
class CGuides;
class CMenu;
class CPageHint;
class CPageHints;

class CRulerMt : public CBaseMt {
public:
    // The drags of this tool.
    enum RulerHitMode : int {
        kNewGuide = 18,
        kMoveGuide = 19,
        kNewPageHint = 20,
        kMovePageHint = 21,
    };
    // Where a moved guide came from.
    enum SourceScope : int {
        kScopeNew = 0,
        kScopePage = 1,
        kScopeSpread = 2,
    };

    static constexpr UINT kRulerToolCommand = 32888;
    static constexpr UINT kRevertCommand = 32876;
    static constexpr UINT kCreateHorizontalGuide = 32879;
    static constexpr UINT kCreateVerticalGuide = 32880;
    static constexpr UINT kShowRulers = 32830;
    static constexpr UINT kShowGuides = 32831;
    static constexpr UINT kRulerMenu = 2048;
    static constexpr UINT kCreatePageHint = 33005;
    static constexpr UINT kEditPageHint = 33006;
    // Ruler menu items besides the units (unit u is item u + 1).
    static constexpr int kMenuLineWidthPoints = 30;
    static constexpr int kMenuLockRulers = 31;
    static constexpr int kMenuLockGuides = 32;

    // The page-hint dialog: edits hint (a new one when spread is -1) for the view; false when cancelled.
    using PageHintEditor = std::function<bool(CVantilView* view, int spread, CPageHint& hint)>;
    // Tests and scripts install one in place of the page-hints dialog.
    static void SetPageHintEditor(PageHintEditor editor);

    CRulerMt();
    ~CRulerMt() override;
    QString GetToolClassName() const override { return QStringLiteral("CRulerMt"); }
    bool IsToggleTarget() const override { return true; }

    // ---- Starting drags ----
    // A new guide out of a ruler: orientation 0 horizontal, 1 vertical; mode must be kNewGuide. Hidden or
    // locked guides show why nothing happens instead.
    void BeginNewGuide(int orientation, int mode);
    // The guide under point (hit mode 7 horizontal, 8 vertical) starts moving.
    void BeginGuideMove(int hitMode, UINT flags, const CPoint& point);
    // The page hint under point starts moving.
    void BeginPageHintMove(UINT flags, const CPoint& point);

    // ---- The ruler menu ----
    // Fills menu (a fresh popup) with the lock items, the units and "Line Width in Points".
    void BuildRulerMenu(CMenu& menu) const;
    // What choosing item does; 0 does nothing.
    void ApplyRulerMenuChoice(int item);

    // ---- The running drag's state (tile points); at rest without one ----
    int GetOrientation() const { return m_orientation; }
    int GetSourceScope() const;
    CPoint GetGuidePoint() const;
    int GetTargetSpread() const;
    CGuides* GetTargetGuides() const;
    CPoint GetDropPoint() const;
    CPtr<CPageHint> GetHeldPageHint() const;

    // ---- CBaseMt ----
    bool HasContextBar() const override { return false; }
    void OnRButtonUp(UINT, const CPoint&) override {}
    CRect GetFeedbackBounds() const override;
    void RenderDragRect(OrvexGDI::CAlphaBitmapRC* context) override;
    bool DrawsDragRect() const override { return false; }
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void ResetDragState() override;
    void RefreshRulers() override {}
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

protected:
    // The spread the view shows at a tile point; -1 where it shows none.
    virtual int SpreadIndexAt(const CPoint& tilePoint) const;

    void OnCreateHorizontalGuide();
    void OnCreateVerticalGuide();
    void OnShowRulers();
    void OnUpdateShowRulers(CCmdUI* ui);
    void OnShowGuides();
    void OnUpdateShowGuides(CCmdUI* ui);
    void OnRulerMenu();
    // The ruler menu's items are enabled while it shows: its choice comes back to OnRulerMenu, not as a command.
    void OnUpdateRulerMenuItem(CCmdUI* ui);
    void OnCreatePageHint();
    // The installed editor, else the page-hints dialog: hint is the new one (hints null) or hints[index].
    static bool editPageHint(CVantilView* view, int spread, CPageHints* hints, int index, CPageHint& hint);
    void OnEditPageHint();

private:
    bool m_rulerMenuShown = false;
    class CGuideDrag;
    class CPageHintDrag;

    static bool isGuideMode(int mode) { return mode == kNewGuide || mode == kMoveGuide; }
    static bool isPageHintMode(int mode) { return mode == kNewPageHint || mode == kMovePageHint; }
    // Whether the document has a spread at that index.
    bool hasSpread(int spread) const;
    CPoint cursorTilePoint();
    // The visible client area in tile space.
    CRect visibleTileRect() const;

    // The guide's axis: 0 horizontal, 1 vertical (set when a guide drag starts).
    int m_orientation = 0;
    // A new page hint from its dialog, waiting for the drag that places it.
    CPtr<CPageHint> m_newPageHint;

    DECLARE_MESSAGE_MAP()
};
