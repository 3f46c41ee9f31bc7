/*
 * Builds a white, outlined curve around or within the single selected object and adds it to the
 * document as one undo step. The update handler and the command handler both test for a selection
 * of exactly one, the latter again before it shows the dialog. From there the data runs one way: a
 * distance measured on the source, its transformed curves, a prepared outline, the finished
 * contour, a new object. No edit reaches the document until the contour is known to hold
 * something, so every early return leaves the undo list as it was.
 */
#include "commandtargets/CreateContourCt.h"

#include "commandtargets/ContourOutline.h"
#include "dialogs/CreateContourDlg.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VNProgress.h"
#include "document/VantilDoc.h"
#include "objects/FilledDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/textengine/Glyph.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/uicore/CmdUI.h"
#include "view/UndoAdd.h"
#include "view/ui/VantilView.h"

#include <cmath>
#include <memory>

namespace {

constexpr unsigned kCleaningCurvesCaption = 491;
constexpr unsigned kContourUndoText = 850;
constexpr COLORREF kContourFill = 0xFFFFFF;
constexpr double kContourLineWidth = 500.0;

// The defaults in FitSettings serve as the fallback values handed to GetInt, and they stay in
// force when there is no user registry. The curve error is read as a whole number, so 250.0 goes
// in as 250.
Contour::FitSettings fitSettings()
{
    Contour::FitSettings settings;
    if (const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)) {
        const QString section = QStringLiteral("Preferences");
        settings.curveError = registry->GetInt(section, QStringLiteral("CurveError"), int(settings.curveError));
        settings.smallCurveSize =
            registry->GetInt(section, QStringLiteral("Smooth Small Curves"), settings.smallCurveSize);
    }
    return settings;
}

// Where the contour goes in layer: directly behind the source's top-level object, or directly in front of it;
// on top when the source stands on another layer.
int contourPosition(const CLayer& layer, const CBaseDo& source, Contour::Side side)
{
    const int sourceAt = layer.FindZOrder(&source);
    // A negative position means the source is not on this layer; -1 tells the caller to leave the
    // object where AddObject put it.
    if (sourceAt < 0)
        return -1;
    // With the source at 4, an outside contour goes in at 4 and pushes the source up to 5; an
    // inside one goes in at 5, just above it.
    return side == Contour::Side::Outside ? sourceAt : sourceAt + 1;
}

// Text is measured by its letters rather than its box: a long line would otherwise get a huge contour.
double contourDistance(CBaseDo& source, int percent, Contour::Side side)
{
    if (const CTextAtt* text = source.GetTextAttsConst()) {
        const Lettrix::CStory& story = text->GetStory();
        // The first glyph stands for the whole story. Without attributes on it the text falls
        // through to the box diagonal below.
        if (const CPtr<Lettrix::CGlyphAtts>& atts = story.GetGlyph(0).GetAtts())
            return Contour::DistanceForText(double(atts->Get(Lettrix::GlyphIntSize)), percent, side);
    }
    // The bounds come from cached geometry, so they are brought up to date first. A box of 3000 by
    // 4000 gives a diagonal of 5000.
    source.UpdateCachedGeometry();
    const CRect bounds = source.GetBounds();
    return Contour::DistanceFor(std::hypot(double(bounds.Width()), double(bounds.Height())), percent);
}

} // namespace

BEGIN_MESSAGE_MAP(CCreateContourCt, CBaseCt)
    ON_COMMAND(CCreateContourCt::kCreateContour, &CCreateContourCt::OnCreateContour)
    ON_UPDATE_COMMAND_UI(CCreateContourCt::kCreateContour, &CCreateContourCt::OnUpdateCreateContour)
END_MESSAGE_MAP()

bool CCreateContourCt::CanContour(CBaseDo& object)
{
    auto* filled = dynamic_cast<CFilledDo*>(&object);
    return !filled || filled->IsClosed();
}

void CCreateContourCt::OnUpdateCreateContour(CCmdUI* ui)
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    bool enable = selection && selection->GetCount() == 1;
    if (enable) {
        const CPtr<CBaseDo> object = selection->GetObjects().front();
        enable = object && CanContour(*object);
    }
    ui->Enable(enable);
}

void CCreateContourCt::OnCreateContour()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!view || !selection || selection->GetCount() != 1)
        return;
    const int spread = selection->GetSpreadIndex();
    const CPtr<CBaseDo> source = selection->GetObjects().front();
    // The view must be showing the selection's spread, because the contour is added to that
    // spread.
    if (!source || view->GetCurrentSpreadIndex() != spread)
        return;
    CCreateContourDlg dialog(view->GetWidget());
    if (dialog.DoModal() != IDOK)
        return;
    const Contour::Side side =
        dialog.m_side == CCreateContourDlg::Inside ? Contour::Side::Inside : Contour::Side::Outside;

    const double distance = contourDistance(*source, dialog.GetPercent(), side);
    // The temporary object only delivers the source's curves with its transformation applied; it
    // never joins the document.
    const CPtr<O2DPolyCurve> curves = MakePtr<CPolyCurveDo>(source, false)->GetTransformedCurves();
    if (!curves || curves->GetSize() == 0)
        return;
    const O2DPolyPolygon outline = Contour::PrepareOutline(*curves);
    O2DPolyCurve contour;
    {
        // The upper end is kept at 1 or more for an empty outline. Resolving overlaps can change
        // the number of polygons, so the outline's count is an estimate of the steps to come.
        VNProgress progress(0, std::max(1, outline.GetPolyCount()), 1);
        progress.AttachToFrame(VNProgress::GetMainFrame(), LoadResString(kCleaningCurvesCaption));
        progress.Begin();
        contour = Contour::BuildContour(outline, distance, side, fitSettings(), [&progress] { progress.Step(); });
        progress.End();
    }
    // An inside contour can vanish when the distance is too great for the shape.
    if (contour.GetSize() == 0)
        return;

    const CPtr<CBaseDo> object(MakePtr<CPolyCurveDo>(contour));
    const OrvexGDI::CFillSolid white(kContourFill, QString(), 255);
    object->SetBrushFill(&white, false, false);
    const OrvexGDI::CTransparencyNone opaque;
    object->SetTransparency(&opaque);
    const OrvexGDI::CLineStyleSolid line(kContourLineWidth);
    object->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));

    const CCmdGroupScope group(document);
    document->BroadcastHint(Broadcast::SelectionChanging);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            // The order matters: the layer is asked for once the object has been added, and
            // CUndoAdd is built from the selection, which must by then hold just the new object.
            document->AddObject(object, spread);
            if (const CPtr<CLayer> layer = object->GetLayer()) {
                if (const int at = contourPosition(*layer, *source, side); at >= 0)
                    layer->MoveObject(object, at);
            }
            selection->SelectOnlyOnSpread(object, spread);
            document->BroadcastHint(Broadcast::ObjectsAdded, selection);
            return std::make_unique<CUndoAdd>(*selection);
        },
        LoadResString(kContourUndoText));
    document->BroadcastHint(Broadcast::SelectionChanged);
}
