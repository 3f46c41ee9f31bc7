#pragma once
// The recording paint device behind the SVG reader: Qt SVG paints into it, and it keeps what was painted as
// elements in document units (shapes with their brush and pen, pictures, text, clip changes) instead of pixels.
// Clipping paths become clip elements, masks clip elements and transparency, patterns tiled picture fills.
// Recording stops for good once the point budget is spent.
#include "platform/gdi/LogFont.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

namespace OrvexGDI {
class CGDIBrush;
class CGDIPen;
class CLtBitmap;
}

namespace OrvexSVG {

struct SvgRecordedElement {
    enum Kind { Shape, Picture, Text, ClipBegin, ClipEnd };
    Kind kind = Shape;
    // Shape, ClipBegin: the curves in document units.
    O2DPolyCurve curves;
    int fillRule = 0;
    CPtr<OrvexGDI::CGDIBrush> brush;
    CPtr<OrvexGDI::CGDIPen> pen;
    // Picture: where it goes before the transform; Text: the baseline's left end before the transform.
    CRect rect;
    CPoint point;
    O2DLtGeneral transform;
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    QString text;
    LOGFONTW font;
    unsigned textFlags = 0;   // Text: how the text stands about its point (FilterSink::kTextAlign...)
};

class CSvgPrepared;
class SvgRecordingEngine;

class SvgRecordingDevice : public QPaintDevice {
public:
    // size: the device's pixels (document units = pixels x unitsPerPixel). prepared, when given, reads the
    // markers its document holds (clipping, masks, pattern paints, turned glyphs); it must outlive the device.
    SvgRecordingDevice(const QSizeF& size, double unitsPerPixel, qsizetype maxPoints, qsizetype maxPicturePixels,
                       const CSvgPrepared* prepared = nullptr);
    ~SvgRecordingDevice() override;

    QPaintEngine* paintEngine() const override;

    std::vector<SvgRecordedElement>& Elements();
    // Whether the point budget ran out (what was recorded is then incomplete).
    bool IsOverBudget() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF m_size;
    std::unique_ptr<SvgRecordingEngine> m_engine;
};

} // namespace OrvexSVG
