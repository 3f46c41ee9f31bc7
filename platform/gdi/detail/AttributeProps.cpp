/*
 * Moves single values, enumerations and number lists between attributes and a property node. Each
 * Put function asks ShouldWrite whether the value goes out. Each Get function reads into a local
 * or checks the whole text first, and hands whatever is absent or unreadable to Missing, so the
 * member changes only to a fully read value or to its default.
 */
#include "platform/gdi/detail/AttributeProps.h"

#include "platform/gdi/RenderConstants.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace OrvexGDI::detail {

namespace {

bool ShouldWrite(const IClassProperty* node, bool isDefault) { return !isDefault || node->WritesDefaults(); }

// Absent (or unreadable) value: reset when the node asks for it.
template <class T>
bool Missing(const IClassProperty* node, T& value, const T& def)
{
    if (node->ResetsMissing())
        value = def;
    // The constant false lets a getter apply the reset rule and report the failure in one return
    // statement.
    return false;
}

QString JoinDoubles(const std::vector<double>& values)
{
    QStringList parts;
    // The shortest form that reads back to the same double: 0.1 is written as "0.1" and survives
    // the round trip exactly.
    for (double v : values)
        parts.append(QString::number(v, 'g', QLocale::FloatingPointShortest));
    return parts.join(u' ');
}

bool ParseDoubles(const QString& text, std::vector<double>& out)
{
    // Gathered apart from out, so that a text such as "1 x 3" fails without leaving half a list in
    // the member.
    std::vector<double> values;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
        values.push_back(v);
    }
    // A text that is empty or holds only spaces gets here with no values and counts as a valid
    // empty list.
    out = std::move(values);
    return true;
}

} // namespace

void PutInt(IClassProperty* node, const char* name, int value, int def)
{
    if (ShouldWrite(node, value == def))
        node->PutValue(name, CVariant(qint32(value)));
}

void PutUInt(IClassProperty* node, const char* name, unsigned value, unsigned def)
{
    if (ShouldWrite(node, value == def))
        node->PutValue(name, CVariant(quint32(value)));
}

void PutDouble(IClassProperty* node, const char* name, double value, double def)
{
    // An exact comparison: a value that differs from the default by a rounding error is written.
    if (ShouldWrite(node, value == def))
        node->PutValue(name, CVariant(value));
}

void PutBool(IClassProperty* node, const char* name, bool value, bool def)
{
    if (ShouldWrite(node, value == def))
        node->PutValue(name, CVariant(value));
}

void PutString(IClassProperty* node, const char* name, const QString& value, const QString& def)
{
    if (ShouldWrite(node, value == def))
        node->PutValue(name, CVariant(value));
}

void PutEnum(IClassProperty* node, const char* name, int value, int def, Kernel::EnumTable table)
{
    if (!ShouldWrite(node, value == def))
        return;
    // GetEnum tries the name and then the number, so both forms written here can be read back.
    if (QString text; Kernel::GetEnumName(table, value, text))
        node->PutValue(name, CVariant(text));
    else
        node->PutValue(name, CVariant(qint32(value)));
}

void PutDoubles(IClassProperty* node, const char* name, const std::vector<double>& values,
                const std::vector<double>& def)
{
    if (ShouldWrite(node, values == def))
        node->PutValue(name, CVariant(JoinDoubles(values)));
}

bool GetInt(const IClassProperty* node, const char* name, int& value, int def)
{
    CVariant scratch;
    const CVariant* v = node->PeekValue(name, scratch);
    qint32 read = 0;
    // A value that does not convert goes the same way as an absent one, and the member has not
    // been touched by then.
    if (!v || !v->ToInt32(read))
        return Missing(node, value, def);
    value = read;
    return true;
}

bool GetUInt(const IClassProperty* node, const char* name, unsigned& value, unsigned def)
{
    CVariant scratch;
    const CVariant* v = node->PeekValue(name, scratch);
    quint32 read = 0;
    if (!v || !v->ToUInt32(read))
        return Missing(node, value, def);
    value = read;
    return true;
}

bool GetDouble(const IClassProperty* node, const char* name, double& value, double def)
{
    CVariant scratch;
    const CVariant* v = node->PeekValue(name, scratch);
    double read = 0.0;
    // An infinity or NaN counts as unreadable, so it does not reach the member.
    if (!v || !v->ToDouble(read) || !std::isfinite(read))
        return Missing(node, value, def);
    value = read;
    return true;
}

bool GetBool(const IClassProperty* node, const char* name, bool& value, bool def)
{
    CVariant scratch;
    const CVariant* v = node->PeekValue(name, scratch);
    bool read = false;
    if (!v || !v->ToBool(read))
        return Missing(node, value, def);
    value = read;
    return true;
}

bool GetString(const IClassProperty* node, const char* name, QString& value, const QString& def)
{
    CVariant scratch;
    const CVariant* v = node->PeekValue(name, scratch);
    // There is no conversion check: a value that is present is taken in its text form, whatever
    // its type.
    if (!v)
        return Missing(node, value, def);
    value = v->ToString();
    return true;
}

bool GetEnum(const IClassProperty* node, const char* name, int& value, int def, Kernel::EnumTable table)
{
    CVariant scratch;
    const CVariant* v = node->PeekValue(name, scratch);
    if (!v)
        return Missing(node, value, def);
    int id = 0;
    // The name has to be tried first; only a text the table does not know is read as a number.
    if (Kernel::GetEnumFromName(table, v->ToString(), id)) {
        value = id;
        return true;
    }
    qint32 number = 0;
    if (!v->ToInt32(number))
        return Missing(node, value, def);
    // The number is not checked against the table, so an id without a name reaches the caller, who
    // must cope with it.
    value = number;
    return true;
}

bool GetDoubles(const IClassProperty* node, const char* name, std::vector<double>& values,
                const std::vector<double>& def)
{
    CVariant scratch;
    const CVariant* v = node->PeekValue(name, scratch);
    // ParseDoubles changes values only on success, so after a failure Missing still finds the old
    // list to keep or reset.
    if (!v || !ParseDoubles(v->ToString(), values))
        return Missing(node, values, def);
    return true;
}

std::vector<double> Flatten(const std::vector<O2DDblPoint>& points)
{
    std::vector<double> values;
    // Two numbers for each point: (1,2) and (3,4) become 1 2 3 4.
    values.reserve(points.size() * 2);
    for (const O2DDblPoint& p : points) {
        values.push_back(p.x);
        values.push_back(p.y);
    }
    return values;
}

std::vector<O2DDblPoint> Unflatten(const std::vector<double>& values)
{
    std::vector<O2DDblPoint> points;
    // Testing i + 1 against the size, and not i against size() - 1, keeps an empty list from
    // wrapping around. An odd last number is dropped: five numbers give two points.
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        points.emplace_back(values[i], values[i + 1]);
    return points;
}

} // namespace OrvexGDI::detail
