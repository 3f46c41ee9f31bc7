#pragma once
// ProfileHandling: what to do with a picture that carries its own colour profile.
#include <QString>

#include <optional>

namespace OrvexGDI::ProfileHandling {

enum Type { Ignore = 0, Normalise = 1, Ask = 2 };
// Files name them "Ignore", "Normalise" and "Ask"; other numbers are written as numbers.
QString GetName(int type);
// None for a name that is none of these.
std::optional<int> FromName(const QString& name);

} // namespace OrvexGDI::ProfileHandling

namespace ProfileHandling = OrvexGDI::ProfileHandling;
