/*
 * Keeps a group of page objects together with the rectangle they came from, and reads and writes
 * both as properties. Objects are held through shared pointers, so copying a sentiment shares its
 * objects and does not duplicate them. Null entries from a selection or a file are filtered out on
 * the way in, and the bounds code also tolerates them because SetObjects takes its list as given.
 */
#include "decor/sentiment/Sentiment.h"

#include "document/PageProperties.h"
#include "document/Selection.h"
#include "objects/BaseDo.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/PropertyItemList.h"

#include <algorithm>

namespace {

constexpr const char* kSentimentSpreadRect = "SpreadRect";
constexpr const char* kSentimentObjects = "Objects";

// An empty rectangle adds nothing to the union, so an object without extent cannot stretch it
// towards its own position. The callable chooses which bounds of the object are joined.
template <class Bounds>
CRect sentimentUnionOf(const std::vector<CPtr<CBaseDo>>& objects, const Bounds& bounds)
{
    CRect all;
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        const CRect rect = bounds(*object);
        if (all.IsRectEmpty())
            all = rect;
        else if (!rect.IsRectEmpty())
            all.UnionRect(all, rect);
    }
    return all;
}

} // namespace

Sentiment::Sentiment() = default;

// With no text object in the selection the sentiment stays empty, which callers can test with
// IsEmpty.
Sentiment::Sentiment(const CSelection& selection)
{
    if (!selection.HasTextObject())
        return;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object)
            m_objects.push_back(object);
    }
}

Sentiment::Sentiment(const Sentiment& other) : m_objects(other.m_objects), m_spreadRect(other.m_spreadRect) {}

Sentiment& Sentiment::operator=(const Sentiment& other)
{
    m_objects = other.m_objects;
    m_spreadRect = other.m_spreadRect;
    return *this;
}

Sentiment::~Sentiment() = default;

void Sentiment::SetObjects(const std::vector<CPtr<CBaseDo>>& objects)
{
    m_objects = objects;
}

CRect Sentiment::GetGeometricBounds() const
{
    return sentimentUnionOf(m_objects, [](CBaseDo& object) { return object.GetGeometricBounds(); });
}

CRect Sentiment::GetVisualBounds() const
{
    return sentimentUnionOf(m_objects, [](CBaseDo& object) { return object.GetRenderBounds(); });
}

QString Sentiment::GetRuntimeClassName() const
{
    return QStringLiteral("Sentiment");
}

bool Sentiment::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue(kSentimentSpreadRect, CVariant(static_cast<const RECT&>(m_spreadRect)));
    WriteItemList(node->PutChild(kSentimentObjects), m_objects);
    return true;
}

// The old objects are dropped before the list is looked up, so a node without the list gives an
// empty sentiment and still counts as a successful read.
bool Sentiment::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    RECT rect = m_spreadRect;
    PageProperties::ReadRect(node, kSentimentSpreadRect, rect, RECT{});
    m_spreadRect = rect;
    m_objects.clear();
    const IClassProperty* list = node->GetChild(kSentimentObjects);
    if (!list)
        return true;
    std::vector<CPtr<CBaseDo>> objects;
    const bool all = ReadItemList(list, objects);
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(m_objects),
                 [](const CPtr<CBaseDo>& object) { return object != nullptr; });
    return all;
}

// The cast keeps the division from being done in integers. From 200 x 100 to 300 x 300 the ratios
// are 3.0 in height and 1.5 in width, so 1.5 is returned and the content still fits both ways. The
// test for empty rectangles also prevents a division by zero.
double SentimentInsertScale(const CRect& from, const CRect& to)
{
    if (from.IsRectEmpty() || to.IsRectEmpty())
        return 1.0;
    return std::min(static_cast<double>(to.Height()) / from.Height(), static_cast<double>(to.Width()) / from.Width());
}
