#pragma once
// Reading values of the page model's property trees. A value of the wrong kind reads as the default; a missing
// one too when the node resets missing values, else the member keeps its value. Numbers outside a range read as
// the default.
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QString>

#include <climits>

namespace PageProperties {

// Read
// The stored int32 (within [minimum, maximum]) or def; missing keeps out unless the node resets.
bool ReadInt(const IClassProperty* node, QAnyStringView name, qint32& out, qint32 def, qint32 minimum = INT_MIN,
             qint32 maximum = INT_MAX);
bool ReadUInt(const IClassProperty* node, QAnyStringView name, quint32& out, quint32 def);
bool ReadBool(const IClassProperty* node, QAnyStringView name, bool& out, bool def);
bool ReadDouble(const IClassProperty* node, QAnyStringView name, double& out, double def);
bool ReadString(const IClassProperty* node, QAnyStringView name, QString& out, const QString& def = {});
bool ReadRect(const IClassProperty* node, QAnyStringView name, RECT& out, const RECT& def);
bool ReadPoint(const IClassProperty* node, QAnyStringView name, POINT& out, const POINT& def);

// Write: nothing when value equals def unless the node writes defaults.
template <class T>
void WriteValue(IClassProperty* node, QAnyStringView name, const T& value, const T& def)
{
    if (node->WritesDefaults() || !(value == def))
        node->PutValue(name, CVariant(value));
}

// Steps the progress of the node's session, when there is one.
void StepProgress(const IClassProperty* node);

} // namespace PageProperties
