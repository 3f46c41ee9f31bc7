#pragma once
// Two drawing tools that make one curve object from a single drag. ArcMouseTool draws an arc from the press to
// the release point, closed through the corner of their rectangle unless C opens it; Up and Down move the bulge
// along the rectangle's diagonal, X flips it. SpiralMouseTool draws a spiral that starts at the release point
// and winds in towards the press point; Up and Down change its point count, Left and Right how fast it winds
// in, X its direction. The settings last as long as the tool. Ctrl held edits nodes as the line tool does.
#include "tools/LineMt.h"

#include <cstdint>

class O2DCurve;

// What the two tools share: the drag, its preview, the keys' redraw and the creation.
class CShapeDragMt : public CLineMt {
public:
    // The curve for a press at start and the mouse at current (spread coordinates).
    virtual O2DCurve BuildDragCurve(const CPoint& start, const CPoint& current) const = 0;
    virtual bool IsShapeClosed() const { return false; }
    virtual unsigned GetCreateText() const = 0;

    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool SnapsOnHover() const override { return true; }

    // The running curve on its spread; false without a drag.
    bool GetDragCurve(O2DCurve& curve, int& spread) const;

protected:
    // The keys change a setting during a drag: the preview follows.
    void SettingChanged();

private:
    class ShapeDrag;
};

class ArcMouseTool : public CShapeDragMt {
public:
    static constexpr int kMaxSetting = 140;
    static constexpr int kSettingStep = 5;

    QString GetToolClassName() const override { return QStringLiteral("ArcMouseTool"); }
    O2DCurve BuildDragCurve(const CPoint& start, const CPoint& current) const override;
    bool IsShapeClosed() const override { return m_closed; }
    unsigned GetCreateText() const override { return 3036; }
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    bool OnKeyUp(UINT key, UINT repeat, UINT flags) override;

    // The arc from start to end: setting 0..140 moves the apex along the diagonal from the corner
    // (start.x, end.y) to the opposite corner and sets how full the arc is at either end of that range.
    static O2DCurve BuildArcCurve(const CPoint& start, const CPoint& end, int setting, bool closed);

    int GetSetting() const { return m_setting; }
    bool IsClosed() const { return m_closed; }

private:
    int m_setting = 25;
    bool m_closed = true;
};

class SpiralMouseTool : public CShapeDragMt {
public:
    static constexpr int kMaxPoints = 255;
    // A spiral needs two points to have a segment.
    static constexpr int kMinPoints = 2;

    QString GetToolClassName() const override { return QStringLiteral("SpiralMouseTool"); }
    O2DCurve BuildDragCurve(const CPoint& start, const CPoint& current) const override;
    unsigned GetCreateText() const override { return 3038; }
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    bool OnKeyUp(UINT key, UINT repeat, UINT flags) override;

    // The points the spiral passes through: the first at first, each next one turned by turn degrees about
    // centre and factor times as far from it.
    static std::vector<CPoint> BuildSpiralPoints(const CPoint& centre, const CPoint& first, double factor, int turn,
                                                 int count);
    // A smooth curve through the points (Catmull-Rom tangents).
    static O2DCurve BuildSpiralCurve(const CPoint& centre, const CPoint& first, double factor, int turn, int count);

    double GetRadiusFactor() const { return m_factor; }
    int GetTurn() const { return m_turn; }
    int GetPointCount() const { return m_count; }

private:
    double m_factor = 0.9;
    int m_turn = 30;
    int m_count = 35;
};
