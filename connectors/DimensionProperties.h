#pragma once
// Reading and writing the numbers of dimension routers and lines: a value is written when it differs from its
// default or the writer writes every value; a missing one resets to its default only when the reader asks for
// resets. Non-finite doubles read as 0.
class IClassProperty;

// False, out untouched, when the node has no such number.
bool ReadDimensionDouble(const IClassProperty* node, const char* name, double& out);
void ReadDimensionDouble(const IClassProperty* node, const char* name, double& field, bool reset);
void ReadDimensionInt(const IClassProperty* node, const char* name, int& field, int fallback, bool reset);
void WriteDimensionDouble(IClassProperty* node, const char* name, double value, bool all);
void WriteDimensionInt(IClassProperty* node, const char* name, int value, int fallback, bool all);
