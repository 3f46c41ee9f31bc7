/*
 * Stores a set of object defaults as named children of a property node and reads them back. Each
 * part is optional: a null one is not written, and one that is absent or unusable is generally
 * read as null without failing the whole record. Whatever else the node holds is carried along in
 * kept and written out again after the known parts.
 */
#include "document/ObjectDefault.h"

#include "document/TextAtts.h"
#include "objects/DoFX.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyle.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <cmath>

OC_IMPLEMENT_DYNCREATE(CObjectDefault, "CObjectDefault")

namespace {

constexpr const char* kRecordPenFill = "PenFill";
constexpr const char* kRecordBrushFill = "BrushFill";
constexpr const char* kRecordTransparency = "Transparency";
constexpr const char* kRecordLineStyle = "LineStyle";
constexpr const char* kRecordTextAtts = "TextAtts";
constexpr const char* kRecordEffects = "Effects";
constexpr const char* kRecordThreeD = "ThreeD";
constexpr const char* kRecordThreeDParams = "ThreeDParams";
// Ten inches: a wider default line is damaged data, not a choice.
constexpr double kLargestDefaultLineWidth = 720000.0;

void WriteRecordPart(IClassProperty* node, const char* name, IPropHandler* part)
{
    if (part)
        node->PutChild(name)->PutObject(part, part->GetOutputRuntimeClassName());
}

// The named child as a fill of the wanted kind (paint or transparency), else null.
std::unique_ptr<OrvexGDI::CFill> ReadRecordFill(IClassProperty* node, const char* name, bool transparency)
{
    // Paint and transparency share one class, so a stored object of the right type can still be
    // the wrong kind; a transparency under PenFill is read as no fill.
    std::unique_ptr<OrvexGDI::CFill> fill(ReadChildObject<OrvexGDI::CFill>(node, name));
    if (fill && fill->IsTransparency() != transparency)
        fill.reset();
    return fill;
}

// Both ends are allowed: 0 and 720000 pass, while -1, 720000.5 and NaN do not.
bool UsableDefaultWidth(double width)
{
    return std::isfinite(width) && width >= 0.0 && width <= kLargestDefaultLineWidth;
}

// The stored width is checked as written: the line style itself would quietly make a damaged one 0.
std::unique_ptr<OrvexGDI::CLineStyle> ReadRecordLine(IClassProperty* node)
{
    const IClassProperty* child = node->GetChild(kRecordLineStyle);
    CVariant stored;
    double width = 0.0;
    // A line without a stored width goes on to be read; a width that is no number or out of range
    // rejects the whole line style.
    if (child && child->GetValue("Width", stored) && (!stored.ToDouble(width) || !UsableDefaultWidth(width)))
        return nullptr;
    std::unique_ptr<OrvexGDI::CLineStyle> line(ReadChildObject<OrvexGDI::CLineStyle>(node, kRecordLineStyle));
    // The width is checked again as the line style reports it, unless the style draws no line.
    if (line && !line->IsNone() && !UsableDefaultWidth(line->GetWidth()))
        line.reset();
    return line;
}

} // namespace

CObjectDefault::CObjectDefault() = default;
CObjectDefault::~CObjectDefault() = default;

bool CObjectDefault::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    WriteRecordPart(node, kRecordPenFill, penFill.get());
    WriteRecordPart(node, kRecordBrushFill, brushFill.get());
    WriteRecordPart(node, kRecordTransparency, transparency.get());
    WriteRecordPart(node, kRecordLineStyle, lineStyle.get());
    if (!threeDParams.IsEmpty())
        threeDParams.WriteTo(node->PutChild(kRecordThreeDParams));
    WriteRecordPart(node, kRecordTextAtts, textAtts.get());
    if (effects)
        effects->GetProperties(node->PutChild(kRecordEffects));
    // False is normally left out, because SetProperties reads a missing value as false; a node
    // that writes defaults gets it anyway.
    if (threeD || node->WritesDefaults())
        node->PutValue(kRecordThreeD, CVariant(threeD));
    // Cannot overwrite the parts written above after a read, since SetProperties has taken their
    // names out of kept.
    kept.WriteTo(node);
    return true;
}

bool CObjectDefault::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    penFill = ReadRecordFill(node, kRecordPenFill, false);
    brushFill = ReadRecordFill(node, kRecordBrushFill, false);
    transparency = ReadRecordFill(node, kRecordTransparency, true);
    lineStyle = ReadRecordLine(node);
    textAtts.reset(ReadChildObject<CTextAtts>(node, kRecordTextAtts));
    // Text attributes without a root are dropped, so after a read textAtts is either null or has
    // one.
    if (textAtts && !textAtts->GetRoot())
        textAtts.reset();
    if (IClassProperty* child = node->GetChild(kRecordEffects)) {
        effects = std::make_unique<CDoFX>(nullptr);
        // Effects that fail to load are discarded rather than kept half read.
        if (!effects->SetProperties(child))
            effects.reset();
    }
    // Emptied first so that parameters from an earlier read do not survive when the node has no
    // such child.
    threeDParams = CPropertySubtree();
    if (const IClassProperty* child = node->GetChild(kRecordThreeDParams))
        threeDParams.ReadFrom(child);
    CVariant value;
    bool on = false;
    // True only if the value is present, converts to a bool and is itself true.
    threeD = node->GetValue(kRecordThreeD, value) && value.ToBool(on) && on;
    kept.ReadFrom(node);
    // Every name handled above must be in this list. A rejected LineStyle, for example, would
    // otherwise stay in kept and be written back although lineStyle is null. A new record part
    // needs its name added here too.
    for (const char* name : {OCClassPropertyNode::CLASS_TAG, kRecordPenFill, kRecordBrushFill, kRecordTransparency,
                             kRecordLineStyle, kRecordTextAtts, kRecordEffects, kRecordThreeD, kRecordThreeDParams})
        kept.Remove(QString::fromLatin1(name));
    return true;
}
