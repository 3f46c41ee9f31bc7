/*
 * Writes an object's id and label to a property node and reads them back, leaving out an empty
 * label unless the node writes defaults.
 */
#include "platform/common/OCCryptoObject.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

bool OCCryptoObject::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("ID", CVariant(m_id.GetUuid()));
    if (!m_label.isEmpty() || node->WritesDefaults())
        node->PutValue("Label", CVariant(m_label));
    return true;
}

bool OCCryptoObject::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    QUuid uuid;
    // A null GUID is refused as well, because OCCryptoObjectManager::Add takes no object with a
    // null id.
    if (node->GetValue("ID", value) && value.ToGuid(uuid) && !uuid.isNull())
        m_id = OCCryptoID(uuid);
    if (node->GetValue("Label", value))
        m_label = value.ToString();
    else if (node->ResetsMissing())
        m_label.clear();
    return true;
}
