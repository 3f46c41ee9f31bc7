#include "tools/PaintbrushMt.h"

#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "document/StrokeBrushManager_App.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/Stroke.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The brush's bar: the current brush, the line colour, the brush's width, opacity and (for spray brushes) flow,
// the smoothness, the creation switches and the pressure settings.
constexpr int kBrushBarHead[] = {1749, 0, 1872, 0, 1199, 0, 1879, 0, 1877, 0};
constexpr int kBrushBarSpray[] = {0, 2687};
constexpr int kBrushBarTail[] = {1881, 0, 1752, 2363, 0, 2854};
constexpr int kBrushHelpTopic = 16;
constexpr int kBrushColourTargetLine = 2;
constexpr int kBrushSmoothnessDefault = 60;

} // namespace

BEGIN_MESSAGE_MAP(CPaintbrushMt, CFreehandMt)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CPaintbrushMt::kBrushSmoothnessControl,
              &CPaintbrushMt::OnBrushSmoothnessNotify)
    ON_NOTIFY(0, CPaintbrushMt::kBrushSmoothnessControl, &CPaintbrushMt::OnBrushSmoothnessNotify)
    ON_UPDATE_COMMAND_UI(CPaintbrushMt::kBrushSmoothnessControl, &CPaintbrushMt::OnUpdateBrushSmoothness)
END_MESSAGE_MAP()

CPaintbrushMt::CPaintbrushMt() = default;
CPaintbrushMt::~CPaintbrushMt() = default;

const OrvexGDI::CLineStyleStroke* CPaintbrushMt::GetDefaultStroke() const
{
    return CObjectDefaults::Of(GetDocument()).GetLineStyleStroke();
}

void CPaintbrushMt::BuildContextBar()
{
    StrokeBrushManager_App::Instance();
    for (const int command : kBrushBarHead)
        AddContextBarControl(command);
    m_barShowsFlow = DefaultStrokeIsSpray();
    if (m_barShowsFlow)
        for (const int command : kBrushBarSpray)
            AddContextBarControl(command);
    for (const int command : kBrushBarTail)
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kBrushHelpTopic);
}

bool CPaintbrushMt::DefaultStrokeIsSpray() const
{
    const OrvexGDI::CLineStyleStroke* stroke = GetDefaultStroke();
    return stroke && stroke->GetStroke().IsSpray();
}

void CPaintbrushMt::OnDefaultStrokeChanged()
{
    CVantilView* view = GetView();
    if (!view || !view->GetWidget() || DefaultStrokeIsSpray() == m_barShowsFlow)
        return;
    // The change may come from a control of the bar itself, still on the stack: the bar is built again once
    // the event loop runs, for the brush tool if it is still current.
    QTimer::singleShot(0, view->GetWidget(), [view] {
        auto* tool = dynamic_cast<CPaintbrushMt*>(AsBaseMt(view->GetMouseTool()));
        if (tool && tool->DefaultStrokeIsSpray() != tool->m_barShowsFlow && tool->CanShowContextBar())
            tool->RebuildContextBar();
    });
}

void CPaintbrushMt::OnActivate()
{
    // The brush library is read when a brush is first wanted rather than at start; its loading gives the
    // defaults their brush.
    StrokeBrushManager_App::Instance();
    CFreehandMt::OnActivate();
    // The colour panes colour the brush's line.
    if (CVantilView* view = GetView(); view && view->GetColourTarget() != kBrushColourTargetLine)
        view->SetColourTarget(kBrushColourTargetLine);
}

bool CPaintbrushMt::GetSelectOnCreate() const
{
    return ReadPreferenceFlag(QStringLiteral("Brush Tool Select On Create"), false);
}

void CPaintbrushMt::SetSelectOnCreate(bool value)
{
    WritePreferenceFlag(QStringLiteral("Brush Tool Select On Create"), value);
}

int CPaintbrushMt::GetSmoothness() const
{
    const CPreferences* preferences = CPreferences::Instance();
    return preferences ? preferences->GetPaintbrushSmoothness() : kBrushSmoothnessDefault;
}

void CPaintbrushMt::SetSmoothnessPreference(int value)
{
    if (CPreferences* preferences = CPreferences::Instance())
        preferences->SetPaintbrushSmoothness(value);
}

int CPaintbrushMt::GetStrokeHalfWidth() const
{
    const OrvexGDI::CLineStyleStroke* stroke = GetDefaultStroke();
    const int least = CFreehandMt::GetStrokeHalfWidth();
    if (!stroke)
        return least;
    // The brush's width is in spread units; the feedback is drawn in tile units.
    O2DDblPoint origin(0.0, 0.0), across(stroke->GetWidth() / 2.0, 0.0);
    const O2DLtGeneral toTile = GetSpreadToTileTransform(std::max(m_targetSpread, 0), false);
    toTile.ApplyTo(origin);
    toTile.ApplyTo(across);
    const double half = std::hypot(across.x - origin.x, across.y - origin.y);
    return std::max(least, int(std::lround(half)));
}

void CPaintbrushMt::OnBrushSmoothnessNotify(NMHDR* header, LRESULT* result)
{
    OnSmoothnessNotify(header, result);
    if (CVantilView* view = GetView())
        view->SetFocus();
}

void CPaintbrushMt::OnUpdateBrushSmoothness(CCmdUI* ui)
{
    OnUpdateSmoothness(ui);
}
