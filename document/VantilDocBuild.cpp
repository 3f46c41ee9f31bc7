// The document built from a selection, the names of its objects, the end of loading, the missing-fonts notice,
// print settings, the redrawing of spread areas and the end of a render pass.
#include "document/VantilDoc.h"

#include "connectors/ConnectorDo.h"
#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/Layer.h"
#include "document/MissingFonts.h"
#include "document/Spread.h"
#include "document/VantilDocFileState.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "objects/BaseDo.h"
#include "objects/ObjectNamesVisitor.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr unsigned kMissingFontsText = 50127;
constexpr unsigned kMissingFontsTitle = 50128;

// The selection's object itself, or a copy with its own pictures. An object a layer holds is never taken: moving
// it here would move it in its own document as well.
CPtr<CBaseDo> objectToTake(const CPtr<CBaseDo>& object, bool copy)
{
    if (!object)
        return nullptr;
    if (copy)
        return object->CloneWithResources();
    if (!OC_VERIFY(!object->GetLayer()))
        return nullptr;
    return object;
}

// Each copied connector keeps, for every end whose object was not copied with it, that object's "ID": pasted
// back into the project, the end joins the object again.
void keepEndsLeftOut(const std::vector<CPtr<CBaseDo>>& originals, const std::vector<CPtr<CBaseDo>>& copies)
{
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        CConnectorDo* source = AsConnectorDo(originals[i].get());
        CConnectorDo* copy = AsConnectorDo(copies[i].get());
        if (!source || !copy)
            continue;
        for (int end = 0; end < std::min(source->GetConnectionCount(), copy->GetConnectionCount()); ++end) {
            const CPtr<CBaseDo> object = source->GetEndObject(end);
            if (object && !copy->GetEndObject(end))
                copy->KeepCopiedDestination(end, object->GetID());
        }
    }
}

} // namespace

// ---- The document built from a selection ----

void CVantilDoc::BuildFromSelection(CSelection* selection, bool copy)
{
    if (!OC_VERIFY(selection))
        return;
    const CRect bounds = selection->GetBounds();
    CVnDocModel model(*CVnDocModel::GetDefaultModel(CVnDocModel::TypeInPlace));
    model.SetType(CVnDocModel::TypeInPlace);
    model.SetSheetSize(bounds.Size());
    InitFromDocModel(model, false);

    selection->SortByDepth(false);
    const CPoint corner = selection->GetBounds().TopLeft();
    const CPoint page = GetSpreadPagesRect(0).TopLeft();
    const O2DLtGeneral move = O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(),
                                                                    CSize(page.x - corner.x, page.y - corner.y));

    std::vector<CPtr<CBaseDo>> originals;
    std::vector<CPtr<CBaseDo>> taken;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        const CPtr<CBaseDo> mine = objectToTake(object, copy);
        if (!mine)
            continue;
        mine->Transform(move);
        AddObject(mine, 0);
        originals.push_back(object);
        taken.push_back(mine);
    }
    if (copy) {
        ReconnectCopiedConnectors(originals, taken);
        keepEndsLeftOut(originals, taken);
    }

    updateAllViews(Broadcast::ColoursChanged, nullptr);
    if (!IsAuxiliary())
        notifyDockFarm(Broadcast::ColoursChanged, nullptr);
}

// ---- Object names ----

void CVantilDoc::GetObjectNames(QStringList& names, bool movieClipsOnly)
{
    CObjectNamesVisitor visitor(QString(), false, false, false, movieClipsOnly);
    visitor.VisitDocument(this);
    // Sorted on their own, so that what the caller already holds keeps its order.
    QStringList found;
    visitor.CollectNames(found, true);
    names += found;
}

// ---- Loading ----

void CVantilDoc::FinishSpreadLoading()
{
    const auto empty = std::remove_if(m_spreads.begin(), m_spreads.end(),
                                      [](const CPtr<CSpread>& spread) { return !OC_VERIFY(spread); });
    m_spreads.erase(empty, m_spreads.end());
    for (const CPtr<CSpread>& spread : m_spreads)
        spread->RepairLayers();
}

void CVantilDoc::ReportMissingFonts(const QString& path)
{
    Q_UNUSED(path);   // the notice names no file
    if (FindMissingFonts(*this).isEmpty())
        return;
    fileState().notices.Tell(m_views, {LoadResString(kMissingFontsTitle), LoadResString(kMissingFontsText), {}, {}});
}

// ---- Print settings and redrawing ----

void CVantilDoc::SetPrintInfo(const CVnDocPrintInfo& printInfo)
{
    if (&printInfo != m_printInfo.get())
        *m_printInfo = printInfo;
}

bool CVantilDoc::RedrawSpreadRects(const std::vector<std::pair<const CSpread*, CRect>>& areas)
{
    bool redrawn = false;
    for (const auto& [spread, rect] : areas) {
        const int index = spread ? GetSpreadIndex(spread) : -1;
        if (index < 0)
            continue;
        CViewRedrawHint hint(CViewRedrawHint::kArea, CSpreadRect(index, rect, true));
        BroadcastHint(Broadcast::Redraw, &hint);
        redrawn = true;
    }
    // These areas change outside any edit (a finer decode of a picture, its adjusted pixels): no command's end
    // starts the views' pass, so they start it now rather than at the next input.
    if (redrawn) {
        CViewRedrawHint now(CViewRedrawHint::kRedrawNow);
        BroadcastHint(Broadcast::Redraw, &now);
    }
    return redrawn;
}

bool CVantilDoc::UnlockRenderDataAndSubSample()
{
    if (m_renderLocks == 0 || --m_renderLocks > 0)
        return false;
    m_renderLock.Unlock();
    StartSubSampling();
    return true;
}
