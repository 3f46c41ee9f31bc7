#include "document/ObjectDefaults.h"

#include "connectors/DimensionLineDo.h"
#include "connectors/DimensionStyle.h"
#include "document/BroadcastCodes.h"
#include "document/BrushPressureDisplay.h"
#include "document/ObjectDefault.h"
#include "document/Selection.h"
#include "document/StrokeBrushManager_App.h"
#include "document/StrokeBrushManager_Doc.h"
#include "document/SynchroniseDefaultsTable.h"
#include "document/TextAtts.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Connector.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/DoFX.h"
#include "objects/FilledDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffects.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/StyleSheet.h"
#include "text/TextAtt.h"
#include "text/TextAttAtts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <initializer_list>

OC_IMPLEMENT_DYNCREATE(CObjectDefaults, "CObjectDefaults")

namespace {

constexpr COLORREF kDefaultBlack = 0x000000;
constexpr COLORREF kDefaultWhite = 0xFFFFFF;
constexpr COLORREF kDefaultGrey = 0x808080;
constexpr const char* kDefaultsList = "Defaults";
constexpr const char* kChainLineWidth = "ChainLineWidth";
constexpr const char* kLineStyleStroke = "LineStyleStroke";
constexpr const char* kLineStyleEdge = "LineStyleEdge";
constexpr const char* kPressureItem = "Pressure";
constexpr const char* kDimensionStyles = "DimensionStyles";
// The fields a dimension line takes from the defaults: precision, unit and text position.
constexpr int kDimensionDefaultsMask = CDsBase::kPrecision | CDsBase::kUnit | CDsBase::kTextPos;
// The width a brush line keeps at no pressure, as a fraction of its full width.
constexpr double kDefaultPressureFloor = 0.1;
// Ten inches, as for the line widths.
constexpr double kLargestChainLineWidth = 720000.0;

// The built-in edge: a brush stroke drawn outside the shape only.
std::unique_ptr<OrvexGDI::CLineStyleStroke> BuiltInEdgeStroke()
{
    auto edge = std::make_unique<OrvexGDI::CLineStyleStroke>(CObjectDefaults::GetDefaultEdgeWidth());
    edge->SetEdgeSide(OrvexGDI::CLineStyle::EdgeOuter);
    return edge;
}

std::unique_ptr<OrvexGDI::CPressureProfile> BuiltInPressure()
{
    auto profile = std::make_unique<OrvexGDI::CPressureProfile>();
    profile->SetRangeLower(kDefaultPressureFloor);
    return profile;
}

// target with the attributes in mask taken from style; it stays a brush stroke whatever the style's kind, and
// belongs to no document's brush collection, since the defaults outlive any one of them.
void MergeDefaultStroke(std::unique_ptr<OrvexGDI::CLineStyleStroke>& target, const OrvexGDI::CLineStyle& style,
                        int mask)
{
    std::unique_ptr<OrvexGDI::CLineStyle> merged =
        OrvexGDI::CLineStyle::SetMasked(*target, style, mask & ~OrvexGDI::CLineStyle::MaskKind);
    if (auto* stroke = dynamic_cast<OrvexGDI::CLineStyleStroke*>(merged.get())) {
        merged.release();
        target.reset(stroke);
        target->GetStroke().SetManager(nullptr);
    }
}

// The stored stroke under name; of another class, or unreadable, it leaves the one there is.
void ReadDefaultStroke(IClassProperty* node, const char* name, std::unique_ptr<OrvexGDI::CLineStyleStroke>& target)
{
    IClassProperty* child = node->GetChild(name);
    if (!child)
        return;
    std::unique_ptr<OrvexGDI::CLineStyleStroke> stroke(ReadChildObject<OrvexGDI::CLineStyleStroke>(child));
    if (stroke)
        target = std::move(stroke);
}

bool ValidDefaultKind(int kind)
{
    return kind >= 0 && kind < CObjectDefaults::kKindCount;
}

bool IsBrushStrokeLine(const OrvexGDI::CLineStyle* line)
{
    return dynamic_cast<const OrvexGDI::CLineStyleStroke*>(line) != nullptr;
}

bool LineShowsNothing(const OrvexGDI::CLineStyle* line)
{
    return !line || line->IsNone() || line->GetWidth() <= 0.0;
}

// A copy of fill with its controls moved from rectangle from onto rectangle to; an empty rectangle moves nothing.
std::unique_ptr<OrvexGDI::CFill> MovedDefaultFill(const OrvexGDI::CFill& fill, const CRect& to, const CRect& from)
{
    std::unique_ptr<OrvexGDI::CFill> copy = fill.Clone();
    if (!to.IsRectEmpty() && !from.IsRectEmpty())
        copy->Transform(to, from);
    return copy;
}

// A default fitted to an object's bounds.
std::unique_ptr<OrvexGDI::CFill> FittedDefaultFill(const OrvexGDI::CFill& fill, const CRect& bounds)
{
    return MovedDefaultFill(fill, bounds, OrvexGDI::CFill::GetDefaultControlRect());
}

// An object's fill as a default, kept on the default control rectangle.
std::unique_ptr<OrvexGDI::CFill> StoredDefaultFill(const OrvexGDI::CFill& fill, const CRect& bounds)
{
    return MovedDefaultFill(fill, OrvexGDI::CFill::GetDefaultControlRect(), bounds);
}

// The parts every kind's look holds.
constexpr LookMask kStoredParts = kPaintParts | LookPart::LayerEffects | LookPart::ThreeD;

// A copy of fill with change made to it.
template <class Change>
std::shared_ptr<const OrvexGDI::CFill> ChangedFill(const OrvexGDI::CFill& fill, Change change)
{
    std::unique_ptr<OrvexGDI::CFill> copy = fill.Clone();
    change(*copy);
    return copy;
}

// The settings of look's fill parts (alpha, blend mode, shade) made on own's fills.
// The defaults hold only values a fill can take: alpha clamped to a byte, a blend mode the fills know (else
// Normal).
BYTE DefaultAlpha(int alpha) { return BYTE(std::clamp(alpha, 0, 255)); }

int DefaultBlendMode(int mode) { return mode >= 0 && mode < Fill::BlendModeCount ? mode : int(Fill::Normal); }

void SetDefaultFillSettings(CObjectLook& own, const CObjectLook& look, LookMask parts)
{
    if (parts.testFlag(LookPart::BrushAlpha))
        own.SetBrushFill(ChangedFill(*own.GetBrushFill(), [&](OrvexGDI::CFill& f) { f.SetAlpha(DefaultAlpha(look.GetBrushAlpha())); }));
    if (parts.testFlag(LookPart::PenAlpha))
        own.SetPenFill(ChangedFill(*own.GetPenFill(), [&](OrvexGDI::CFill& f) { f.SetAlpha(DefaultAlpha(look.GetPenAlpha())); }));
    if (parts.testFlag(LookPart::BrushBlendMode))
        own.SetBrushFill(ChangedFill(*own.GetBrushFill(), [&](OrvexGDI::CFill& f) { f.SetBlendMode(DefaultBlendMode(look.GetBrushBlendMode())); }));
    if (parts.testFlag(LookPart::PenBlendMode))
        own.SetPenFill(ChangedFill(*own.GetPenFill(), [&](OrvexGDI::CFill& f) { f.SetBlendMode(DefaultBlendMode(look.GetPenBlendMode())); }));
    if (parts.testFlag(LookPart::Shade)) {
        own.SetBrushFill(ChangedFill(*own.GetBrushFill(), [&](OrvexGDI::CFill& f) { f.SetShade(look.GetShade()); }));
        own.SetPenFill(ChangedFill(*own.GetPenFill(), [&](OrvexGDI::CFill& f) { f.SetShade(look.GetShade()); }));
    }
    if (parts.testFlag(LookPart::BrushShade))
        own.SetBrushFill(ChangedFill(*own.GetBrushFill(), [&](OrvexGDI::CFill& f) { f.SetShade(look.GetBrushShade()); }));
    if (parts.testFlag(LookPart::PenShade))
        own.SetPenFill(ChangedFill(*own.GetPenFill(), [&](OrvexGDI::CFill& f) { f.SetShade(look.GetPenShade()); }));
}

CFilledDo* FirstSelectedFilled(CVantilDoc* document)
{
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection)
        return nullptr;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (auto* filled = dynamic_cast<CFilledDo*>(object.get()))
            return filled;
    }
    return nullptr;
}

// Whether fill, as it sits on its object, is already the stored default (fills without controls only, where the
// comparison needs no transform); spares the copy on every edit of a synchronised selection.
bool FillWithoutPlace(const OrvexGDI::CFill& fill)
{
    return fill.IsSolid() || fill.IsNone() || fill.GetControls().empty();
}

bool SameDefaultFill(const OrvexGDI::CFill& fill, const OrvexGDI::CFill& stored)
{
    return FillWithoutPlace(fill) && FillWithoutPlace(stored) && fill.IsUntransformedEqual(stored);
}

// The object's bounds when one of fills sits on it, else none: a fill without place never moves with them, and
// asking for the bounds after an edit rebuilds the object's geometry, which the selection's every notice would
// pay for.
CRect PlacedFillBounds(CBaseDo* object, std::initializer_list<const OrvexGDI::CFill*> fills)
{
    if (!object)
        return CRect();
    for (const OrvexGDI::CFill* fill : fills)
        if (fill && !FillWithoutPlace(*fill))
            return object->GetBounds();
    return CRect();
}

// The current line and line colour from object (the first selected filled object), else from kind 2.
void TakeCurrentLine(CObjectDefaults& defaults, CFilledDo* object)
{
    constexpr int kFallback = CObjectDefaults::kOtherObjects;
    const OrvexGDI::CLineStyle* line =
        object ? std::as_const(*object).GetLineStyle() : defaults.GetLineStyle(kFallback);
    const OrvexGDI::CFill* pen = object ? object->GetPenFill() : defaults.GetPenFill(kFallback);
    if (!OC_VERIFY(line && pen))
        return;
    // A brush stroke's line belongs to the brush defaults: the current line stays the plain one it was.
    if (!IsBrushStrokeLine(line) && !(*line == *defaults.GetLineStyle(CObjectDefaults::kCurrent)))
        defaults.SetLineStyle(CObjectDefaults::kCurrent, *line, OrvexGDI::CLineStyle::MaskAll);
    defaults.SetPenFill(CObjectDefaults::kCurrent, *pen, PlacedFillBounds(object, {pen}));
}

// The current fill and transparency the same way.
void TakeCurrentFill(CObjectDefaults& defaults, CFilledDo* object)
{
    constexpr int kFallback = CObjectDefaults::kOtherObjects;
    const OrvexGDI::CFill* brush = object ? object->GetBrushFill(false, false) : defaults.GetBrushFill(kFallback);
    const OrvexGDI::CFill* transparency = object ? object->GetTransparency() : defaults.GetTransparency(kFallback);
    CObjectLook look;
    if (brush)
        look.SetBrushFill(CObjectLook::Borrow(brush));
    if (transparency)
        look.SetTransparency(CObjectLook::Borrow(transparency));
    defaults.SetLook(CObjectDefaults::kCurrent, look, kStoredParts, PlacedFillBounds(object, {brush, transparency}));
}

// What new text takes of a kind's glyph attributes: their differences from the style sheet's defaults, but
// never a language (new text takes the document's) nor a spelling verdict.
CPtr<Lettrix::CGlyphAttsDelta> NewTextGlyphDelta(const CTextAtts& atts)
{
    const CPtr<Lettrix::CGlyphAttsDelta> stored = atts.GetGlyphDelta();
    if (!stored)
        return nullptr;
    CPtr<Lettrix::CGlyphAttsDelta> delta = stored->GetMutable();
    delta->Remove(Lettrix::GlyphIntLanguage);
    delta->Remove(Lettrix::GlyphIntSpellStatus);
    return delta;
}

// The glyph attributes of text as a default: its colour, outline and their transparency belong to the fills
// and line of the kind, which give them to new text fitted to its own bounds.
CPtr<Lettrix::CGlyphAtts> DefaultGlyphLook(const Lettrix::CStyleSheet& sheet, const CPtr<Lettrix::CGlyphAtts>& glyph)
{
    const CPtr<Lettrix::CGlyphAtts> plain = sheet.GetDefaultGlyphAtts();
    CPtr<Lettrix::CGlyphAttsDelta> delta = Lettrix::CGlyphAttsRange(glyph).GetDelta(sheet)->GetMutable();
    for (const Lettrix::GlyphAtt kind : {Lettrix::GlyphAttFill, Lettrix::GlyphAttFillTransparency,
                                         Lettrix::GlyphAttOutlineLineStyle, Lettrix::GlyphAttOutlineLineFill})
        delta->Remove(kind);
    delta->Remove(Lettrix::GlyphIntSpellStatus);
    return plain->ApplyToCopy(*delta);
}

std::unique_ptr<CTextAtts> CopyOfDefaultTextAtts(const CTextAtts& atts)
{
    auto copy = std::make_unique<CTextAtts>();
    const Lettrix::CGlyphAttsRange* glyph = atts.GetGlyphAttsRange();
    const Lettrix::CParaAttsRange* para = atts.GetParaAttsRange();
    copy->Assign(atts.GetRoot(), glyph ? glyph->GetReference() : nullptr, para ? para->GetReference() : nullptr,
                 atts.GetTextAttAtts());
    return copy;
}

// A table without a document holds no text attributes, only frame settings, so only those compare with it.
bool SameDefaultText(const CTextAtts& a, const CTextAtts& b)
{
    if (a.GetRoot() && b.GetRoot())
        return a.IsEqual(b);
    CTextAtts aFrame;
    CTextAtts bFrame;
    aFrame.Assign(nullptr, nullptr, nullptr, a.GetTextAttAtts());
    bFrame.Assign(nullptr, nullptr, nullptr, b.GetTextAttAtts());
    return aFrame.IsEqual(bFrame);
}

bool SynchronisesSwitch(int flags, int index)
{
    return (flags & CObjectDefaults::kSyncEverything) || CSynchroniseDefaultsTable::Instance()->GetSwitch(index);
}

} // namespace

CObjectDefaults::CObjectDefaults() : CObjectDefaults(nullptr, false) {}

CObjectDefaults::CObjectDefaults(CVantilDoc* document, bool animation)
    : CConfigurableFromFile(OCFileName(animation ? QStringLiteral("Animation Object Defaults")
                                                 : QStringLiteral("Object Defaults"))),
      m_document(document), m_animation(animation),
      m_brushTransparency(std::make_unique<OrvexGDI::CTransparencyNone>())
{
    buildBuiltIns();
}

CObjectDefaults::~CObjectDefaults() = default;

const CObjectDefaults& CObjectDefaults::BuiltIn()
{
    static const CObjectDefaults defaults;
    return defaults;
}

const CObjectDefaults& CObjectDefaults::Of(const CVantilDoc* document)
{
    const CObjectDefaults* own = document ? document->GetObjectDefaults() : nullptr;
    return own ? *own : BuiltIn();
}

// ---- Built-in defaults ----

void CObjectDefaults::buildBuiltIns()
{
    for (int kind = 0; kind < kKindCount; ++kind) {
        const bool textKind = kind == kArtisticText || kind == kFrameText;
        CObjectLook look;
        // Animation frames are drawn without outlines.
        const bool noLine = textKind || m_animation;
        if (noLine)
            look.SetLineStyle(std::make_shared<const OrvexGDI::CLineStyleNone>());
        else
            look.SetLineStyle(std::make_shared<const OrvexGDI::CLineStyleSolid>(GetDefaultLineWidth()));
        if (kind == kArtisticText || kind == kDimensionLines)
            look.SetBrushFill(std::make_shared<const OrvexGDI::CFillSolid>(kDefaultBlack, QString(), BYTE(255)));
        else if (kind == kFrameText)
            look.SetBrushFill(std::make_shared<const OrvexGDI::CFillNone>());
        else
            look.SetBrushFill(std::make_shared<const OrvexGDI::CFillSolid>(noLine ? kDefaultGrey : kDefaultWhite,
                                                                         QString(), BYTE(255)));
        look.SetPenFill(std::make_shared<const OrvexGDI::CFillSolid>());
        look.SetTransparency(std::make_shared<const OrvexGDI::CTransparencyNone>());
        const CDoFX noEffects(nullptr);
        look.SetLayerEffects(nullptr, noEffects.GetScaleWithObjectValue(), noEffects.GetApplyToText());
        look.SetThreeD(false, nullptr);
        m_looks[kind] = look;
        buildTextDefaults(kind);
        m_keptRecordParts[kind] = CPropertySubtree();
    }
    m_keptItems = CPropertySubtree();
    for (std::unique_ptr<CDsBase>& style : m_dimensionStyles)
        style = std::make_unique<CDsBase>();
    m_dimensionDisplayUnits = true;
    m_lineStyleStroke = std::make_unique<OrvexGDI::CLineStyleStroke>(GetDefaultStrokeWidth());
    m_lineStyleEdge = BuiltInEdgeStroke();
    m_pressure = BuiltInPressure();
    m_chainLineWidth = kDefaultChainLineWidth;
}

void CObjectDefaults::buildTextDefaults(int kind)
{
    m_textAtts[kind] = std::make_unique<CTextAtts>(textRoot(), kind);
}

Lettrix::CRoot* CObjectDefaults::textRoot() const
{
    return m_document ? m_document->GetTextRoot() : nullptr;
}

void CObjectDefaults::SetLineStyleStroke(const OrvexGDI::CLineStyle& style, int mask)
{
    MergeDefaultStroke(m_lineStyleStroke, style, mask);
}

void CObjectDefaults::SetLineStyleEdge(const OrvexGDI::CLineStyle& style, int mask)
{
    MergeDefaultStroke(m_lineStyleEdge, style, mask);
}

void CObjectDefaults::SetStrokeFlow(double flow) { m_lineStyleStroke->SetFlow(flow); }

void CObjectDefaults::SetPressureProfile(const OrvexGDI::CPressureProfile& profile)
{
    if (!OC_VERIFY(m_pressure))
        return;
    *m_pressure = profile;
    m_lineStyleStroke->SetPressureProfile(m_pressure.get());
    std::unique_ptr<OrvexGDI::CLineStyle> line = m_looks[kOtherObjects].GetLineStyle()->Clone();
    line->SetPressureProfile(m_pressure.get());
    m_looks[kOtherObjects].SetLineStyle(std::move(line));
}

namespace {
constexpr unsigned kNaturalMediaFolderText = 35208;

// The project's brush under brush's id, else a copy of brush that the project keeps from now on, so that lines
// made with it are saved with their brush and an edit in one project never reaches the library.
CPtr<OrvexGDI::CStroke_Brush> ProjectBrushFor(const OrvexGDI::CStroke_Brush& brush, OCCryptoObjectManager* project)
{
    if (auto* held = project ? dynamic_cast<OrvexGDI::CStroke_Brush*>(project->Find(brush.GetID())) : nullptr)
        return CPtr<OrvexGDI::CStroke_Brush>(held);
    CPtr<OrvexGDI::CStroke_Brush> copy = brush.CloneBrush();
    if (project)
        project->Add(CPtr<OCCryptoObject>(copy));
    return copy;
}

// A stroke keeps a brush it can find: its own, or the one named by its id in the project or the library (a
// choice stored with the settings or a project). A stroke without any takes the first brush of folder.
void TakeFirstBrush(OrvexGDI::CLineStyleStroke& style, const StrokeBrushManager_App& library, const QString& folder,
                    OCCryptoObjectManager* project)
{
    OrvexGDI::CStroke& stroke = style.GetStroke();
    if (stroke.GetBrush())
        return;
    const OCCryptoID id = stroke.GetBrushID();
    const OCCryptoObject* named = id.IsNull() ? nullptr : project ? project->Find(id) : nullptr;
    if (!named && !id.IsNull())
        named = library.Find(id);
    const auto* brush = dynamic_cast<const OrvexGDI::CStroke_Brush*>(named);
    if (!brush)
        brush = FindFirstBrushInFolder(library, folder);
    if (brush)
        stroke.SetBrush(ProjectBrushFor(*brush, project));
}
} // namespace

void CObjectDefaults::AssignDefaultBrushes(bool stroke, bool edge, const StrokeBrushManager_App* library)
{
    if (!library)
        library = StrokeBrushManager_App::LoadedInstance();
    if (!library || library->GetFolders().isEmpty())
        return;
    // The library's root: the parent of its first folder, which lies directly below the root.
    const QDir base(QFileInfo(library->GetFolders().first()).path());
    OCCryptoObjectManager* project = m_document ? m_document->GetStrokeBrushManager() : nullptr;
    if (stroke && m_lineStyleStroke)
        TakeFirstBrush(*m_lineStyleStroke, *library, base.filePath(LoadResString(kNaturalMediaFolderText)), project);
    if (stroke && m_lineStyleStroke)
        if (const OrvexGDI::CStroke_Brush* brush = m_lineStyleStroke->GetStroke().GetBrush(); brush && brush->GetParams())
            CBrushPressureDisplay::Show(*brush->GetParams());
    if (edge && m_lineStyleEdge)
        TakeFirstBrush(*m_lineStyleEdge, *library, base.filePath(QStringLiteral("Edges")), project);
}

void CObjectDefaults::ResetToDefaults()
{
    buildBuiltIns();
    AssignDefaultBrushes(true, true);
    refreshCurrent();
}

void CObjectDefaults::ClearBeforeLoad()
{
    // What the stored file lacks or holds damaged stays built in.
    buildBuiltIns();
}

// ---- Inspect ----

int CObjectDefaults::GetKind(const CBaseDo* object)
{
    if (!object)
        return kOtherObjects;
    if (dynamic_cast<const CDimensionLineDo*>(object))
        return kDimensionLines;
    if (AsConnector(object))
        return kConnectors;
    if (object->IsFrameText(false))
        return kFrameText;
    if (object->IsArtisticText())
        return kArtisticText;
    return kOtherObjects;
}

const OrvexGDI::CLineStyle* CObjectDefaults::GetLineStyle(int kind) const
{
    return ValidDefaultKind(kind) ? m_looks[kind].GetLineStyle() : nullptr;
}

const OrvexGDI::CFill* CObjectDefaults::GetPenFill(int kind) const
{
    return ValidDefaultKind(kind) ? m_looks[kind].GetPenFill() : nullptr;
}

const OrvexGDI::CFill* CObjectDefaults::GetBrushFill(int kind) const
{
    return ValidDefaultKind(kind) ? m_looks[kind].GetBrushFill() : nullptr;
}

const OrvexGDI::CFill* CObjectDefaults::GetTransparency(int kind) const
{
    return ValidDefaultKind(kind) ? m_looks[kind].GetTransparency() : nullptr;
}

const CTextAtts* CObjectDefaults::GetTextAtts(int kind) const
{
    return ValidDefaultKind(kind) ? m_textAtts[kind].get() : nullptr;
}

const CObjectLook& CObjectDefaults::GetLook(int kind) const
{
    static const CObjectLook none;
    return ValidDefaultKind(kind) ? m_looks[kind] : none;
}

bool CObjectDefaults::GetThreeD(int kind) const
{
    return ValidDefaultKind(kind) && m_looks[kind].GetThreeD();
}

// ---- Change the defaults ----

void CObjectDefaults::SetLook(int kind, const CObjectLook& look, LookMask mask, const CRect& bounds)
{
    const LookMask parts = look.GetParts() & mask;
    if (kind == kAllKinds) {
        for (int each = 0; each < kKindCount; ++each)
            setKindLook(each, look, parts, bounds);
    } else if (ValidDefaultKind(kind)) {
        setKindLook(kind, look, parts, bounds);
    }
}

void CObjectDefaults::setKindLook(int kind, const CObjectLook& look, LookMask parts, const CRect& bounds)
{
    CObjectLook& own = m_looks[kind];
    if (parts.testFlag(LookPart::LineStyle)) {
        const OrvexGDI::CLineStyle* style = look.GetLineStyle() ? look.GetLineStyle() : OrvexGDI::CLineStyle::GetNull();
        if (!(*style == *own.GetLineStyle()) || look.GetLineMask() != int(OrvexGDI::CLineStyle::MaskAll)) {
            if (std::unique_ptr<OrvexGDI::CLineStyle> merged =
                    OrvexGDI::CLineStyle::SetMasked(*own.GetLineStyle(), *style, look.GetLineMask()))
                own.SetLineStyle(std::move(merged));
        }
    }
    const OrvexGDI::CFillNone noFill;
    const OrvexGDI::CTransparencyNone noTransparency;
    const auto storedFill = [&](const OrvexGDI::CFill* given, const OrvexGDI::CFill& none) -> const OrvexGDI::CFill& {
        return given ? *given : none;
    };
    if (parts.testFlag(LookPart::PenFill)) {
        const OrvexGDI::CFill& fill = storedFill(look.GetPenFill(), noFill);
        if (!fill.IsTransparency() && !SameDefaultFill(fill, *own.GetPenFill()))
            own.SetPenFill(StoredDefaultFill(fill, bounds));
    }
    if (parts.testFlag(LookPart::BrushFill)) {
        const OrvexGDI::CFill& fill = storedFill(look.GetBrushFill(), noFill);
        if (!fill.IsTransparency() && !SameDefaultFill(fill, *own.GetBrushFill()))
            own.SetBrushFill(StoredDefaultFill(fill, bounds));
    }
    if (parts.testFlag(LookPart::Transparency)) {
        const OrvexGDI::CFill& transparency = storedFill(look.GetTransparency(), noTransparency);
        if (transparency.IsTransparency() && !SameDefaultFill(transparency, *own.GetTransparency()))
            own.SetTransparency(StoredDefaultFill(transparency, bounds));
    }
    SetDefaultFillSettings(own, look, parts);
    if (parts.testFlag(LookPart::LayerEffects)) {
        // A set with every effect off gives new objects nothing to draw.
        const CLayerEffects* effects = look.GetLayerEffects();
        own.SetLayerEffects(effects && effects->IsAnyEnabled() ? CObjectLook::Share(effects) : nullptr,
                            look.GetEffectsScaleWithObject(), look.GetEffectsApplyToText());
    }
    if (parts.testFlag(LookPart::ThreeD)) {
        // A look without parameters switches the effect and keeps the kind's.
        const CPropertySubtree* parameters = look.GetThreeDParameters() ? look.GetThreeDParameters()
                                                                        : own.GetThreeDParameters();
        own.SetThreeD(look.GetThreeD(),
                      parameters ? std::make_shared<const CPropertySubtree>(*parameters) : nullptr);
    }
}

void CObjectDefaults::SetLineStyle(int kind, const OrvexGDI::CLineStyle& style, int mask)
{
    const OrvexGDI::CLineStyle* own = GetLineStyle(kind);
    if (!own)
        return;
    CObjectLook look;
    look.SetLineStyle(CObjectLook::Borrow(&style), mask & ~int(OrvexGDI::CLineStyle::MaskOffset));
    SetLook(kind, look, LookPart::LineStyle, CRect());
    // A kind's line never takes an offset this way: it goes back to 0.
    if (GetLineStyle(kind)->GetOffset() != 0.0) {
        std::unique_ptr<OrvexGDI::CLineStyle> plain = GetLineStyle(kind)->Clone();
        plain->SetOffset(0.0);
        look.SetLineStyle(std::move(plain), OrvexGDI::CLineStyle::MaskOffset);
        SetLook(kind, look, LookPart::LineStyle, CRect());
    }
}

void CObjectDefaults::SetAllLineStyles(const OrvexGDI::CLineStyle& style, int mask)
{
    CObjectLook look;
    look.SetLineStyle(CObjectLook::Borrow(&style), mask);
    SetLook(kAllKinds, look, LookPart::LineStyle, CRect());
}

void CObjectDefaults::SetPenFill(int kind, const OrvexGDI::CFill& fill, const CRect& bounds)
{
    CObjectLook look;
    look.SetPenFill(CObjectLook::Borrow(&fill));
    SetLook(kind, look, LookPart::PenFill, bounds);
}

void CObjectDefaults::SetBrushFill(int kind, const OrvexGDI::CFill& fill, const CRect& bounds)
{
    CObjectLook look;
    look.SetBrushFill(CObjectLook::Borrow(&fill));
    SetLook(kind, look, LookPart::BrushFill, bounds);
}

void CObjectDefaults::SetTransparency(int kind, const OrvexGDI::CFill& transparency, const CRect& bounds)
{
    CObjectLook look;
    look.SetTransparency(CObjectLook::Borrow(&transparency));
    SetLook(kind, look, LookPart::Transparency, bounds);
}

void CObjectDefaults::SetAllPenFills(const OrvexGDI::CFill& fill)
{
    SetPenFill(kAllKinds, fill, CRect());
}

void CObjectDefaults::SetAllBrushFills(const OrvexGDI::CFill& fill)
{
    SetBrushFill(kAllKinds, fill, CRect());
}

void CObjectDefaults::SetAllTransparencies(const OrvexGDI::CFill& transparency)
{
    SetTransparency(kAllKinds, transparency, CRect());
}

void CObjectDefaults::SetAllPenFillsAlpha(int alpha)
{
    CObjectLook look;
    look.SetPenAlpha(alpha);
    SetLook(kAllKinds, look, LookPart::PenAlpha, CRect());
}

void CObjectDefaults::SetAllPenFillsBlendMode(int mode)
{
    CObjectLook look;
    look.SetPenBlendMode(mode);
    SetLook(kAllKinds, look, LookPart::PenBlendMode, CRect());
}

void CObjectDefaults::SetAllBrushFillsAlpha(int alpha)
{
    CObjectLook look;
    look.SetBrushAlpha(alpha);
    SetLook(kAllKinds, look, LookPart::BrushAlpha, CRect());
}

void CObjectDefaults::SetAllBrushFillsBlendMode(int mode)
{
    CObjectLook look;
    look.SetBrushBlendMode(mode);
    SetLook(kAllKinds, look, LookPart::BrushBlendMode, CRect());
}

void CObjectDefaults::ApplyGlyphDeltaToDefault(const Lettrix::CGlyphAttsDelta& delta, int kind)
{
    if (ValidDefaultKind(kind))
        m_textAtts[kind]->ApplyGlyphDelta(delta);
}

void CObjectDefaults::CopyTextAtts(int kind, const CTextAtt& text)
{
    Lettrix::CRoot* root = textRoot();
    if (!ValidDefaultKind(kind) || !root)
        return;
    CPtr<Lettrix::CGlyphAtts> glyph;
    CPtr<Lettrix::CParaAtts> para;
    {
        const auto guard = text.Lock();
        const CPtr<Lettrix::CSelection> start = MakePtr<Lettrix::CSelection>(&text.GetStory());
        glyph = start->GetGlyphAtts();
        para = start->GetParaAttsRange().GetReference();
    }
    if (!glyph || !para)
        return;
    m_textAtts[kind]->Assign(root, DefaultGlyphLook(root->GetStyleSheet(), glyph), para, text.GetFrameAtts());
}

// ---- Apply ----

void CObjectDefaults::ApplyTo(CBaseDo* object, bool closed, bool brush) const
{
    if (!object)
        return;
    const int kind = GetKind(object);
    const CRect bounds = object->GetBounds();
    object->ApplyLook(lookFor(*object, kind, closed, brush, bounds), kWholeLook);
    if (!dynamic_cast<CNewBitmapDo*>(object))
        ApplyTextDefaults(object, kind);
    if (auto* line = dynamic_cast<CDimensionLineDo*>(object)) {
        line->SetDisplayUnits(m_dimensionDisplayUnits);
        line->SetDimensionStyle(*m_dimensionStyles[1], kDimensionDefaultsMask);
    }
}

CObjectLook CObjectDefaults::lookFor(CBaseDo& object, int kind, bool closed, bool brush, const CRect& bounds) const
{
    const CObjectLook& own = m_looks[kind];
    CObjectLook look;
    look.TakeFrom(own, LookMask(LookPart::LayerEffects) | LookPart::ThreeD);
    // Parameters the kind has none of leave the object's own.
    if (const CPropertySubtree* parameters = own.GetThreeDParameters(); parameters && parameters->IsEmpty())
        look.SetThreeD(own.GetThreeD(), nullptr);
    look.SetPenFill(FittedDefaultFill(*own.GetPenFill(), bounds));
    look.SetTransparency(FittedDefaultFill(brush ? *m_brushTransparency : *own.GetTransparency(), bounds));
    if (dynamic_cast<CNewBitmapDo*>(&object)) {
        look.SetBrushFill(nullptr);
        look.SetLineStyle(nullptr);
        return look;
    }
    std::shared_ptr<const OrvexGDI::CFill> fill = FittedDefaultFill(*own.GetBrushFill(), bounds);
    // What the object shows inside once it has the look: nothing where it holds no fill, a text object without
    // text keeps the fill it has, anything else shows the kind's.
    const OrvexGDI::CFill* held = object.GetBrushFill(false, false);
    const OrvexGDI::CFill* shown = !held ? nullptr : object.IsTextObject() ? held : fill.get();
    const bool showsNoInterior = (!shown || shown->IsNone()) && !object.GetTextAtts();
    look.SetBrushFill(std::move(fill));
    // A new object is never invisible: without a fill it can show, it gets at least a thin line.
    if ((showsNoInterior || !closed) && LineShowsNothing(own.GetLineStyle()))
        look.SetLineStyle(std::make_shared<const OrvexGDI::CLineStyleSolid>(GetDefaultLineWidth()));
    else
        look.SetLineStyle(CObjectLook::Borrow(own.GetLineStyle()));
    return look;
}

void CObjectDefaults::ApplyTextDefaults(CBaseDo* object, int kind) const
{
    CTextAtt* text = object ? object->GetTextAtts() : nullptr;
    if (!text || !ValidDefaultKind(kind))
        return;
    const CTextAtts& atts = *m_textAtts[kind];
    text->ApplyAtts(atts.GetTextAttAtts(), 0xFF);
    const CPtr<Lettrix::CParaAttsDelta> para = atts.GetParaDelta();
    const CPtr<Lettrix::CGlyphAttsDelta> glyph = NewTextGlyphDelta(atts);
    const bool paraChanges = para && !para->Values().empty();
    const bool glyphChanges = glyph && !glyph->Values().empty();
    if (!paraChanges && !glyphChanges)
        return;
    {
        const auto guard = text->Lock();
        Lettrix::CStory& story = text->GetStory();
        if (paraChanges)
            story.ApplyParaDelta(0, story.GetParagraphCount() - 1, *para);
        // The closing paragraph end too: it gives text typed into an empty story its look.
        if (glyphChanges)
            story.ApplyGlyphDelta(0, story.GetClientGlyphCount() + 1, *glyph);
    }
    text->Uncompose(false);
}

void CObjectDefaults::ApplyDefaultText(CFilledDo& object) const
{
    const int kind = GetKind(&object);
    const CPtr<CTextAtt> text = MakePtr<CTextAtt>(kind == kArtisticText);
    text->SetRoot(textRoot());
    object.SetTextAtts(text);
    ApplyTextDefaults(&object, kind);
}

void CObjectDefaults::ApplyToSelection() const
{
    CSelection* selection = m_document ? m_document->GetSelection() : nullptr;
    if (!selection)
        return;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (auto* filled = dynamic_cast<CFilledDo*>(object.get()))
            ApplyTo(filled, filled->IsShapeClosed(), false);
    }
}

// ---- Follow the selection ----

bool CObjectDefaults::CanUpdateFromSelection() const
{
    const CSelection* selection = m_document ? m_document->GetSelection() : nullptr;
    if (!selection || selection->GetCount() != 1)
        return false;
    const CPtr<const CBaseDo> object = selection->GetChild(0);
    return object && !object->IsWebObject();
}

void CObjectDefaults::SynchroniseFromSelection(int flags)
{
    if (!CanUpdateFromSelection())
        return;
    const CPtr<CBaseDo> object = m_document->GetSelection()->GetChild(0);
    const int kind = GetKind(object.get());
    // The object's own parts, borrowed for this one change of the kind's look.
    CObjectLook look;
    bool placed = false;
    const auto borrowFill = [&placed](const OrvexGDI::CFill* fill) {
        placed = placed || (fill && !FillWithoutPlace(*fill));
        return CObjectLook::Borrow(fill);
    };
    if (auto* filled = dynamic_cast<CFilledDo*>(object.get())) {
        const OrvexGDI::CFill* brush = filled->GetBrushFill(false, false);
        if (brush && SynchronisesSwitch(flags, SyncFillColour))
            look.SetBrushFill(borrowFill(brush));
        const OrvexGDI::CFill* pen = filled->GetPenFill();
        if (pen && SynchronisesSwitch(flags, SyncLineColour))
            look.SetPenFill(borrowFill(pen));
        const OrvexGDI::CLineStyle* line = std::as_const(*filled).GetLineStyle();
        if (line && SynchronisesSwitch(flags, SyncLineStyle))
            takeLine(kind, *line, filled->GetEdge(), look);
        // A brush stroke's transparency is the brush's own; the kind keeps its transparency then.
        const OrvexGDI::CFill* transparency = filled->GetTransparency();
        const bool brushStroke = IsBrushStrokeLine(line);
        if (transparency && !brushStroke && SynchronisesSwitch(flags, SyncTransparency))
            look.SetTransparency(borrowFill(transparency));
        if (transparency && brushStroke && SynchronisesSwitch(flags, SyncBrushTransparency))
            m_brushTransparency = transparency->Clone();
        // The kind takes the effects alone, with the flags of a new holder.
        if (SynchronisesSwitch(flags, SyncFilterEffects)) {
            const CDoFX fresh(nullptr);
            look.SetLayerEffects(CObjectLook::Borrow(std::as_const(*filled).GetLayerEffects()),
                                 fresh.GetScaleWithObjectValue(), fresh.GetApplyToText());
        }
    }
    if (SynchronisesSwitch(flags, SyncThreeD)) {
        const CDo3dBaseEffects* threeD = std::as_const(*object).Get3dEffects();
        look.SetThreeD(threeD && threeD->IsEnabled(),
                       threeD ? CObjectLook::Borrow(&threeD->GetParameters()) : nullptr);
    }
    // Only a fill placed on the object needs its bounds; asking for them after an edit rebuilds the object's
    // geometry, which would cost every synchronised edit of a plain colour.
    SetLook(kind, look, kStoredParts, placed ? object->GetBounds() : CRect());
    const CTextAtt* text = object->GetTextAttsConst();
    if (text && SynchronisesSwitch(flags, SyncTextAttributes))
        CopyTextAtts(kind, *text);
    if (const auto* line = dynamic_cast<const CDimensionLineDo*>(object.get());
        line && SynchronisesSwitch(flags, SyncDimensionLines)) {
        SetDimensionStyle(1, line->GetDimensionStyle(), kDimensionDefaultsMask);
        m_dimensionDisplayUnits = line->GetDisplayUnits();
    }
    if (flags & kSyncSaveNow)
        m_document->SaveSettingsNow(false);
}

void CObjectDefaults::takeLine(int kind, const OrvexGDI::CLineStyle& line, const OrvexGDI::CLineStyle* edge,
                               CObjectLook& look)
{
    // A brush stroke is the paintbrush's, or the edge effect's when it paints one side only; the kind keeps its
    // line then.
    if (const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(&line)) {
        if (stroke->IsEdge())
            SetLineStyleEdge(*stroke, OrvexGDI::CLineStyle::MaskAll);
        else
            SetLineStyleStroke(*stroke, OrvexGDI::CLineStyle::MaskAll);
    } else if (!(line == *m_looks[kind].GetLineStyle())) {
        look.SetLineStyle(CObjectLook::Borrow(&line), OrvexGDI::CLineStyle::MaskAll);
    }
    // An edge painted beside the line is an edge stroke too.
    const auto* edgeStroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(edge);
    if (edgeStroke && edgeStroke->IsEdge())
        SetLineStyleEdge(*edgeStroke, OrvexGDI::CLineStyle::MaskAll);
}

void CObjectDefaults::UpdateCurrentLine()
{
    TakeCurrentLine(*this, FirstSelectedFilled(m_document));
}

void CObjectDefaults::UpdateCurrentFill()
{
    TakeCurrentFill(*this, FirstSelectedFilled(m_document));
}

void CObjectDefaults::UpdateCurrentTextAtts()
{
    const CSelection* selection = m_document ? m_document->GetSelection() : nullptr;
    if (selection) {
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            if (const CTextAtt* text = object ? object->GetTextAttsConst() : nullptr) {
                CopyTextAtts(kCurrent, *text);
                return;
            }
        }
    }
    m_textAtts[kCurrent] = CopyOfDefaultTextAtts(*m_textAtts[kArtisticText]);
}

void CObjectDefaults::refreshCurrent()
{
    UpdateCurrentTextAtts();
    // Found once for both: every selection notice refreshes the current set.
    CFilledDo* object = FirstSelectedFilled(m_document);
    TakeCurrentLine(*this, object);
    TakeCurrentFill(*this, object);
}

bool CObjectDefaults::FollowsHint(int code)
{
    switch (code) {
    case Broadcast::FullReset:
    case Broadcast::SelectionChanged:
    case Broadcast::ObjectsEdited:
    case Broadcast::ViewActivated:
    case Broadcast::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}

void CObjectDefaults::OnDocumentHint(int code)
{
    if (code == Broadcast::TextSelectionChanged)
        UpdateCurrentTextAtts();
    else if (FollowsHint(code))
        refreshCurrent();
}

// ---- Persist ----

QString CObjectDefaults::GetValueName() const
{
    return QStringLiteral("SettingsDir");
}

QString CObjectDefaults::GetObjectRuntimeClass() const
{
    return GetRuntimeClassName();
}

bool CObjectDefaults::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    IClassProperty* list = node->PutChild(kDefaultsList);
    // The current set follows the selection and is not stored: its record stays empty, so a project's data
    // does not change with what is selected.
    CObjectDefault current;
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(&current, current.GetRuntimeClassName());
    for (int kind = kArtisticText; kind < kKindCount; ++kind) {
        CObjectDefault record;
        const CObjectLook& look = m_looks[kind];
        record.penFill = look.GetPenFill()->Clone();
        record.brushFill = look.GetBrushFill()->Clone();
        record.transparency = look.GetTransparency()->Clone();
        record.lineStyle = look.GetLineStyle()->Clone();
        if (m_textAtts[kind]->GetRoot())
            record.textAtts = CopyOfDefaultTextAtts(*m_textAtts[kind]);
        record.effects = std::make_unique<CDoFX>(nullptr);
        record.effects->Assign(look.GetLayerEffects(), look.GetEffectsScaleWithObject(), look.GetEffectsApplyToText());
        record.threeD = look.GetThreeD();
        if (const CPropertySubtree* parameters = look.GetThreeDParameters())
            record.threeDParams = *parameters;
        record.kept = m_keptRecordParts[kind];
        list->PutChild(IClassProperty::ITEM_TAG)->PutObject(&record, record.GetRuntimeClassName());
    }
    if (node->WritesDefaults() || !(*m_lineStyleStroke == OrvexGDI::CLineStyleStroke(GetDefaultStrokeWidth())))
        node->PutChild(kLineStyleStroke)->PutObject(m_lineStyleStroke.get(), m_lineStyleStroke->GetRuntimeClassName());
    if (node->WritesDefaults() || !(*m_lineStyleEdge == *BuiltInEdgeStroke()))
        node->PutChild(kLineStyleEdge)->PutObject(m_lineStyleEdge.get(), m_lineStyleEdge->GetRuntimeClassName());
    if (node->WritesDefaults() || !(*m_pressure == *BuiltInPressure()))
        node->PutChild(kPressureItem)->PutObject(m_pressure.get(), m_pressure->GetRuntimeClassName());
    IClassProperty* styles = node->PutChild(kDimensionStyles);
    styles->SetIsList(true);
    for (const std::unique_ptr<CDsBase>& style : m_dimensionStyles)
        styles->PutChild(IClassProperty::ITEM_TAG)->PutObject(style.get(), style->GetRuntimeClassName());
    m_keptItems.WriteTo(node);
    if (node->WritesDefaults() || m_chainLineWidth != kDefaultChainLineWidth)
        node->PutValue(kChainLineWidth, CVariant(m_chainLineWidth));
    return true;
}

void CObjectDefaults::readRecords(IClassProperty* list)
{
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    // Extra records are not ours to guess at; missing ones leave their kinds as they were.
    const size_t count = std::min(items.size(), size_t(kKindCount));
    for (size_t kind = 0; kind < size_t(kKindCount); ++kind) {
        std::unique_ptr<CObjectDefault> record(kind < count ? ReadChildObject<CObjectDefault>(items[kind]) : nullptr);
        // A kind whose record brings no text takes the built-in text of the reading document.
        if (record && record->textAtts)
            m_textAtts[kind] = std::move(record->textAtts);
        else
            buildTextDefaults(int(kind));
        if (!record)
            continue;
        CObjectLook& look = m_looks[kind];
        if (record->effects) {
            record->effects->DropDisabledEffects();
            look.SetLayerEffects(CObjectLook::Share(std::as_const(*record->effects).GetLayerEffects()),
                                 record->effects->GetScaleWithObjectValue(), record->effects->GetApplyToText());
        }
        look.SetThreeD(record->threeD, std::make_shared<const CPropertySubtree>(record->threeDParams));
        if (record->penFill)
            look.SetPenFill(std::move(record->penFill));
        if (record->brushFill)
            look.SetBrushFill(std::move(record->brushFill));
        if (record->transparency)
            look.SetTransparency(std::move(record->transparency));
        if (record->lineStyle)
            look.SetLineStyle(std::move(record->lineStyle));
        m_keptRecordParts[kind] = record->kept;
    }
}

bool CObjectDefaults::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (IClassProperty* list = node->GetChild(kDefaultsList)) {
        // Stored text attributes are differences from the style sheet of this table's document.
        OCClassPropertySession* session = node->GetSession();
        void* const context = session ? session->GetContext() : nullptr;
        if (session)
            session->SetContext(textRoot());
        readRecords(list);
        if (session)
            session->SetContext(context);
    }
    // The items whose owners do not exist yet, kept as they were when the data has none.
    CPropertySubtree kept;
    kept.ReadFrom(node);
    ReadDefaultStroke(node, kLineStyleStroke, m_lineStyleStroke);
    ReadDefaultStroke(node, kLineStyleEdge, m_lineStyleEdge);
    if (IClassProperty* child = node->GetChild(kPressureItem)) {
        if (std::unique_ptr<OrvexGDI::CPressureProfile> profile{ReadChildObject<OrvexGDI::CPressureProfile>(child)})
            m_pressure = std::move(profile);
    }
    readDimensionStyles(node);
    for (const char* handled : {kDefaultsList, kChainLineWidth, kLineStyleStroke, kLineStyleEdge, kPressureItem,
                                kDimensionStyles, OCClassPropertyNode::CLASS_TAG})
        kept.Remove(QString::fromLatin1(handled));
    if (!kept.IsEmpty())
        m_keptItems = kept;
    CVariant value;
    double width = 0.0;
    if (node->GetValue(kChainLineWidth, value) && value.ToDouble(width) && std::isfinite(width) && width > 0.0 &&
        width <= kLargestChainLineWidth)
        m_chainLineWidth = width;
    else if (node->ResetsMissing())
        m_chainLineWidth = kDefaultChainLineWidth;
    AssignDefaultBrushes(true, true);
    refreshCurrent();
    return true;
}

// ---- Dimension styles ----

const CDsBase* CObjectDefaults::GetDimensionStyle(int index) const
{
    return index >= 0 && index < int(m_dimensionStyles.size()) ? m_dimensionStyles[size_t(index)].get() : nullptr;
}

void CObjectDefaults::SetDimensionStyle(int index, const CDsBase& style, int mask)
{
    if (index < 0 || index >= int(m_dimensionStyles.size()))
        return;
    if (mask & CDsBase::kReplace)
        m_dimensionStyles[size_t(index)] = std::make_unique<CDsBase>(style);
    else
        m_dimensionStyles[size_t(index)]->SetMasked(style, mask);
}

void CObjectDefaults::readDimensionStyles(IClassProperty* node)
{
    IClassProperty* list = node->GetChild(kDimensionStyles);
    if (!list)
        return;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    // A list of fewer than two keeps the styles it lacks: new dimension lines always find style 1.
    for (size_t i = 0; i < items.size() && i < m_dimensionStyles.size(); ++i) {
        if (std::unique_ptr<CDsBase> style{ReadChildObject<CDsBase>(items[i])})
            m_dimensionStyles[i] = std::move(style);
    }
}

bool CObjectDefaults::IsEqual(const CObjectDefaults& other) const
{
    // The current set follows the selection, not the stored defaults.
    for (int kind = kArtisticText; kind < kKindCount; ++kind) {
        if (!m_looks[kind].IsEqual(other.m_looks[kind], kStoredParts) ||
            !SameDefaultText(*m_textAtts[kind], *other.m_textAtts[kind]) ||
            !(m_keptRecordParts[kind] == other.m_keptRecordParts[kind]))
            return false;
    }
    for (size_t i = 0; i < m_dimensionStyles.size(); ++i) {
        if (!m_dimensionStyles[i]->EqualsMasked(*other.m_dimensionStyles[i], CDsBase::kAll))
            return false;
    }
    return m_keptItems == other.m_keptItems && m_chainLineWidth == other.m_chainLineWidth &&
           m_dimensionDisplayUnits == other.m_dimensionDisplayUnits &&
           *m_lineStyleStroke == *other.m_lineStyleStroke && *m_lineStyleEdge == *other.m_lineStyleEdge &&
           *m_pressure == *other.m_pressure;
}
