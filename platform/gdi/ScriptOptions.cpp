/*
 * Saves and restores one string under the key "Script"; an empty script is left out unless the
 * node writes defaults, which is why reading asks the node whether a missing value means empty or
 * unchanged.
 */
#include "platform/gdi/ScriptOptions.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CScriptOptions, "CScriptOptions")

bool CScriptOptions::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (node->WritesDefaults() || !m_code.isEmpty())
        node->PutValue("Script", CVariant(m_code));
    return true;
}

bool CScriptOptions::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    if (node->GetValue("Script", value))
        m_code = value.ToString();
    else if (node->ResetsMissing())
        m_code.clear();
    return true;
}

} // namespace OrvexGDI
