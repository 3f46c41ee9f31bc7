#pragma once
// CPaintbrushMt: the brush tool. A freehand tool whose new lines take the document's default brush stroke (its
// brush, width and flow) with the pen's pressure along them; it fits with its own "Paintbrush Smoothness", points
// the colour panes at the line, and shows the growing stroke at the brush's width.
#include "tools/FreehandMt.h"

namespace OrvexGDI {
class CLineStyleStroke;
}

class CPaintbrushMt : public CFreehandMt {
public:
    static constexpr UINT kBrushSmoothnessControl = 1881;

    CPaintbrushMt();
    ~CPaintbrushMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CPaintbrushMt"); }
    void BuildContextBar() override;
    void OnActivate() override;

    bool UsesBrushStroke() const override { return true; }
    bool OffersBackButton() const override { return false; }
    // The brush keeps its own switch, off at first: a new brush line is not selected.
    bool GetSelectOnCreate() const override;
    void SetSelectOnCreate(bool value) override;
    int GetSmoothness() const override;
    void SetSmoothnessPreference(int value) override;
    int GetStrokeHalfWidth() const override;

    // The stroke new lines are painted with: the defaults' brush stroke of the document; null without one.
    const OrvexGDI::CLineStyleStroke* GetDefaultStroke() const;
    // The default brush stroke has changed: the bar is built again when a spray brush's flow control should
    // come or go.
    void OnDefaultStrokeChanged();

protected:
    void OnBrushSmoothnessNotify(NMHDR* header, LRESULT* result);
    void OnUpdateBrushSmoothness(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    bool DefaultStrokeIsSpray() const;

    // Whether the bar as last built shows the flow control.
    bool m_barShowsFlow = false;
};
