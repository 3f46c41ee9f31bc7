// When Instant 3D may be chosen, and what choosing it does to the selection first.
#include "commandtargets/ToolCt.h"

#include "commands/CmdInstant3d.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "objects/BaseDo.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/FilledDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "platform/threed/Parameters.h"
#include "platform/uicore/CmdUI.h"
#include "tools/Instant3dMt.h"
#include "view/ui/VantilView.h"

namespace {

// A text's solid is sized from its letters: extruded a fifth of the text size, bevelled a tenth of that. A
// dark text gets its first light from the side, so that its walls do not vanish into the dark letters.
void instant3dFitToText(CBaseDo& object, O3dApplet::Parameters& parameters)
{
    auto* filled = dynamic_cast<CFilledDo*>(&object);
    const CTextAtt* text = object.GetTextAttsConst();
    if (!filled || !text || !(object.IsArtisticText() || object.IsCurveText()) || text->GetGlyphCount() <= 0)
        return;
    const Lettrix::CGlyphAtts* atts = text->GetStory().GetGlyph(0).GetAtts().get();
    if (!atts)
        return;
    const int size = atts->Get(Lettrix::GlyphIntSize);
    if (size <= 0)
        return;
    parameters.extrusion = size / 5;
    parameters.bevelDepth = parameters.bevelInner = parameters.bevelOuter = size / 5 / 10;
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(filled->GetBrushFill(true, false));
    if (solid && solid->GetColour().GetIntensity() < 40) {
        parameters.lights[0].elevation = 40;
        parameters.lights[0].angle = 110;
    }
}

} // namespace

// An envelope, blend or frame draws its children its own way: of the containers only groups are made solid.
bool CToolCt::TakesInstant3d(CBaseDo& object)
{
    if (object.AsContainer() && !object.AsGroup())
        return false;
    return object.Get3dEffects() && object.Supports3dEffects();
}

bool CToolCt::CanApplyInstant3d()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty() || selection->HasObjectInContainer() || selection->IsSingleEmptyText())
        return false;
    return TestSelectedObjects(TakesInstant3d, false);
}

void CToolCt::OnUpdateInstant3dTool(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    if (selection && (selection->HasMovieClip() || selection->HasKeyCamera())) {
        ui->Enable(FALSE);
        return;
    }
    ui->Enable(CanApplyInstant3d() ? TRUE : FALSE);
    ui->SetCheck(isCurrentClass("CInstant3dMt") ? 1 : 0);
}

bool CToolCt::prepareInstant3d()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || !TestSelectedObjects(TakesInstant3d, true))
        return false;
    bool anyFlat = false;
    O3dApplet::Parameters parameters;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (!object)
            continue;
        instant3dFitToText(*object, parameters);
        anyFlat = anyFlat || !object->Has3dEffects();
    }
    if (anyFlat) {
        document->DoCommand(MakePtr<CCmdInstant3d>(CCmdInstant3d::On, CDo3dBaseEffects::ToBlock(parameters), false),
                            selection);
    }
    return true;
}
