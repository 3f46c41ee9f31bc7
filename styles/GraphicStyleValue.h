#pragma once
// The plain values of style components (flags, opacities, colours, lengths, enumerations) and the rules by
// which they are written to and read from a style's property node. Each value is held as a double; the type
// says how it is written and which range a value read from a file is held to.
class IClassProperty;

enum class StyleValueType { Flag, Int, Byte, Colour, Real, Long, Blend, Join, Cap };
enum class StyleWrite {
    Always,          // whenever the id is in the mask
    UnlessDefault,   // when it differs from the default or the node writes every value
    WhenTrue,        // a flag that is set, or when the node writes every value
};

struct StyleValueSpec {
    int id;
    StyleValueType type;
    double def;
    StyleWrite write;
    // The range a read value is held to (longs only; the other types have their own).
    double min = -1e9;
    double max = 1e9;
};

// value held to the range of its type.
double HoldStyleValue(const StyleValueSpec& spec, double value);
// Writes value under the id's name, in the form its table row's write rule gives.
void WriteStyleValue(IClassProperty* node, const StyleValueSpec& spec, double value);
// Reads the id's value into value. Absent and masked: the writer left it out as its default, so it becomes the
// default. Absent and not masked: flags and numbers become 0 when the node resets missing values and keep their
// value otherwise; longs and enumerations always keep theirs. A value that can't be read or an enumeration name
// the table lacks keeps its value. Numbers are held to their type's range.
void ReadStyleValue(const IClassProperty* node, const StyleValueSpec& spec, double& value, bool masked);
