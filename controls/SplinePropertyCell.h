#pragma once
// OrvexUiGdi::CSplinePropertyCell: a property-grid row that holds a curve over x 0..1 (a relief's bump height,
// y 0..255 as the caller keeps it). Its swatch draws the curve (as straight lines between its nodes while the row
// is linear); a click opens the curve editor below it, whose OK makes the edited curve the row's value (the grid
// hears of it once); Cancel or a click elsewhere changes nothing.
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/PropertyGrid.h"

#include <QPointer>

class QToolButton;
class XtpProfilePopup;

namespace OrvexUiGdi {

class CSplinePropertyCell : public CPropertyCell {
public:
    // scaled: the curve as the caller keeps it, y 0..255.
    CSplinePropertyCell(int id, const QString& label, const O2DDblCurve& scaled, bool linear);
    ~CSplinePropertyCell() override;

    // The curve as shown, over the unit square, and as the caller keeps it (y times 255).
    const O2DDblCurve& GetSpline() const { return m_curve; }
    O2DDblCurve GetSplineScaled() const;
    bool IsLinear() const { return m_linear; }
    // Whether the curve is drawn as straight lines; tells no one.
    void SetLinear(bool linear);
    // As the user edits it (unit square): the row shows it and the grid is told.
    void Choose(const O2DDblCurve& curve);
    QString GetText() const override { return {}; }
    // Opens the curve editor under the swatch; its OK takes the edited curve.
    void ShowFlyout();
    // The editor while it is open.
    XtpProfilePopup* GetPopup() const;

    static constexpr double kScale = 255.0;

protected:
    QWidget* createEditor() override;

private:
    void showCurve();
    void popupClosed(int closedBy);

    O2DDblCurve m_curve;
    bool m_linear;
    QPointer<QToolButton> m_swatch;
    QPointer<XtpProfilePopup> m_popup;
};

} // namespace OrvexUiGdi
