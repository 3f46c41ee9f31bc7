// The document's operations on its spreads, pages and page model.
#include "document/VantilDoc.h"
#include "document/ObjectDefaults.h"

#include "colour/ColourManagement.h"
#include "connectors/ConnectorMan.h"

#include "document/AnimationInfo.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/DesignGuideLayer.h"
#include "document/DocTemplateHost.h"
#include "document/DrawingScale.h"
#include "document/InfoVisitor.h"
#include "document/WebLayer.h"
#include "document/Selection.h"
#include "platform/common/OCChangeStamp.h"
#include "render/SnapGrid.h"
#include "document/Layer.h"
#include "document/LayersEditHint.h"
#include "document/ObjectsByPage.h"
#include "document/Page.h"
#include "document/Preferences.h"
#include "document/RolloverLayerSteps.h"
#include "document/Spread.h"
#include "document/SpreadFrameSettings.h"
#include "document/VantilDocFileState.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "objects/BaseDo.h"
#include "objects/ObjectVisitor.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Keeps the document's list of spreads in step with its page model, which says how many pages
// there are and on which spread each falls. InsertPages, RemovePages and AddPages change the
// model's page count and then call SyncPagesFromSpread, which lifts the objects from the first
// affected spread on, puts them back on the new layout and relinks the spreads. The remaining code
// names and measures spreads and pages, puts objects on layers, and draws animation frames over
// the frames beneath them.
constexpr int kVantilDocPagesUnitsPerInch = 72000;
constexpr int kFirstNamedPageKind = 512;
constexpr int kLastNamedPageKind = 519;

// Both ends of the range count. For these types the model supplies spread names, which
// GetSpreadName and GetPageName work into their results.
bool isNamedPageKind(int type)
{
    return type >= kFirstNamedPageKind && type <= kLastNamedPageKind;
}

// "f+1,f+2,..." for the pages of a spread.
QString pageNumbers(int first, int count)
{
    // The first page is zero-based: first 2 and count 3 give "3,4,5", and count 0 gives an empty
    // string.
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers << QString::number(first + i + 1);
    return numbers.join(QLatin1Char(','));
}

// The page count the layout allows for a document that has current pages.
int allowedPageCount(const CVnDocModel& model, int current)
{
    // With a minimum of 4 and 6 current pages, a layout that can add pages keeps 6 and any other
    // falls back to 4; with 2 current pages both give 4.
    return model.CanAddPages() ? std::max(model.GetMinPageCount(), current) : model.GetMinPageCount();
}

// The frames drawn beneath a frame of a frame animation, oldest first.
std::vector<int> underlyingFrames(const CVantilDoc& document, int frame)
{
    if (!document.IsFrameAnimation())
        return {};
    const CPreferences* preferences = CPreferences::Instance();
    int first = frame;
    if (preferences->GetOnionSkinning()) {
        // Frame 5 with 3 skins starts at 2 and yields 2, 3, 4; frame 1 stops at 0. The frames' own
        // modes play no part here.
        first = std::max(0, frame - preferences->GetNumSkins());
    } else {
        // Frames of mode 1 are drawn over the frame before them, which may itself build on another.
        for (int i = frame; i > 0; --i) {
            // The mode asked for is that of frame i itself, not of the one before it. If frames 4
            // and 3 have mode 1 and frame 2 has not, frame 4 yields 2 and 3.
            const CPtr<CSpread> spread = document.GetSpread(i);
            if (!spread || spread->GetAnimationMode() != 1)
                break;
            first = i - 1;
        }
    }
    std::vector<int> frames;
    // The frame itself is left out; callers handle it last, on top of these.
    for (int i = first; i < frame; ++i)
        frames.push_back(i);
    return frames;
}

} // namespace

// ---- Spreads and pages ----

CRect CVantilDoc::GetSpreadPagesRect(int index) const
{
    const CPtr<CSpread> spread = GetSpread(index);
    if (!OC_VERIFY(spread))
        return {};
    return spread->GetPagesRect();
}

// This is the model's count, not a sum over the spreads; the two can differ until
// SyncPagesFromSpread has run.
int CVantilDoc::GetPageCount() const
{
    const CVnDocModel* model = GetDocModel();
    return model ? model->GetPageCount() : 0;
}

void CVantilDoc::SetPageCount(int count)
{
    if (CVnDocModel* model = GetDocModel(); OC_VERIFY(model))
        model->SetPageCount(count);
}

// ---- Objects ----

void CVantilDoc::AddObject(const CPtr<CBaseDo>& object, int spreadIndex, const CPtr<CLayer>& layer)
{
    if (!OC_VERIFY(object))
        return;
    // A given layer takes precedence, and spreadIndex is then not looked at.
    if (layer) {
        layer->AddObject(object);
        return;
    }
    if (const CPtr<CSpread> spread = GetSpread(spreadIndex); OC_VERIFY(spread))
        spread->AddObjectToCurrentLayer(object);
}

void CVantilDoc::InsertObject(const CPtr<CBaseDo>& object, int spreadIndex, quint32 position,
                              const CPtr<CBaseDo>& reference)
{
    const CPtr<CSpread> spread = GetSpread(spreadIndex);
    if (!OC_VERIFY(object && spread))
        return;
    // Limiting the unsigned position first keeps the cast from turning a huge value negative.
    const int index = static_cast<int>(std::min<quint32>(position, INT_MAX));
    if (reference) {
        // The reference only picks the layer; the position is still an index within it, cut to the
        // object count so that a large one appends. A reference found on no layer of this spread
        // falls through to the current layer.
        if (const CPtr<CLayer> layer = spread->FindLayerOfObject(reference)) {
            spread->InsertObjectInLayer(object, std::min(index, layer->GetObjectCount()), layer.get());
            return;
        }
    }
    spread->InsertObjectInCurrentLayer(object, index);
}

void CVantilDoc::RemoveObject(const CPtr<CBaseDo>& object, int spreadIndex)
{
    if (const CPtr<CSpread> spread = GetSpread(spreadIndex); OC_VERIFY(spread))
        spread->RemoveObject(object);
}

// ---- Page model ----

void CVantilDoc::InitFromDocModel(const CVnDocModel& model, bool withDefaults)
{
    CVnDocModel* own = GetDocModel();
    if (!OC_VERIFY(own))
        return;
    // The only early return stands above this line, so the flag set here is cleared again at the
    // end.
    SetNotReady(true);
    m_maxId = 0;
    m_maxAnimationId = 0;
    CreateFillTable();
    // The old spreads go, so nothing of them may stay selected, and no undo step may reach into them.
    GetSelection()->RemoveAll();
    // Spreads can exist while the model counts no pages, so they are removed directly in that
    // case.
    if (GetPageCount() > 0)
        DeleteContents();
    else
        RemoveSpreads(0, GetSpreadCount());
    // The layout must be in place before SyncPagesFromSpread, which reads page counts and spread
    // positions from it.
    own->AssignLayout(model);
    own->SetDocumentType(model.GetDocumentType());
    own->SetDocument(this);
    SyncPagesFromSpread(0);
    // A new project starts from the user's print, scale, grid and colour settings.
    m_printInfo->LoadDefaultConfiguration();
    // The flag governs only the object defaults; the print, scale, grid and colour defaults are
    // loaded either way.
    if (withDefaults)
        if (CObjectDefaults* defaults = GetObjectDefaults())
            defaults->LoadDefaultConfiguration();
    // The summary of the old contents goes; a new one is made when asked for.
    fileState().summary.reset();
    m_animationInfo = std::make_unique<CAnimationInfo>();
    if (IsAnimation())
        m_animationInfo->SetDefaultFrameDuration(CAnimationInfo::kDefaultFrameDuration);
    m_drawingScale->LoadDefaultConfiguration();
    GetSnapGrid()->LoadDefaultConfiguration();
    GetColourManager()->LoadDefaults();
    RefreshColourManagement();
    GetConnectorManager().Reset();
    SetOrigin(Project);
    SetNotReady(false);
}

void CVantilDoc::ApplyDocModel(const CVnDocModel& model)
{
    CVnDocModel* own = GetDocModel();
    if (!OC_VERIFY(own))
        return;
    // The document's pages stay where the new layout lets pages be added.
    const int current = own->GetPageCount();
    // The count was read before this assignment and is set again after it, then
    // SyncPagesFromSpread limits it: 6 pages moved to a layout with a minimum of 4 that cannot add
    // pages end as 4.
    own->AssignLayout(model);
    own->SetPageCount(current);
    SyncPagesFromSpread(0);
}

// ---- Names ----

QString CVantilDoc::GetSpreadName(int index) const
{
    const CVnDocModel* model = GetDocModel();
    const CPtr<CSpread> spread = GetSpread(index);
    if (!model || !spread)
        return {};
    const int count = spread->GetPageCount();
    const int first = model->GetFirstPageIdOfSpread(index);
    const QString numbers = pageNumbers(first, count);
    // The model's name is used here, giving for example "Cover (1,2)", and the spread's own name
    // is ignored.
    if (isNamedPageKind(model->GetType()))
        return model->GetSpreadName(index) + QStringLiteral(" (") + numbers + QLatin1Char(')');

    const QString name = spread->GetDisplayName(false, false);
    // GetDisplayName supplies the text either way; whether the spread has a name of its own
    // decides on the brackets. For page 3, a spread named "Intro" gives "Intro (3)", and an
    // unnamed one displayed as "Page" gives "Page 3".
    const bool named = !spread->GetName().isEmpty();
    if (count == 1)
        return named ? QStringLiteral("%1 (%2)").arg(name).arg(first + 1) : QStringLiteral("%1 %2").arg(name).arg(first + 1);
    return named ? name + QStringLiteral(" (") + numbers + QLatin1Char(')') : name + QLatin1Char(' ') + numbers;
}

QString CVantilDoc::GetPageName(quint32 pageId) const
{
    const CVnDocModel* model = GetDocModel();
    // The range check must come before the cast to int, which could otherwise give a negative
    // page.
    if (!model || pageId > static_cast<quint32>(INT_MAX))
        return {};
    const int page = static_cast<int>(pageId);
    const int spreadIndex = model->GetSpreadIdForPageId(page);
    const CPtr<CSpread> spread = GetSpread(spreadIndex);
    if (!spread)
        return {};
    QString name = QStringLiteral("%1 %2").arg(spread->GetDisplayName(false, false)).arg(page + 1);
    if (isNamedPageKind(model->GetType()))
        name += QStringLiteral(" (") + model->GetSpreadName(spreadIndex) + QLatin1Char(')');
    return name;
}

void CVantilDoc::GetPreviewArea(CSize& size, CRect& rect, int dpi, const CSize* maximum) const
{
    CRect pages;
    CRect content;
    for (const CPtr<CSpread>& spread : m_spreads) {
        if (!spread)
            continue;
        pages = UnionOf(pages, spread->GetPagesRect());
        content = UnionOf(content, spread->GetRenderBounds());
    }
    // Content that hangs off the pages is cut away and blank page area around the content is left
    // out. The result stays in document units, while size is in pixels.
    rect = IntersectionOf(pages, content);
    // A width of 72000 units at 96 dpi becomes 96 pixels.
    size = CSize(MulDiv(rect.Width(), dpi, kVantilDocPagesUnitsPerInch), MulDiv(rect.Height(), dpi, kVantilDocPagesUnitsPerInch));
    // An empty size leaves here too, before it could be used as a divisor below.
    if (!maximum || (size.cx <= maximum->cx && size.cy <= maximum->cy) || size.cx <= 0 || size.cy <= 0)
        return;
    // The smaller ratio keeps the proportions: 800 x 400 within 200 x 200 has ratios 0.25 and 0.5,
    // and becomes 200 x 100.
    const double scale = std::min(static_cast<double>(maximum->cx) / size.cx,
                                  static_cast<double>(maximum->cy) / size.cy);
    size = CSize(static_cast<LONG>(std::lround(size.cx * scale)), static_cast<LONG>(std::lround(size.cy * scale)));
}

// ---- Spread and page maintenance ----

void CVantilDoc::SyncPagesFromSpread(int spreadIndex)
{
    CVnDocModel* model = GetDocModel();
    if (!OC_VERIFY(model))
        return;
    // The count is settled first because the lookup of the first page and the number of pages put
    // back both depend on it.
    const int count = allowedPageCount(*model, model->GetPageCount());
    model->SetPageCount(count);

    const int first = std::max(0, spreadIndex);
    const int firstPage = model->GetFirstPageIdOfSpread(first);
    ObjectsByPage shelf;
    // Spreads before the first one stay untouched. With 8 pages and a first page of 3, the shelf
    // puts back 5 pages.
    shelf.LiftSpreads(*this, firstPage, first);
    shelf.PutBack(*this, count - firstPage);
    RelinkSpreads(first);
}

void CVantilDoc::InsertPages(int pageId, int count)
{
    CVnDocModel* model = GetDocModel();
    if (!OC_VERIFY(model) || count <= 0 || pageId < 0)
        return;
    // With no spread to insert into, raising the count is enough, and pageId is not used.
    if (GetSpreadCount() == 0) {
        model->SetPageCount(model->GetPageCount() + count);
        SyncPagesFromSpread(0);
        return;
    }
    // A page beyond the end is taken to the last spread, where the clamp below appends the new
    // pages.
    int spreadIndex = std::min(model->GetSpreadIdForPageId(pageId), GetSpreadCount() - 1);
    const int first = model->GetFirstPageIdOfSpread(spreadIndex);

    // Frame settings belong to frame positions: keep them from the spread the new pages push on.
    std::vector<SpreadFrameSettings> settings;
    // Pages inserted at the very start of a spread push that spread on as well, so its settings
    // are kept too; otherwise only later spreads are affected.
    for (int i = pageId == first ? spreadIndex : spreadIndex + 1; i < GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = GetSpread(i);
        settings.emplace_back();
        settings.back().Capture(*spread);
        // Captured settings are cleared from the old position, so they do not stay behind with the
        // pages that end up there.
        SpreadFrameSettings::Reset(*spread);
    }

    const CPtr<CSpread> spread = GetSpread(spreadIndex);
    // All new pages go into this one spread for the moment; SyncPagesFromSpread then distributes
    // them as the layout demands.
    spread->InsertPages(std::clamp(pageId - first, 0, spread->GetPageCount()), count);
    model->SetPageCount(model->GetPageCount() + count);
    SyncPagesFromSpread(spreadIndex);

    // With one page per spread, inserting 2 pages at page 3 puts the settings taken from spread 3
    // onto spread 5, and the following ones after it.
    const int target = model->GetSpreadIdForPageId(pageId + count);
    for (size_t i = 0; i < settings.size(); ++i) {
        if (const CPtr<CSpread> later = GetSpread(target + static_cast<int>(i)))
            settings[i].Apply(*later);
    }
    // Frames link by their animation modes, which are back in place only now.
    RelinkSpreads(spreadIndex);
}

void CVantilDoc::RemovePages(ObjectsByPage& shelf, int pageId, int count)
{
    CVnDocModel* model = GetDocModel();
    if (!OC_VERIFY(model) || count <= 0 || pageId < 0)
        return;
    // The spread is looked up before the page count shrinks. The lifted pages stay on the caller's
    // shelf, from which AddPages can put them back.
    const int spreadIndex = model->GetSpreadIdForPageId(pageId);
    shelf.LiftPageRange(*this, pageId, count, false);
    // SyncPagesFromSpread may raise this again: 5 pages less 2 give 3, but a minimum of 4 brings
    // back a fourth page.
    model->SetPageCount(model->GetPageCount() - count);
    SyncPagesFromSpread(spreadIndex);
}

void CVantilDoc::AddPages(ObjectsByPage& shelf)
{
    CVnDocModel* model = GetDocModel();
    if (!OC_VERIFY(model))
        return;
    // The count grows by one for each page record before the pages return, so the model already
    // has places for them.
    model->SetPageCount(model->GetPageCount() + static_cast<int>(shelf.GetPageRecords().size()));
    shelf.PutBackAll(*this);
    SyncPagesFromSpread(model->GetSpreadIdForPageId(shelf.GetFirstPage()));
}

void CVantilDoc::MoveSpread(int from, int to)
{
    OCChangeStamp::Bump();
    if (from < 0 || to < 0 || from >= GetSpreadCount() || to >= GetSpreadCount() || from == to)
        return;
    const CPtr<CSpread> spread = m_spreads[static_cast<size_t>(from)];
    // The target is the index after removal: moving 0 to 2 in A B C D gives B C A D. The local
    // pointer holds the spread between the two steps, and only the order changes here.
    m_spreads.erase(m_spreads.begin() + from);
    m_spreads.insert(m_spreads.begin() + to, spread);
}

void CVantilDoc::RelinkSpreads(int first)
{
    const int type = GetDocType();
    if (type == TypeKeyframeAnimation)
        return;
    if (type == TypeAnimation) {
        // Each frame builds on what the frame before it shows.
        for (int i = std::max(first, 1); i < GetSpreadCount(); ++i) {
            const CPtr<CSpread> previous = GetSpread(i - 1);
            const CPtr<CSpread> frame = GetSpread(i);
            if (!previous || !frame)
                continue;
            // The predecessor's mode decides. If frame 0 has mode 2 and frame 1 mode 0, frame 1
            // gets frame 0 as its master, and frame 2 takes over that same master.
            const int mode = previous->GetAnimationMode();
            if (mode == 0 || mode == 1)
                frame->SetMasterSpread(previous->GetMasterSpread().get());
            else if (OC_VERIFY(mode == 2))
                frame->SetMasterSpread(previous.get());
        }
        return;
    }
    const CPtr<CSpread> master = GetMasterSpread(0);
    for (int i = std::max(first, 0); i < GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = GetSpread(i);
        // The master spread is skipped so that it never becomes its own master.
        if (spread && spread != master)
            spread->SetMasterSpread(master.get());
    }
}

CPtr<CSpread> CVantilDoc::GetMasterSpread(int n) const
{
    if (n < 0)
        return nullptr;
    for (const CPtr<CSpread>& spread : m_spreads) {
        // The countdown runs only for master spreads, because the tests before it stop the
        // evaluation: n = 1 passes over the first master and returns the second.
        if (spread && spread->IsMasterSpread() && n-- == 0)
            return spread;
    }
    return nullptr;
}

bool CVantilDoc::AddRolloverLayers(int spreadIndex, quint32 kinds)
{
    const CPtr<CSpread> spread = GetSpread(spreadIndex);
    if (!spread)
        return false;
    std::vector<quint32> missing;
    // The kinds are bits, so 5 asks for 1 and 4. Kinds the spread already has are dropped, and if
    // none remain no command group is opened.
    for (const quint32 kind : {1u, 2u, 4u, 8u}) {
        if ((kinds & kind) && !spread->FindWebStateLayer(kind))
            missing.push_back(kind);
    }
    if (missing.empty())
        return false;

    const CCmdGroupScope group(this);
    for (const quint32 kind : missing) {
        if (kind == 1) {
            // The first layer shows the Normal state.
            const CPtr<CLayer> first = spread->GetFirstLayer();
            if (!OC_VERIFY(first))
                continue;
            // No layer is added for this kind: the first layer's flag changes, and the step is
            // handed both the old flag and the new one.
            DoCommand(CPtr<OCCmd>(MakePtr<CRolloverStateStep>(first, first->GetWebFlag(), kind)));
            if (!IsAuxiliary()) {
                CLayersEditHint changed(CLayersEditHint::kChanged);
                changed.AddLayer(first);
                BroadcastHint(Broadcast::LayersEdited, &changed);
            }
            continue;
        }
        const CPtr<CLayer> layer = MakePtr<CLayer>(GetWebStateName(kind));
        layer->SetWebFlag(kind);
        // The layer count is read again on each pass, so new layers are placed in the order 2, 4,
        // 8.
        DoCommand(CPtr<OCCmd>(MakePtr<CInsertLayerStep>(spread.get(), spread->GetLayerCount(), layer)));
    }
    if (!IsAuxiliary()) {
        CLayersEditHint added(CLayersEditHint::kAdded);
        BroadcastHint(Broadcast::LayersEdited, &added);
        BroadcastHint(Broadcast::SelectionChanging);
        BroadcastHint(Broadcast::SelectionChanged);
    }
    return true;
}

// ---- Animation frames ----

void CVantilDoc::VisitUnderlyingFrames(int frame, CObjectVisitor& visitor)
{
    const CPtr<CSpread> spread = GetSpread(frame);
    if (!OC_VERIFY(!IsBusy()) || !OC_VERIFY(spread))
        return;
    for (const int i : underlyingFrames(*this, frame)) {
        if (const CPtr<CSpread> beneath = GetSpread(i))
            visitor.VisitSpread(beneath.get());
    }
    // Clearing the caches here keeps what the frames beneath left in them from carrying over to
    // the frame itself, which is visited last.
    ResetConnectorCaches();
    visitor.VisitSpread(spread.get());
}

void CVantilDoc::RenderUnderlyingFrames(int frame, OrvexGDI::RenderTargetContext* context)
{
    const CPtr<CSpread> spread = GetSpread(frame);
    if (!OC_VERIFY(!IsBusy()) || !OC_VERIFY(spread && context))
        return;
    for (const int i : underlyingFrames(*this, frame)) {
        if (const CPtr<CSpread> beneath = GetSpread(i))
            beneath->Render(context);
    }
    ResetConnectorCaches();
    spread->Render(context);
}

// ---- Small queries and settings ----

bool CVantilDoc::HasContent() const
{
    // One object makes any other document count as filled, but a keyframe animation needs two.
    InfoVisitor counter;
    counter.VisitSpreads(m_spreads);
    // A keyframe animation always holds its camera.
    return counter.GetObjectCount() > (IsKeyframeAnimation() ? 1 : 0);
}

bool CVantilDoc::IsEmptyAndUnmodified() const
{
    return !IsAuxiliary() && !HasContent() && !IsModified();
}

QString CVantilDoc::GetSpreadUnitName(bool plural) const
{
    constexpr unsigned kFrame = 530;
    constexpr unsigned kFrames = 585;
    constexpr unsigned kPage = 556;
    constexpr unsigned kPages = 584;
    if (IsAnimation())
        return LoadResString(plural ? kFrames : kFrame);
    return LoadResString(plural ? kPages : kPage);
}

CRect CVantilDoc::GetMaxSpreadRect() const
{
    const CVnDocModel* model = GetDocModel();
    if (!model)
        return {};
    // Width and height are maximised separately, so the result may match no single spread: 300 x
    // 200 and 200 x 400 give 300 x 400.
    CSize largest;
    for (int spread = 0; spread < model->GetSpreadCount(); ++spread) {
        const int first = model->GetFirstPageIdOfSpread(spread);
        const int count = model->GetPageCountOfSpread(spread);
        if (count <= 0)
            continue;
        CRect pages = model->GetPageRect(first);
        for (int page = first + 1; page < first + count; ++page)
            pages = UnionOf(pages, model->GetPageRect(page), UnionSkips::Nothing);
        largest.cx = std::max(largest.cx, pages.Width());
        largest.cy = std::max(largest.cy, pages.Height());
    }
    return CRect(0, 0, largest.cx, largest.cy);
}

void CVantilDoc::SetDrawingScale(const CDrawingScale& scale)
{
    // The clone is made before reset drops the old scale, so the document's own scale may be
    // passed in.
    m_drawingScale.reset(scale.Clone());
}

int CVantilDoc::GetRenderPixelFormat() const
{
    return m_colourManagement && m_colourManagement->GetColourMode() == 1 ? 1 : 0;
}

int CVantilDoc::GetDocumentTypeProperty() const
{
    const CVnDocModel* model = GetDocModel();
    return model ? model->GetDocumentType() : 0;
}

void CVantilDoc::SetDocumentTypeProperty(int type)
{
    if (CVnDocModel* model = GetDocModel())
        model->SetDocumentType(type);
}

int CVantilDoc::CountTemplateDocuments() const
{
    const DocTemplateHost* host = GetDocTemplateHost();
    return host ? host->GetDocumentCount() : 1;
}
