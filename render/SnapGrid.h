#pragma once
// CSnapGrid: the document's grid settings, one slice per axis plus the style and colour of the lines. It is
// written into the document as its "Grid" property and kept as the application default under the registry
// value "Snap Grid" of the section "Preferences".
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Point.h"
#include "platform/win/WinTypes.h"
#include "render/SnapGridSlice.h"

#include <QAnyStringView>
#include <QtGlobal>

class CRect;
class IClassProperty;
class O2DLtBase;
namespace OrvexGDI {
class IRenderTarget;
}

// Reads the named value of node as an unsigned number; false (value untouched) when the node lacks it or it
// is no unsigned number.
bool ReadUIntProperty(IClassProperty* node, QAnyStringView name, quint32& value);

class CSnapGrid : public OCObject, public CConfigurableFromRegistry, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Styles; any other value draws solid lines.
    static constexpr qint32 kDots = 0;
    static constexpr qint32 kSolidLines = 1;
    static constexpr qint32 kDashedLines = 2;

    // Create: 2 mm grids on both axes from (0, 0), solid lines in light grey.
    CSnapGrid();

    // Slices
    CSnapGridSlice& GetHorizontalSlice() { return m_horizontal; }
    const CSnapGridSlice& GetHorizontalSlice() const { return m_horizontal; }
    CSnapGridSlice& GetVerticalSlice() { return m_vertical; }
    const CSnapGridSlice& GetVerticalSlice() const { return m_vertical; }
    // The origins of the horizontal (x) and vertical (y) slice.
    CPoint GetOrigin() const;
    void SetOrigin(const CPoint& origin);

    // Look
    qint32 GetStyle() const { return m_style; }
    void SetStyle(qint32 style) { m_style = style; }
    // Major lines and dots.
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    // Minor lines: each channel of the colour 1.2 times as bright, at most 240.
    COLORREF GetMinorColour() const;

    // Snapping
    // The move that brings v onto the nearest line of the x (horizontal) or y lines as they lie on the
    // projection plane (the identity without one). INT_MAX when there is no line.
    int GetSnapOffset(const O2DLtBase& plane, bool horizontal, int v) const;

    // Drawing
    // Draws the grid inside clip (in the target's world units) onto target: lines one device pixel wide, major
    // ones in the colour and the others in the minor colour, dashed in the dashed style; in the dots style a
    // small cross at each crossing. Lines stand at least a tenth of a screen inch apart at any zoom.
    void Render(OrvexGDI::IRenderTarget& target, const CRect& clip) const;

    // CConfigurableSerializable
    QString GetDefaultKey() const override { return QStringLiteral("Preferences"); }
    QString GetValueName() const override { return QStringLiteral("Snap Grid"); }
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    // Both slices back to their defaults; style and colour stay.
    void ResetToDefaults() override;

    // IPropHandler: children "Horizontal" and "Vertical", "Colour" (unsigned) and "Style", which a writer that
    // skips defaults leaves out when it is 1. A reader that resets missing values makes a missing colour 0
    // and a missing style 1.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CSnapGridSlice m_horizontal{CSnapGridSlice::kHorizontal};
    CSnapGridSlice m_vertical{CSnapGridSlice::kVertical};
    qint32 m_style = kSolidLines;
    COLORREF m_colour = RGB(180, 180, 190);
};
