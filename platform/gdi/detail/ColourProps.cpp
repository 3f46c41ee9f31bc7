/*
 * Stores colours and gradient keys in property nodes and reads them back. Keys are written through
 * PutColour and read through GetColour, so a key's colour has the same form as a single one. The
 * child names used in PutKeys and GetKeys must stay in step, or stored gradients lose their parts.
 */
#include "platform/gdi/detail/ColourProps.h"

#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace OrvexGDI::detail {

void PutColour(IClassProperty* node, const char* name, const CColour& colour)
{
    auto& writable = const_cast<CColour&>(colour);   // writing properties changes nothing
    node->PutChild(name)->PutObject(&writable, colour.GetOutputRuntimeClassName());
}

std::unique_ptr<CColour> GetColour(IClassProperty* node, const char* name)
{
    IClassProperty* child = node->GetChild(name);
    return child ? MakeColour(child) : nullptr;
}

std::unique_ptr<CColour> MakeColour(IClassProperty* node)
{
    // The returned pointer takes over the object that was read, so the caller owns it.
    return std::unique_ptr<CColour>(ReadChildObject<CColour>(node));
}

void PutKeys(IClassProperty* node, const char* name, const ColourIntPairs& keys)
{
    IClassProperty* list = node->PutChild(name);
    for (const CColourIntPair& key : keys) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        item->PutValue("Pos", CVariant(qint32(key.GetPos())));
        PutColour(item, "Colour", key.GetColour());
        // Written only when shaped, so that an even gradient is stored as before.
        if (const O2DDblCurve* curve = key.GetCurve()) {
            // The key lends its curve as const, so the properties are written from a local copy.
            O2DDblCurve written(*curve);
            written.GetProperties(item->PutChild("Curve"));
            PutBool(item, "Straight", key.IsStraight(), false);
        }
    }
}

bool GetKeys(IClassProperty* node, const char* name, ColourIntPairs& keys)
{
    IClassProperty* list = node->GetChild(name);
    if (!list)
        return false;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    // Keys are gathered apart and moved over at the end, so the caller's old keys are replaced,
    // not added to. Of three items with one lacking its colour, two keys remain and the result is
    // still true; it may even be an empty set.
    ColourIntPairs read;
    for (IClassProperty* item : items) {
        int pos = 0;
        const bool hasPos = GetInt(item, "Pos", pos, 0);
        std::unique_ptr<CColour> colour = GetColour(item, "Colour");
        // A key without a place or a colour cannot be drawn.
        if (!hasPos || !colour)
            continue;
        // Skipped items make positions in the two lists differ, so the curve goes to the index
        // that Add returned.
        const int index = read.Add(*colour, pos);
        // A curve that cannot be read leaves the blend even: the colours still draw.
        if (IClassProperty* curveNode = item->GetChild("Curve")) {
            O2DDblCurve curve;
            bool straight = false;
            GetBool(item, "Straight", straight, false);
            if (curve.SetProperties(curveNode))
                read[index].SetCurve(&curve, straight);
        }
    }
    keys = std::move(read);
    return true;
}

} // namespace OrvexGDI::detail
