/*
 * Converts handling codes to their file names and back through one table.
 */
#include "platform/gdi/ProfileHandling.h"

namespace OrvexGDI::ProfileHandling {

namespace {

// Indexed by Type, so the order must follow the enum.
const char* const kNames[] = {"Ignore", "Normalise", "Ask"};

} // namespace

QString GetName(int type)
{
    return type >= Ignore && type <= Ask ? QString::fromLatin1(kNames[type]) : QString::number(type);
}

std::optional<int> FromName(const QString& name)
{
    for (int type = Ignore; type <= Ask; ++type) {
        if (name == QLatin1String(kNames[type]))
            return type;
    }
    // A number written by GetName, such as "7", also ends here.
    return std::nullopt;
}

} // namespace OrvexGDI::ProfileHandling
