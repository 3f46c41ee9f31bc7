/*
 * Copies, merges, rounds and persists the frame settings of a text attachment. Saving writes a
 * value under its name when it differs from the file default or when the node asks for defaults.
 * Loading passes each field through one template, which decides between the stored value, the
 * fallback and the value already held. The two directions share names and defaults, so a change to
 * one has to be made in the other.
 */
#include "text/TextAttAtts.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <cmath>

OC_IMPLEMENT_DYNCREATE(CTextAttAtts, "CTextAttAtts")

namespace {

LONG textAttAttsRound(double value)
{
    return static_cast<LONG>(value >= 0 ? value + 0.5 : value - 0.5);
}

// A margin written unless it is exactly 0.0 (a NaN counts as different).
bool textAttAttsMarginDiffers(double value) { return !(value == 0.0); }

// A value that is present but fails to convert leaves the field as it was, because the conversion
// goes into a temporary. The fallback applies just to a missing value, and then only when the node
// resets missing ones; otherwise the field keeps its content.
template <class T, class Read>
void readTextAttAttsValue(IClassProperty* node, const char* name, T& field, T fallback, Read read)
{
    CVariant value;
    if (node->GetValue(name, value)) {
        T converted{};
        if (read(value, converted))
            field = converted;
    } else if (node->ResetsMissing()) {
        field = fallback;
    }
}

bool readTextAttAttsInt(const CVariant& value, std::int32_t& out)
{
    qint32 v = 0;
    if (!value.ToInt32(v))
        return false;
    out = v;
    return true;
}

bool readTextAttAttsBool(const CVariant& value, bool& out) { return value.ToBool(out); }

bool readTextAttAttsDouble(const CVariant& value, double& out) { return value.ToDouble(out); }

} // namespace

// The copy constructor and the assignment operator both rely on this list, so a new field must be
// added here or copies lose it.
void CTextAttAtts::CopyFrom(const CTextAttAtts& other)
{
    scaleWithObject = other.scaleWithObject;
    align = other.align;
    oldAlign = other.oldAlign;
    m_wrapping = other.m_wrapping;
    wrapLeft = other.wrapLeft;
    wrapTop = other.wrapTop;
    wrapRight = other.wrapRight;
    wrapBottom = other.wrapBottom;
    measure = other.measure;
}

void CTextAttAtts::MergeFrom(const CTextAttAtts& other)
{
    // Mixed is sticky over a series of merges: 0 merged with 2 becomes 5, and a further 2 still
    // differs from 5 and leaves 5.
    if (align != other.align)
        align = kMixedAlign;
}

void CTextAttAtts::SetWrapMargins(std::int32_t distance)
{
    wrapLeft = wrapTop = wrapRight = wrapBottom = double(distance);
}

RECT CTextAttAtts::GetWrapMarginsRect() const
{
    return RECT{textAttAttsRound(wrapLeft), textAttAttsRound(wrapTop), textAttAttsRound(wrapRight),
                textAttAttsRound(wrapBottom)};
}

bool CTextAttAtts::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    if (all || scaleWithObject)
        node->PutValue("ScaleWithObject", CVariant(scaleWithObject));
    if (all || oldAlign != 0)
        node->PutValue("OldAlign", CVariant(qint32(oldAlign)));
    if (all || align != 0)
        node->PutValue("Align", CVariant(qint32(align)));
    if (all || m_wrapping != 1)
        node->PutValue("Wrapping", CVariant(qint32(m_wrapping)));
    if (all || textAttAttsMarginDiffers(wrapLeft))
        node->PutValue("WrapLeft", CVariant(wrapLeft));
    if (all || textAttAttsMarginDiffers(wrapTop))
        node->PutValue("WrapTop", CVariant(wrapTop));
    if (all || textAttAttsMarginDiffers(wrapRight))
        node->PutValue("WrapRight", CVariant(wrapRight));
    if (all || textAttAttsMarginDiffers(wrapBottom))
        node->PutValue("WrapBottom", CVariant(wrapBottom));
    if (all || measure != 1)
        node->PutValue("Measure", CVariant(qint32(measure)));
    return true;
}

bool CTextAttAtts::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    readTextAttAttsValue(node, "ScaleWithObject", scaleWithObject, false, readTextAttAttsBool);
    readTextAttAttsValue(node, "OldAlign", oldAlign, 0, readTextAttAttsInt);
    readTextAttAttsValue(node, "Align", align, 0, readTextAttAttsInt);
    // Here, as for the other fields, the fallback must equal the value GetProperties leaves out,
    // or an omitted value would come back changed when missing ones are reset.
    readTextAttAttsValue(node, "Wrapping", m_wrapping, 1, readTextAttAttsInt);
    readTextAttAttsValue(node, "WrapLeft", wrapLeft, 0.0, readTextAttAttsDouble);
    readTextAttAttsValue(node, "WrapTop", wrapTop, 0.0, readTextAttAttsDouble);
    readTextAttAttsValue(node, "WrapRight", wrapRight, 0.0, readTextAttAttsDouble);
    readTextAttAttsValue(node, "WrapBottom", wrapBottom, 0.0, readTextAttAttsDouble);
    readTextAttAttsValue(node, "Measure", measure, 1, readTextAttAttsInt);
    return true;
}
