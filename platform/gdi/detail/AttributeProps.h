#pragma once
// Reading and writing the plain values of paint attributes with the tree's rules: a value equal to its default
// is written only when the node writes defaults; an absent value is reset to its default only when the node
// resets missing values, else the member keeps its value.
#include <QString>

#include <vector>

class IClassProperty;
class O2DDblPoint;
namespace Kernel { enum class EnumTable; }

namespace OrvexGDI::detail {

void PutInt(IClassProperty* node, const char* name, int value, int def);
void PutUInt(IClassProperty* node, const char* name, unsigned value, unsigned def);
void PutDouble(IClassProperty* node, const char* name, double value, double def);
void PutBool(IClassProperty* node, const char* name, bool value, bool def);
void PutString(IClassProperty* node, const char* name, const QString& value, const QString& def = {});
// An enumerated value by its name in table; an id without a name is written as its number.
void PutEnum(IClassProperty* node, const char* name, int value, int def, Kernel::EnumTable table);
// Numbers as one text "a b c"; the empty list is the default unless def says otherwise.
void PutDoubles(IClassProperty* node, const char* name, const std::vector<double>& values,
                const std::vector<double>& def);

// False when the value was absent or unreadable (the member was then reset or kept as the rules say).
bool GetInt(const IClassProperty* node, const char* name, int& value, int def);
bool GetUInt(const IClassProperty* node, const char* name, unsigned& value, unsigned def);
bool GetDouble(const IClassProperty* node, const char* name, double& value, double def);
bool GetBool(const IClassProperty* node, const char* name, bool& value, bool def);
bool GetString(const IClassProperty* node, const char* name, QString& value, const QString& def = {});
// Accepts the name or, for files written before a name existed, the number.
bool GetEnum(const IClassProperty* node, const char* name, int& value, int def, Kernel::EnumTable table);
bool GetDoubles(const IClassProperty* node, const char* name, std::vector<double>& values,
                const std::vector<double>& def);

// Points as doubles, flattened x0 y0 x1 y1 ...
std::vector<double> Flatten(const std::vector<O2DDblPoint>& points);
std::vector<O2DDblPoint> Unflatten(const std::vector<double>& values);

} // namespace OrvexGDI::detail
