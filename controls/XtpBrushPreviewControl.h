#pragma once
// XtpBrushPreviewControl: the "Current Brush" control of the Context toolbar (1872). It shows a short stroke in the
// line colour and with the brush of the selection, or of the active project's defaults when nothing is selected.
// It holds copies only; the frame binds it to the active project as it is made, and the update passes of its
// owners bring it up to date (UpdateBrushPreviewFromSelection).
#include "platform/ui/XTPCommandBars.h"

#include <QPixmap>
#include <QSize>

#include <memory>

class CBaseDo;
class CSelection;
class CVantilDoc;

namespace OrvexGDI {
class CFill;
class CLineStyle;
}

class XtpBrushPreviewControl : public CXTPControl {
public:
    XtpBrushPreviewControl();
    ~XtpBrushPreviewControl() override;

    // Makes the bar control factory build this class under its name ("XtpBrushPreviewControl").
    static void RegisterClass();

    // A project other than the one it shows: kept (not owned) and shown afresh.
    void SetDocument(const CVantilDoc* document);
    const CVantilDoc* GetDocument() const { return m_document; }
    // The defaults again, then a redraw.
    void Refresh();
    // The active project's defaults; without a project (or defaults) nothing changes.
    void UpdateFromDefaults();
    // The object's line colour, its transparency and its brush stroke (none for other lines); no object: the
    // defaults.
    void UpdateFromObject(CBaseDo* object);
    // Holds a plain copy of style (offset 0); null lets go of it.
    void SetLineStyle(const OrvexGDI::CLineStyle* style);
    // Whether the control already shows this line colour and line (whatever its offset), without a
    // transparency: the update passes run often, and a picture drawn again for nothing costs a brush stroke.
    bool Shows(const OrvexGDI::CFill* pen, const OrvexGDI::CLineStyle* line) const;

    const OrvexGDI::CLineStyle* GetLineStyle() const { return m_lineStyle.get(); }
    const OrvexGDI::CFill* GetPenFill() const { return m_penFill.get(); }
    const OrvexGDI::CFill* GetPenTransparency() const { return m_penTransparency.get(); }

    // The control's picture: a line across the middle in the pen colour (grey while disabled), veiled in grey
    // without a project or while disabled.
    QPixmap Render(const QSize& size) const;

protected:
    QAction* createAction(QWidget* bar) override;

private:
    void redraw();

    const CVantilDoc* m_document = nullptr;
    std::unique_ptr<OrvexGDI::CLineStyle> m_lineStyle;
    std::unique_ptr<OrvexGDI::CFill> m_penFill;
    std::unique_ptr<OrvexGDI::CFill> m_penTransparency;
    int m_width = 100;
};

// Shows the brush of the selection in control: the defaults when it is empty (or null), else the line of the
// first selected object that has one.
void UpdateBrushPreviewFromSelection(XtpBrushPreviewControl* control, const CSelection* selection);
