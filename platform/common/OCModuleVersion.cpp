/*
 * Expands a template of two version fields; the argument goes unread.
 */
#include "platform/common/OCModuleVersion.h"

#include "platform/common/OCVersionString.h"

QString OCModuleVersion::GetFullProductName(const char*)
{
    return OCVersionString::Expand(QStringLiteral("%=ProductName% %=FileVersion%"));
}
