/*
 * Keeps a letter made of draw objects together with its character and spacing metrics.
 * ReadKindValues takes the metrics from the node and notes which side widths are absent;
 * OnObjectsRead then works those out from the objects, so it has to run after it. Setting new
 * objects works out both widths afresh.
 */
#include "assets/AssetLetter.h"

#include "objects/BaseDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

OC_IMPLEMENT_DYNCREATE(CAssetLetter, "CAssetLetter")

namespace {

constexpr OCUnit::UnitId kLetterUnit{OCUnit::kInternal, 1.0};

// A metric of the node, in the program's unit; false when absent or not a number.
bool ReadLetterMetric(const IClassProperty* node, const char* name, OCUnit& metric)
{
    CVariant value;
    double number = 0.0;
    // On failure the metric passed in keeps its value.
    if (!node->GetValue(name, value) || !value.ToDouble(number))
        return false;
    metric = OCUnit(number, kLetterUnit);
    return true;
}

} // namespace

CAssetLetter::CAssetLetter(char16_t character)
    : m_char(character), m_aWidth(0.0, kLetterUnit), m_cWidth(0.0, kLetterUnit), m_yOffset(0.0, kLetterUnit)
{
    // The letter is its own search tag: 'A' is tagged "A". Character 0 stands for none and gets no
    // tag.
    if (character != 0)
        SetTagsFromString(QString(QChar(character)), QStringLiteral(","));
}

CAssetLetter::CAssetLetter(const CAssetLetter& other)
    : Kernel::CRefCount(),
      CObjectListAsset(other, ObjectCopy::Duplicate),
      m_char(other.m_char),
      m_aWidth(other.m_aWidth),
      m_cWidth(other.m_cWidth),
      m_yOffset(other.m_yOffset),
      m_aWidthMissing(other.m_aWidthMissing),
      m_cWidthMissing(other.m_cWidthMissing)
{
}

CAssetLetter::~CAssetLetter() = default;

OCUnit CAssetLetter::InProgramUnits(const OCUnit& value)
{
    // Convert changes the object it is called on, so it works on a copy.
    OCUnit converted = value;
    converted.Convert(kLetterUnit);
    return converted;
}

void CAssetLetter::SetObject(const CPtr<CBaseDo>& object, bool clearFirst)
{
    SetObjects(ObjectList{object}, clearFirst);
}

void CAssetLetter::ComputeSideBearings(bool setA, bool setC)
{
    // Each side width is the gap between the joint render bounds and the joint outline bounds.
    // Render bounds from 0 to 100 and outlines from 10 to 85 give an A width of 10 and a C width
    // of 15. If either union is empty, the requested widths become 0.
    CRect outer;
    CRect inner;
    for (const CPtr<CBaseDo>& object : HeldObjects()) {
        if (!object)
            continue;
        outer.UnionRect(outer, object->GetRenderBounds());
        inner.UnionRect(inner, object->GetOutlineBounds(1));
    }
    const bool none = outer.IsRectEmpty() || inner.IsRectEmpty();
    if (setA)
        m_aWidth = OCUnit(none ? 0.0 : double(inner.left - outer.left), kLetterUnit);
    if (setC)
        m_cWidth = OCUnit(none ? 0.0 : double(outer.right - inner.right), kLetterUnit);
}

void CAssetLetter::OnObjectsRead()
{
    // Widths that were stored are left alone; only the missing ones are computed.
    if (m_aWidthMissing || m_cWidthMissing)
        ComputeSideBearings(m_aWidthMissing, m_cWidthMissing);
}

void CAssetLetter::OnObjectsSet()
{
    ComputeSideBearings(true, true);
}

void CAssetLetter::ReadKindValues(IClassProperty* node)
{
    CVariant value;
    quint32 code = 0;
    // The code must fit one UTF-16 unit: 65 gives 'A', while 0x10000 is refused. A refused or
    // absent code keeps the present character unless the node resets missing values.
    if (node->GetValue("Char", value) && value.ToUInt32(code) && code <= 0xFFFF)
        m_char = char16_t(code);
    else if (node->ResetsMissing())
        m_char = 0;
    m_aWidthMissing = !ReadLetterMetric(node, "A-Width", m_aWidth);
    m_cWidthMissing = !ReadLetterMetric(node, "C-Width", m_cWidth);
    ReadLetterMetric(node, "Y-Offset", m_yOffset);
}

void CAssetLetter::WriteKindValues(IClassProperty* node)
{
    // Metrics go out as plain numbers in the internal unit, which is the unit ReadLetterMetric
    // assumes when reading them.
    node->PutValue("Char", CVariant(quint32(m_char)));
    node->PutValue("A-Width", CVariant(m_aWidth.GetValue(OCUnit::kInternal)));
    node->PutValue("C-Width", CVariant(m_cWidth.GetValue(OCUnit::kInternal)));
    node->PutValue("Y-Offset", CVariant(m_yOffset.GetValue(OCUnit::kInternal)));
}
