#pragma once
// Typed reads and writes of named values in a property-tree node. A read answers false and leaves its output
// untouched when the node holds no such value (or one that does not convert).
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

#include <QString>

class IClassProperty;

bool GetPropertyString(const IClassProperty* node, const char* key, QString& out);
bool GetPropertyBool(const IClassProperty* node, const char* key, bool& out);
bool GetPropertyInt(const IClassProperty* node, const char* key, qint32& out);
// Values outside 0..255 do not convert.
bool GetPropertyByte(const IClassProperty* node, const char* key, BYTE& out);
bool GetPropertyRect(const IClassProperty* node, const char* key, CRect& out);
// GetPropertyString; an absent value empties the string when the node resets missing values.
bool GetPropertyStringOrClear(const IClassProperty* node, const char* key, QString& inOut);
// Writes the string, except an empty one to a node that writes only values that differ from the defaults.
void SetPropertyString(IClassProperty* node, const char* key, const QString& value);

// Whether the mail client's newer failure message applies; every system this program runs on is new enough.
bool IsOsVersion6OrLater();
