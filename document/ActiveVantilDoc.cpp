/*
 * Holds one finder function for the whole program and asks it afresh on every call, so no document
 * pointer is kept between calls.
 */
#include "document/ActiveVantilDoc.h"

#include <utility>

namespace {

ActiveVantilDocSource& installedActiveDocSource()
{
    static ActiveVantilDocSource source;
    return source;
}

} // namespace

CVantilDoc* GetActiveVantilDoc()
{
    const ActiveVantilDocSource& source = installedActiveDocSource();
    return source ? source() : nullptr;
}

ActiveVantilDocSource SetActiveVantilDocSource(ActiveVantilDocSource source)
{
    return std::exchange(installedActiveDocSource(), std::move(source));
}
