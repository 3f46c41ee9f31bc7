/*
 * Keeps a line style together with a mask of the attributes a script has set, and writes the
 * statements that set them again. The single-attribute setters go through Apply, which changes the
 * style and records the attribute's bit together. SetStyleData instead swaps in a style parsed
 * from XML and carries over what was set outside that text. GenerateScript goes the other way: it
 * reads a style under a mask and emits calls to these same setters, the style text first. A failed
 * read leaves the builder without a style, and Apply then does nothing until a later text is read.
 */
#include "platform/regression/LineStyleChangeBuilder.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/regression/LuaText.h"

#include <cstring>

namespace OrvexGDI {

namespace {

// Shared by the reader and the writer below, which both ask their session for the fork of this
// name.
constexpr const char* kLineStyleDataFork = "style";

// Only these classes are made from a script's style text, so the text can construct nothing else.
bool IsLineStyleClassName(const QString& name)
{
    // The comparison is exact and case-sensitive. A class not listed here makes ReadLineStyleData
    // return null, so a new kind of line style has to be added before a script can carry it.
    static const char* const kLineStyleClasses[] = {"CLineStyleSolid", "CLineStyleDashed", "CLineStyleNone",
                                                    "CLineStyleCalligraphic", "CLineStyleChain"};
    for (const char* known : kLineStyleClasses) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

// Returns null for a null pointer, for XML that cannot be read and for a class name outside the
// list. The name is checked after parsing but before ReadChildObject, the step that makes the
// object.
std::unique_ptr<CLineStyle> ReadLineStyleData(const char* xml)
{
    if (!xml)
        return nullptr;
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetResetsMissing(true);
    auto* fork = static_cast<OCClassPropertyNode*>(session->GetFork(kLineStyleDataFork, true));
    OCXmlErrorInfo error;
    // The length comes from strlen, so reading ends at the first zero byte. A negative result
    // means failure; the details stay in error and the caller sees only the null result.
    if (OCPropertyXml::Read(xml, qint64(std::strlen(xml)), *fork, nullptr, error) < 0)
        return nullptr;
    if (!IsLineStyleClassName(fork->GetClassName()))
        return nullptr;
    return std::unique_ptr<CLineStyle>(ReadChildObject<CLineStyle>(fork));
}

bool WriteLineStyleData(const CLineStyle& style, QByteArray& xml)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* fork = session->GetFork(kLineStyleDataFork, true);
    auto& writable = const_cast<CLineStyle&>(style);   // writing reads the style only
    // The class name goes into the fork with the object because the reader decides by class name
    // whether it constructs anything.
    fork->PutObject(&writable, style.GetOutputRuntimeClassName());
    OCXmlErrorInfo error;
    return OCPropertyXml::Write(static_cast<OCClassPropertyNode&>(*fork), xml, error);
}

// The attributes that travel in the style text: the kind, its dashes and its own settings.
constexpr unsigned kStyleDataMask = CLineStyle::MaskKind | CLineStyle::MaskPattern | CLineStyle::MaskOwnSettings;

// Every bit a setter below stands for.
constexpr unsigned kSetterMask = kStyleDataMask | CLineStyle::MaskWidth | CLineStyle::MaskJoin |
                                 CLineStyle::MaskCap | CLineStyle::MaskMitre | CLineStyle::MaskEdgeSide |
                                 CLineStyle::MaskOffset | CLineStyle::MaskBehindFill |
                                 CLineStyle::MaskScaleWithObject | CLineStyle::MaskStartEnd |
                                 CLineStyle::MaskFinishEnd | CLineStyle::MaskLineEndSettings;

// Lua spells its booleans in lower case, so the result can stand unquoted as an argument.
const char* BuilderFlag(bool flag) { return flag ? "true" : "false"; }

} // namespace

// The solid style gives the setters something to work on; while the mask is 0, none of its values
// counts as set.
GDILineStyleChangeBuilder::GDILineStyleChangeBuilder() : m_style(std::make_unique<CLineStyleSolid>()) {}

// The style is cloned, so a setter called on one builder leaves the other's style alone. An
// invalid builder gives an invalid copy that still has its mask.
GDILineStyleChangeBuilder::GDILineStyleChangeBuilder(const GDILineStyleChangeBuilder& other)
    : m_style(other.m_style ? other.m_style->Clone() : nullptr), m_mask(other.m_mask)
{
}

GDILineStyleChangeBuilder& GDILineStyleChangeBuilder::operator=(const GDILineStyleChangeBuilder& other)
{
    if (this != &other) {
        m_style = other.m_style ? other.m_style->Clone() : nullptr;
        m_mask = other.m_mask;
    }
    return *this;
}

// Defined here because the header only forward-declares CLineStyle, and unique_ptr needs the
// complete class to delete it.
GDILineStyleChangeBuilder::~GDILineStyleChangeBuilder() = default;

// A text that gives no style drops the current one and leaves the mask as it was; the style bits
// are added only after a successful read.
void GDILineStyleChangeBuilder::SetStyleData(const char* xml)
{
    // The common attributes set so far stay: the text replaces the kind and what belongs to it.
    std::unique_ptr<CLineStyle> read = ReadLineStyleData(xml);
    if (!read) {
        m_style.reset();
        return;
    }
    // Example: after SetWidth(2), a text whose own width is 1 arrives. The mask without the
    // style-text bits is MaskWidth, so the new style takes width 2 from the old one. With no old
    // style, the values from the text stand.
    if (m_style)
        read = CLineStyle::SetMasked(*read, *m_style, static_cast<int>(m_mask & ~kStyleDataMask));
    m_style = std::move(read);
    m_mask |= kStyleDataMask;
}

// The template can be defined in this source file because it is private and only the setters below
// use it.
template <class Change>
void GDILineStyleChangeBuilder::Apply(unsigned bit, Change&& change)
{
    if (!m_style)
        return;
    change(*m_style);
    m_mask |= bit;
}

void GDILineStyleChangeBuilder::SetWidth(double width)
{
    Apply(CLineStyle::MaskWidth, [&](CLineStyle& style) { style.SetWidth(width); });
}
void GDILineStyleChangeBuilder::SetJoin(int join)
{
    Apply(CLineStyle::MaskJoin, [&](CLineStyle& style) { style.SetJoin(join); });
}
void GDILineStyleChangeBuilder::SetCap(int cap)
{
    Apply(CLineStyle::MaskCap, [&](CLineStyle& style) { style.SetCap(cap); });
}
void GDILineStyleChangeBuilder::SetMitre(int mitre)
{
    Apply(CLineStyle::MaskMitre, [&](CLineStyle& style) { style.SetMitre(mitre); });
}
void GDILineStyleChangeBuilder::SetEdgeSide(int side)
{
    Apply(CLineStyle::MaskEdgeSide, [&](CLineStyle& style) { style.SetEdgeSide(side); });
}
void GDILineStyleChangeBuilder::SetOffset(double offset)
{
    Apply(CLineStyle::MaskOffset, [&](CLineStyle& style) { style.SetOffset(offset); });
}
void GDILineStyleChangeBuilder::SetBehindFill(bool behind)
{
    Apply(CLineStyle::MaskBehindFill, [&](CLineStyle& style) { style.SetBehindFill(behind); });
}
void GDILineStyleChangeBuilder::SetScaleWithObject(bool scale)
{
    Apply(CLineStyle::MaskScaleWithObject, [&](CLineStyle& style) { style.SetScaleWithObject(scale); });
}
void GDILineStyleChangeBuilder::SetStartLineEnd(int type)
{
    Apply(CLineStyle::MaskStartEnd, [&](CLineStyle& style) { style.SetStartLineEnd(type); });
}
void GDILineStyleChangeBuilder::SetFinishLineEnd(int type)
{
    Apply(CLineStyle::MaskFinishEnd, [&](CLineStyle& style) { style.SetFinishLineEnd(type); });
}
// Both values share one mask bit, so they are set, and later recorded by GenerateScript, as a
// pair.
void GDILineStyleChangeBuilder::SetLineEndSettings(bool internalEnds, double scale)
{
    Apply(CLineStyle::MaskLineEndSettings, [&](CLineStyle& style) {
        style.SetIsInternalEnds(internalEnds);
        style.SetLineEndScale(scale);
    });
}


// The statements are gathered in a local buffer and appended to out only at the end, so a failure
// leaves out untouched. Only the style text can fail. With indent 1, name b, the mask MaskWidth
// and a width of 2, the result is a tab, then b:SetWidth( 2 ); and CR LF. A mask of 0 appends
// nothing and returns true.
bool GDILineStyleChangeBuilder::GenerateScript(OrvexRegression::RecordTarget&, const QByteArray& name,
                                               const CLineStyle& style, unsigned mask, int indent, QByteArray& out)
{
    using OrvexRegression::LuaNumber;
    using OrvexRegression::LuaQuote;
    // The colon makes each statement a Lua method call on the builder variable. A negative indent
    // counts as 0.
    const QByteArray lead = QByteArray(qMax(indent, 0), '\t') + name + ":";
    QByteArray text;
    auto statement = [&](const QByteArray& call) { text += lead + call + ";\r\n"; };
    // One of the three bits is enough to write the whole text, because kind, pattern and own
    // settings travel together. It is the first statement, so the setters after it act on the new
    // kind.
    if (mask & kStyleDataMask) {
        QByteArray xml;
        if (!WriteLineStyleData(style, xml))
            return false;
        statement("SetStyleData( " + LuaQuote(xml) + " )");
    }
    if (mask & CLineStyle::MaskWidth)
        statement("SetWidth( " + LuaNumber(style.GetWidth()) + " )");
    if (mask & CLineStyle::MaskJoin)
        statement("SetJoin( " + QByteArray::number(style.GetJoin()) + " )");
    if (mask & CLineStyle::MaskCap)
        statement("SetCap( " + QByteArray::number(style.GetCap()) + " )");
    if (mask & CLineStyle::MaskMitre)
        statement("SetMitre( " + QByteArray::number(style.GetMitre()) + " )");
    if (mask & CLineStyle::MaskEdgeSide)
        statement("SetEdgeSide( " + QByteArray::number(style.GetEdgeSide()) + " )");
    if (mask & CLineStyle::MaskOffset)
        statement("SetOffset( " + LuaNumber(style.GetOffset()) + " )");
    if (mask & CLineStyle::MaskBehindFill)
        statement(QByteArray("SetBehindFill( ") + BuilderFlag(style.IsBehindFill()) + " )");
    if (mask & CLineStyle::MaskScaleWithObject)
        statement(QByteArray("SetScaleWithObject( ") + BuilderFlag(style.IsScaleWithObject()) + " )");
    if (mask & CLineStyle::MaskStartEnd)
        statement("SetStartLineEnd( " + QByteArray::number(style.GetStartLineEnd()) + " )");
    if (mask & CLineStyle::MaskFinishEnd)
        statement("SetFinishLineEnd( " + QByteArray::number(style.GetFinishLineEnd()) + " )");
    if (mask & CLineStyle::MaskLineEndSettings)
        statement(QByteArray("SetLineEndSettings( ") + BuilderFlag(style.IsInternalEnds()) + ", " +
                  LuaNumber(style.GetLineEndScale()) + " )");
    // Only the bits are passed on here, as a decimal number, and no attribute values with them. A
    // bit that gains its own setter must also join kSetterMask, or it would be written twice.
    if (const unsigned rest = mask & ~kSetterMask)
        statement("AddChangeMask( " + QByteArray::number(rest) + " )");
    out += text;
    return true;
}

} // namespace OrvexGDI

OrvexGDI::GDILineStyleChangeBuilder MakeScriptLineStyleBuilder() { return {}; }
