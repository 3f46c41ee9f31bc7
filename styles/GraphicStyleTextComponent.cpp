/*
 * Carries text attributes between a style, an object's text and a style file. Each value has a
 * mask bit that decides whether it is applied or written, and the setters turn that bit on.
 * Capturing goes through the setters and so masks exactly what it found, while loading assigns the
 * members directly and relies on a mask that is already in place. The fill takes its own route: it
 * is refitted between the object's bounds and the default control rectangle, and is applied last.
 */
#include "styles/GraphicStyleTextComponent.h"

#include "commands/StoryCommands.h"
#include "objects/BaseDo.h"
#include "platform/fonts/Font.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillNone.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/AttsRange.h"
#include "platform/textengine/CmdApplyGlyphDelta.h"
#include "platform/textengine/CmdFormatLayout.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Selection.h"
#include "styles/GraphicStyleObjectValue.h"
#include "styles/GraphicStyleTarget.h"
#include "styles/GraphicStyleValue.h"
#include "text/FontFaceDelta.h"
#include "text/TextAtt.h"

#include <algorithm>
#include <cmath>

using OrvexGDI::CFill;
using Text = CGraphicStyleTextComponent;

namespace LocalGraphicStyleTextComponent {

constexpr int kBoldWeight = 700;
constexpr int kPlainWeight = 400;
constexpr int kLastAlignment = Lettrix::Align::ForceJustify;

const StyleValueSpec kBoldSpec{Text::kBold, StyleValueType::Flag, 0, StyleWrite::Always};
const StyleValueSpec kItalicSpec{Text::kItalic, StyleValueType::Flag, 0, StyleWrite::Always};
const StyleValueSpec kUnderlineSpec{Text::kUnderline, StyleValueType::Flag, 0, StyleWrite::Always};

// Rounds to whole units and limits the range: 11999.6 becomes 12000 and -5 becomes 0. NaN would
// pass through the clamp and has no valid int conversion, so callers with doubles from a file must
// exclude it first.
int HeldSize(double size) { return int(std::clamp(std::round(size), 0.0, double(Lettrix::kMaxGlyphSize))); }

// A name of the alignment list, or (as earlier files kept it) its position.
std::optional<int> ReadAlignment(const CVariant& stored)
{
    const QByteArray name = stored.ToString().toUtf8();
    // The name is tried first, with -1 marking an unknown one. Otherwise a number is accepted from
    // 0 to kLastAlignment, so 2 is taken as a position and 7 is refused.
    const int named = Lettrix::AlignFromName(name.constData(), -1);
    if (named >= 0)
        return named;
    qint32 position = 0;
    if (stored.ToInt32(position) && position >= 0 && position <= kLastAlignment)
        return position;
    return std::nullopt;
}

} // namespace LocalGraphicStyleTextComponent

using namespace LocalGraphicStyleTextComponent;

CGraphicStyleTextComponent::CGraphicStyleTextComponent(CGraphicStyle* owner)
    : CGraphicStyleComponent(owner), m_fill(std::make_unique<OrvexGDI::CFillNone>())
{
}

// The fill is owned through a unique_ptr and must be cloned, which is why this constructor is
// written by hand. A new member has to be added here too, or Clone() would lose it.
CGraphicStyleTextComponent::CGraphicStyleTextComponent(const CGraphicStyleTextComponent& other)
    : CGraphicStyleComponent(other), m_fill(other.m_fill->Clone()), m_font(other.m_font), m_size(other.m_size),
      m_bold(other.m_bold), m_italic(other.m_italic), m_underline(other.m_underline), m_alignment(other.m_alignment)
{
}

CGraphicStyleTextComponent::~CGraphicStyleTextComponent() = default;

std::unique_ptr<CGraphicStyleComponent> CGraphicStyleTextComponent::Clone() const
{
    return std::unique_ptr<CGraphicStyleComponent>(new CGraphicStyleTextComponent(*this));
}

void CGraphicStyleTextComponent::SetTextFill(const CFill& fill, const CRect& source)
{
    // The target rectangle comes before the source one. ApplyToObject passes them the other way
    // round to undo this fitting.
    m_fill = FitStyleFill(fill, CFill::GetDefaultControlRect(), source);
    AddToMask(kFill);
}

void CGraphicStyleTextComponent::SetFont(const QString& face)
{
    m_font = face;
    AddToMask(kFont);
}

void CGraphicStyleTextComponent::SetSize(int size)
{
    m_size = HeldSize(size);
    AddToMask(kSize);
}

void CGraphicStyleTextComponent::SetBold(bool on)
{
    m_bold = on;
    AddToMask(kBold);
}

void CGraphicStyleTextComponent::SetItalic(bool on)
{
    m_italic = on;
    AddToMask(kItalic);
}

void CGraphicStyleTextComponent::SetUnderline(bool on)
{
    m_underline = on;
    AddToMask(kUnderline);
}

void CGraphicStyleTextComponent::SetAlignment(int align)
{
    m_alignment = std::clamp(align, 0, kLastAlignment);
    AddToMask(kAlignment);
}

void CGraphicStyleTextComponent::ApplyToObject(CBaseDo& object) const
{
    CTextAtt* text = object.GetTextAtts();
    if (!text)
        return;
    // Collects whether any command changed the text, so that the owner is notified once after all
    // of them. The |= still runs each command when an earlier one has already reported a change.
    bool changed = false;
    const auto glyphs = [&](const CPtr<Lettrix::CGlyphAttsDelta>& delta) {
        changed |= text->ApplyToAll(MakePtr<Lettrix::CCmdApplyGlyphDelta>(*delta));
    };
    // A face or size that could not be shown (none, or nothing) is not given to the text.
    if (IsInMask(kFont) && !m_font.trimmed().isEmpty())
        glyphs(MakeFontFaceDelta(m_font.trimmed()));
    if (IsInMask(kSize) && m_size > 0)
        glyphs(Lettrix::Delta(Lettrix::GlyphIntSize, std::int32_t(m_size)));
    // Turning bold off is an explicit change to weight 400, so a masked but false flag removes
    // bold from the text; italic and underline work the same way.
    if (IsInMask(kBold))
        glyphs(Lettrix::Delta(Lettrix::GlyphIntWeight, std::int32_t(m_bold ? kBoldWeight : kPlainWeight)));
    if (IsInMask(kItalic))
        glyphs(Lettrix::Delta(Lettrix::GlyphBoolItalic, m_italic));
    if (IsInMask(kUnderline))
        glyphs(Lettrix::Delta(Lettrix::GlyphIntUnderline, std::int32_t(m_underline ? 1 : 0)));
    if (IsInMask(kAlignment))
        changed |= text->ApplyToAll(MakePtr<Lettrix::CCmdFormatLayout>(m_alignment, true));
    if (changed)
        text->NotifyOwner();
    if (IsInMask(kFill)) {
        // The whole text takes the fill, as it takes the other attributes.
        const std::unique_ptr<CFill> fitted = FitStyleFill(*m_fill, object.GetBounds(), CFill::GetDefaultControlRect());
        // A none fill is passed as a null pointer rather than as an object.
        object.SetBrushFill(fitted->IsNone() ? nullptr : fitted.get(), true, false);
    }
}

void CGraphicStyleTextComponent::CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source)
{
    // Without an object, or with one that has no text, the component keeps its values and mask as
    // they were.
    CTextAtt* text = source.object ? source.object->GetTextAtts() : nullptr;
    if (!text)
        return;
    // Held until the function returns, so it covers the selection and everything read through it.
    const auto guard = text->Lock();
    // The current selection when it lies in this text, else the whole text: its first glyph speaks for it.
    const CStoryTextSelection selection(text, false, false);
    if (!selection.Get())
        return;
    const CPtr<Lettrix::CGlyphAtts> glyph = selection.Get()->GetGlyphAtts();
    const Lettrix::CParaAttsRange paragraph = selection.Get()->GetParaAttsRange();
    if (!glyph || !paragraph.GetReference())
        return;
    const auto wanted = [&set](int id) { return IsInPropertyMask(id, set); };
    if (wanted(kFill)) {
        // With no fill to report, neither the held fill nor its mask bit changes.
        if (const CFill* fill = text->GetTextFill(true))
            SetTextFill(*fill, source.bounds);
    }
    if (wanted(kFont))
        SetFont(glyph->Get(Lettrix::GlyphStringFace));
    if (wanted(kSize))
        SetSize(glyph->Get(Lettrix::GlyphIntSize));
    // Weight is reduced to a flag: exactly 700 is bold, while 600 is captured as not bold and
    // would be applied as 400. Underline is treated alike, with values other than 1 captured as
    // off.
    if (wanted(kBold))
        SetBold(glyph->Get(Lettrix::GlyphIntWeight) == kBoldWeight);
    if (wanted(kItalic))
        SetItalic(glyph->Get(Lettrix::GlyphBoolItalic));
    if (wanted(kUnderline))
        SetUnderline(glyph->Get(Lettrix::GlyphIntUnderline) == 1);
    if (wanted(kAlignment))
        SetAlignment(paragraph.Get(Lettrix::ParaIntAlign));
}

void CGraphicStyleTextComponent::UpdateMaskFromEnable()
{
    // The fill acts as the switch of the whole kind. With a none fill, all ids from 18 to 24 leave
    // the mask, even if a font or size was captured; the held values remain.
    const bool on = !m_fill->IsNone();
    for (int id = kFill; id <= kAlignment; ++id)
        SetInMask(id, on);
}

void CGraphicStyleTextComponent::GetProperties(IClassProperty* node) const
{
    // An empty font and left alignment are left out unless the node wants defaults written.
    // SetProperties restores them because the mask still names their ids; the size is written
    // whenever it is masked.
    const bool all = node->WritesDefaults();
    if (IsInMask(kFill))
        WriteStyleObject(node, kFill, m_fill.get());
    if (IsInMask(kFont) && (!m_font.isEmpty() || all))
        node->PutValue(GraphicStyleProperty::Name(kFont), CVariant(m_font));
    if (IsInMask(kSize))
        node->PutValue(GraphicStyleProperty::Name(kSize), CVariant(qint32(m_size)));
    if (IsInMask(kBold))
        WriteStyleValue(node, kBoldSpec, m_bold ? 1.0 : 0.0);
    if (IsInMask(kItalic))
        WriteStyleValue(node, kItalicSpec, m_italic ? 1.0 : 0.0);
    if (IsInMask(kUnderline))
        WriteStyleValue(node, kUnderlineSpec, m_underline ? 1.0 : 0.0);
    // Written by name, which ReadAlignment looks up before it tries a position.
    if (IsInMask(kAlignment) && (m_alignment != 0 || all))
        node->PutValue(GraphicStyleProperty::Name(kAlignment), CVariant(QString::fromUtf8(Lettrix::AlignName(m_alignment))));
}

void CGraphicStyleTextComponent::SetProperties(IClassProperty* node)
{
    // The mask must be loaded before this runs, because it decides whether a missing value means
    // its default or no value at all.
    const bool reset = node->ResetsMissing();
    CVariant stored;
    // A masked value the node lacks was left out as its default (no font, left alignment).
    if (node->GetValue(GraphicStyleProperty::Name(kFont), stored))
        m_font = stored.ToString();
    else if (reset || IsInMask(kFont))
        m_font.clear();
    double size = 0.0;
    if (node->GetValue(GraphicStyleProperty::Name(kSize), stored)) {
        // A size that is present but not a finite number leaves the held one alone.
        if (stored.ToDouble(size) && std::isfinite(size))
            m_size = HeldSize(size);
    } else if (IsInMask(kSize)) {
        // Masked but missing means the default, 12000, which is 12 point.
        m_size = kDefaultSize;
    } else if (reset) {
        // Zero marks "no size": ApplyToObject skips it, even if the id is masked later.
        m_size = 0;
    }
    // Passes a flag through the numeric reader. The held state goes in as the starting value, so
    // it survives when the reader leaves the value unchanged.
    const auto flag = [this, node](const StyleValueSpec& spec, bool& held) {
        double value = held ? 1.0 : 0.0;
        ReadStyleValue(node, spec, value, IsInMask(spec.id));
        held = value != 0.0;
    };
    flag(kBoldSpec, m_bold);
    flag(kItalicSpec, m_italic);
    flag(kUnderlineSpec, m_underline);
    // An absent alignment keeps its value, even where other absent values are reset.
    if (node->GetValue(GraphicStyleProperty::Name(kAlignment), stored)) {
        // An unknown name or a position out of range keeps the current alignment.
        if (const std::optional<int> align = ReadAlignment(stored))
            m_alignment = *align;
    } else if (IsInMask(kAlignment)) {
        m_alignment = 0;
    }
    // A transparency fill is refused and reported as a load error, and the held fill stays. It
    // also stays when the child is missing, so m_fill is never null after loading.
    ReadStyleObject<CFill>(node, kFill, m_fill, [](const CFill& fill) { return !fill.IsTransparency(); });
}
