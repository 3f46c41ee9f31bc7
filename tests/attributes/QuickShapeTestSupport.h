#pragma once
// Helpers of the quick-shape tests: expected outlines written as the steps that build them, compared through a
// text form that shows every point with its type, so that a failure names the point that differs.
#include "attributes/QuickShapeInfo.h"
#include "platform/common/OCUnit.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "support/InchUnits.h"
#include "units/Units.h"

#include <QFileInfo>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace QuickShapeTest {

// One curve as "closed|open: x,y/type ...", types in hex (0x11 a sharp node, 0x21 and 0x31 control points).
inline std::string Describe(const O2DCurve& c)
{
    std::string s = c.IsClosed() ? "closed:" : "open:";
    for (int i = 0; i < c.GetPointCount(); ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " %d,%d/%02x", c.GetPoint(i).x, c.GetPoint(i).y, c.GetType(i));
        s += buf;
    }
    return s;
}

// Poly-curves in brackets, curves one per line.
inline std::string Describe(const O2DPolyPolyCurve& outline)
{
    std::string s;
    for (int p = 0; p < outline.GetSize(); ++p) {
        s += "[\n";
        for (int c = 0; c < outline.GetAt(p).GetSize(); ++c)
            s += "  " + Describe(outline.GetAt(p).GetAt(c)) + "\n";
        s += "]\n";
    }
    return s;
}

// An expected curve, step by step, with the geometry library's own operations.
class Curve {
public:
    Curve& Move(int x, int y)
    {
        m_curve.StartCurve({x, y});
        return *this;
    }
    Curve& Line(int x, int y)
    {
        m_curve.AddLine({x, y});
        return *this;
    }
    Curve& Lines(std::initializer_list<CPoint> points)
    {
        for (const CPoint& p : points)
            m_curve.AddLine(p);
        return *this;
    }
    // Angles in hundredths, anticlockwise, as O2DCurve::AppendEllipse takes them.
    Curve& Arc(int rx, int ry, int start, int sweep, int cx, int cy)
    {
        m_curve.AppendEllipse(rx, ry, start, sweep, cx, cy, false);
        return *this;
    }
    Curve& Cubic(CPoint c1, CPoint c2, CPoint end, int move = 1)
    {
        m_curve.AddCubicSimple(c1, c2, end, move, move);
        return *this;
    }
    Curve& Rect(int l, int t, int r, int b)
    {
        m_curve.AddRect(CRect(l, t, r, b));
        return *this;
    }
    Curve& Close()
    {
        m_curve.AddClose();
        return *this;
    }
    Curve& Open()
    {
        m_curve.SetIsClosed(false);
        return *this;
    }
    const O2DCurve& Get() const { return m_curve; }

private:
    O2DCurve m_curve;
};

inline Curve Polygon(std::initializer_list<CPoint> points) { return Curve().Lines(points).Close(); }
inline Curve Polyline(std::initializer_list<CPoint> points) { return Curve().Lines(points); }
inline Curve Ellipse(int rx, int ry, int cx, int cy) { return Curve().Arc(rx, ry, 0, 36000, cx, cy).Close(); }

// The bulging curve of the cloud kinds from the polygonal ellipses the geometry library makes.
inline Curve Cloud(CPoint centre, CSize inner, CSize outer, int n)
{
    O2DArrayPoint p;
    p.AppendEllipse(centre, inner, 0, 36000, n, true);
    O2DArrayPoint q;
    q.AppendEllipse(centre, outer, 0, 36000, 4 * n, true);
    Curve c;
    c.Move(p[0].x, p[0].y);
    for (int i = 0; i < n; ++i) {
        c.Cubic(q[4 * i + 1], q[4 * i + 1], q[4 * i + 2]);
        c.Cubic(q[4 * i + 3], q[4 * i + 3], p[(i + 1) % p.GetSize()]);
    }
    return c.Close();
}

using Poly = std::vector<Curve>;

inline std::string Describe(const std::vector<Poly>& expected)
{
    O2DPolyPolyCurve outline;
    for (const Poly& poly : expected) {
        O2DPolyCurve pc;
        for (const Curve& c : poly)
            pc.Add(c.Get());
        outline.Add(pc);
    }
    return Describe(outline);
}

// A description of the type with its handles set and its fit rectangle.
inline std::unique_ptr<CQuickShapeInfo> Shape(int type, const CRect& fit, std::initializer_list<int> values)
{
    std::unique_ptr<CQuickShapeInfo> shape = CQuickShapeInfo::Create(type);
    shape->SetFitRect(fit);
    int i = 0;
    for (int v : values)
        shape->SetHandleValue(i++, v);
    return shape;
}

inline std::string Outline(const CQuickShapeInfo& shape)
{
    O2DPolyPolyCurve out;
    shape.BuildOutline(out);
    return Describe(out);
}

// One outline case of a kind: handles and fit rectangle in, poly-curves out.
struct OutlineCase {
    const char* label;
    int type;
    CRect fit;
    std::vector<int> values;
    std::vector<Poly> expected;
};

inline void ExpectOutlines(const std::vector<OutlineCase>& cases)
{
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CQuickShapeInfo> shape = CQuickShapeInfo::Create(c.type);
        shape->SetFitRect(c.fit);
        for (size_t i = 0; i < c.values.size(); ++i)
            shape->SetHandleValue(static_cast<int>(i), c.values[i]);
        EXPECT_EQ(Outline(*shape), Describe(c.expected));
    }
}

// The handle defaults of a kind, also as the values ResetHandles(-1) leaves.
struct DefaultsCase {
    int type;
    std::vector<int> defaults;
};

inline void ExpectDefaults(const std::vector<DefaultsCase>& cases)
{
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CQuickShapeInfo> shape = CQuickShapeInfo::Create(c.type);
        ASSERT_EQ(shape->GetHandleCount(), static_cast<int>(c.defaults.size()));
        shape->ResetHandles(-1);
        for (int i = 0; i < shape->GetHandleCount(); ++i) {
            EXPECT_EQ(shape->GetHandleDefault(i), c.defaults[static_cast<size_t>(i)]) << "handle " << i;
            EXPECT_EQ(shape->GetHandle(i).value, c.defaults[static_cast<size_t>(i)]) << "handle " << i;
        }
        EXPECT_FALSE(shape->HasChangedHandles(-1));
    }
}

// A unit type no kind hands out: a shown value still in it was written as a plain value.
constexpr int kPlain = 99;

// How a handle is shown and entered: with the values set, the shown value, the tooltip, and the value an entry
// stores.
struct EntryCase {
    int type;
    int handle;
    std::vector<int> values;
    int shownType;            // -1: a plain value, written into the caller's unit (kPlain)
    double shown;
    const char* tooltip;
    OCUnit entered;
    int stored;
};

// Failed internal checks while alive, with the file that reported them.
class CheckRecorder {
public:
    CheckRecorder()
    {
        OCSetRegressionAssertHook([this](const char* file, int, const char*) {
            files.push_back(QFileInfo(QString::fromUtf8(file)).fileName());
        });
    }
    ~CheckRecorder() { OCSetRegressionAssertHook({}); }
    CheckRecorder(const CheckRecorder&) = delete;
    CheckRecorder& operator=(const CheckRecorder&) = delete;

    std::vector<QString> files;
};

// Lengths show in inches with the C locale's decimal point.
class UnitsFixture : public InchUnitsFixture {
protected:
    // Every row: shown value, tooltip and entry, on a fit rectangle and true size of 2 by 1 inches.
    void ExpectEntries(const std::vector<EntryCase>& cases)
    {
        CheckRecorder checks;
        for (const EntryCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " handle " << c.handle);
            std::unique_ptr<CQuickShapeInfo> shape = Shape(c.type, CRect(0, 0, 144000, 72000), {});
            shape->SetTrueSize(144000, 72000);
            for (size_t i = 0; i < c.values.size(); ++i)
                shape->SetHandleValue(static_cast<int>(i), c.values[i]);
            OCUnit shown(-1, kPlain);
            shape->GetHandleUnitValue(c.handle, shown);
            EXPECT_EQ(shown.GetType(), c.shownType < 0 ? kPlain : c.shownType);
            EXPECT_DOUBLE_EQ(shown.GetValue(), c.shown);
            QString tip = QStringLiteral("unchanged");
            shape->GetHandleTooltip(tip, c.handle);
            EXPECT_EQ(tip.toStdString(), c.tooltip);
            shape->SetHandleFromUnit(c.handle, c.entered);
            EXPECT_EQ(shape->GetHandle(c.handle).value, c.stored);
        }
        EXPECT_TRUE(checks.files.empty());
    }
};

} // namespace QuickShapeTest
