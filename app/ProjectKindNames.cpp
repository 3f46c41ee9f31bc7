/*
 * Turns a project kind into its display name: kinds 0 to 5 load strings 50000 to 50005, others
 * load 50006.
 */
#include "app/ProjectKindNames.h"

#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kFirstProjectKindName = 50000;
constexpr int kProjectKindCount = 6;
constexpr unsigned kOtherProjectKindName = 50006;

} // namespace

QString GetProjectKindName(int kind)
{
    const bool known = kind >= 0 && kind < kProjectKindCount;
    return LoadResString(known ? kFirstProjectKindName + unsigned(kind) : kOtherProjectKindName);
}
