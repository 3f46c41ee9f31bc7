#pragma once
// CVectorFillMt: the vector-fill tool. A click on the page floods the empty area under it: the piece of the
// current spread's pages that the spread's objects leave uncovered there becomes a new curve object with the
// default fill and no line, as one step "Vector Fill". A click off the pages adds nothing.
#include "tools/BaseMt.h"

class CVectorFillMt : public CBaseMt {
public:
    static constexpr UINT kCommand = 2364;
    static constexpr int kHitFill = 20;

    CVectorFillMt();
    ~CVectorFillMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CVectorFillMt"); }
    // Becoming current empties the selection.
    void OnActivate() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool DrawsDragRect() const override { return false; }
    bool AllowsDragOut(const CPoint&, bool) const override { return false; }
    bool GetCursor(HCURSOR& out) const override;

    // Floods the empty area at the spread point of the view's current spread; false when nothing was added.
    bool FillAt(const CPoint& spreadPoint);

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;

private:
    class FillDrag;
    int currentSpread() const;
};
