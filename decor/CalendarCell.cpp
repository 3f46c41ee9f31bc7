/*
 * Stores a day cell's picture, alignments and text in a property node and reads them back under
 * the same names, so a change to a name or type on one side needs its match on the other.
 */
#include "decor/CalendarCell.h"

#include "decor/PropertyValues.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace Calendar {

void CellData::GetProperties(IClassProperty* node) const
{
    if (!node)
        return;
    // A cell without a picture leaves no child unless the node writes defaults; then the child is
    // there but empty.
    if (Picture || node->WritesDefaults()) {
        IClassProperty* child = node->PutChild("Bitmap");
        if (Picture)
            child->PutObject(Picture.get(), Picture->GetOutputRuntimeClassName());
    }
    node->PutValue("HorizontalAlignment", CVariant(HorizontalAlignment));
    SetPropertyString(node, "Text", Text);
    node->PutValue("VerticalAlignment", CVariant(VerticalAlignment));
}

void CellData::SetProperties(IClassProperty* node)
{
    if (!node)
        return;
    if (IClassProperty* child = node->GetChild("Bitmap")) {
        if (CBitmap* picture = ReadChildObject<CBitmap>(child, ChildWithoutClass::Quiet))
            Picture = CPtr<CBitmap>(picture);
    }
    GetPropertyInt(node, "HorizontalAlignment", HorizontalAlignment);
    GetPropertyStringOrClear(node, "Text", Text);
    GetPropertyInt(node, "VerticalAlignment", VerticalAlignment);
}

} // namespace Calendar
