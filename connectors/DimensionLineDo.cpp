#include "connectors/DimensionLineDo.h"

#include "attributes/ObjectLook.h"

#include "connectors/ConnectorDo.h"
#include "connectors/DimensionStyle.h"
#include "connectors/ObserverReplaceHint.h"
#include "objects/ArtTextDo.h"
#include "objects/Connector.h"
#include "objects/ObjectDocument.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Layout.h"
#include "text/TextAtt.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <optional>
#include <utility>

OC_IMPLEMENT_DYNCREATE(CDimensionLineDo, "CDimensionLineDo")

using OrvexGDI::CLineStyle;

namespace {

constexpr int kTypeNameId = 11;   // "Dimension Line"
constexpr int kMaxRecords = 3;

// Raises a nesting counter for a scope.
class CounterScope {
public:
    explicit CounterScope(int& counter) : m_counter(counter) { ++m_counter; }
    ~CounterScope() { --m_counter; }
    CounterScope(const CounterScope&) = delete;
    CounterScope& operator=(const CounterScope&) = delete;

private:
    int& m_counter;
};

O2DPolyPolyCurve SubPathCurves(const O2DPolyPolygon& polygons, bool closed)
{
    O2DPolyCurve curve;
    O2DPolyPolygon copy = polygons;
    copy.SetClosed(closed);
    curve.AddCurves(copy);
    O2DPolyPolyCurve curves;
    curves.Add(curve);
    return curves;
}

} // namespace

// ---- CDimensionVisitor ----

void CDimensionVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    if (auto* line = dynamic_cast<CDimensionLineDo*>(object.get()))
        line->AcceptDimensionVisitor(*this);
}

// ---- CDimensionLineDo ----

CDimensionLineDo::CDimensionLineDo() : m_style(std::make_unique<CDsLinear>()), m_route(std::make_unique<O2DOutline>())
{
    makeText();
}

CDimensionLineDo::~CDimensionLineDo()
{
    detachObjects();
    if (m_router)
        m_router->SetOwner(nullptr);
}

void CDimensionLineDo::makeText()
{
    auto text = MakePtr<CTextAtt>(true);
    CArtTextDo::MakeArtistic(*text);
    // The text is placed again at every re-route; it must keep its size rather than follow the frame.
    text->GetFrameAtts().scaleWithObject = false;
    SetTextAtts(text);
}

// ---- Measured points ----

int CDimensionLineDo::GetConnectionCount() const { return int(m_records.size()); }

void CDimensionLineDo::SetConnectionCount(int count)
{
    const size_t wanted = size_t(std::clamp(count, 0, kMaxRecords));
    for (size_t i = wanted; i < m_records.size(); ++i)
        detach(std::exchange(m_records[i].object, nullptr));
    m_records.resize(wanted);
}

CPoint CDimensionLineDo::GetConnectionLocation(int index) const
{
    return index >= 0 && index < GetConnectionCount() ? m_records[size_t(index)].location : CPoint();
}

void CDimensionLineDo::SetLocation(int index, const CPoint& point)
{
    if (index < 0 || index >= GetConnectionCount())
        return;
    m_records[size_t(index)].location = point;
    updateLocal(m_records[size_t(index)]);
}

CPtr<CBaseDo> CDimensionLineDo::GetEndObject(int index) const
{
    return index >= 0 && index < GetConnectionCount() ? m_records[size_t(index)].object : CPtr<CBaseDo>();
}

int CDimensionLineDo::GetConnectionId(int index) const
{
    return index >= 0 && index < GetConnectionCount() ? m_records[size_t(index)].connectionId : -1;
}

void CDimensionLineDo::SetConnection(int index, CBaseDo* object, int connectionId)
{
    if (index < 0 || index >= GetConnectionCount())
        return;
    Record& record = m_records[size_t(index)];
    const CPtr<CBaseDo> old = std::exchange(record.object, CPtr<CBaseDo>(object));
    record.connectionId = object ? connectionId : -1;
    updateLocal(record);
    if (old && old.get() != object)
        detach(old);
    if (object && inDocument())
        object->AttachConnector(this);
}

int CDimensionLineDo::GetEndLinkNumber(int end) const
{
    return end == 0 || end == 1 ? m_endLinkNumber[end] : -1;
}

void CDimensionLineDo::SetEndLinkNumber(int end, int number)
{
    if (end == 0 || end == 1)
        m_endLinkNumber[end] = number;
}

void CDimensionLineDo::ClearEndObjects()
{
    detachObjects();
    for (Record& record : m_records) {
        record.object = nullptr;
        record.connectionId = -1;
    }
}

bool CDimensionLineDo::IsAttached(int index) const
{
    const CPtr<CBaseDo> object = GetEndObject(index);
    return object && object->HasConnector(this);
}

bool CDimensionLineDo::inDocument() const
{
    return GetLayerLink() || GetParentLink();
}

void CDimensionLineDo::updateLocal(Record& record) const
{
    record.local = record.location;
    if (!record.object)
        return;
    if (const std::optional<O2DLtGeneral> inverse = record.object->GetTransform().GetInverse())
        inverse->ApplyTo(record.local);
}

CPoint CDimensionLineDo::followedPoint(const Record& record, CBaseDo& object)
{
    // A point on one of the object's connection points stays on it when the object's shape changes, as when a
    // curve is resized through its nodes rather than its transform.
    if (record.connectionId >= 0) {
        O2DArrayPoint points;
        std::vector<int> kinds;
        CollectConnectionPoints(object, points, kinds, true);
        if (points.GetSize() > 0)
            return points[std::min(record.connectionId, points.GetSize() - 1)];
    }
    CPoint point = record.local;
    object.GetTransform().ApplyTo(point);
    return point;
}

void CDimensionLineDo::attachObjects()
{
    for (const Record& record : m_records) {
        if (record.object)
            record.object->AttachConnector(this);
    }
}

void CDimensionLineDo::detachObjects()
{
    for (const Record& record : m_records) {
        if (record.object)
            record.object->DetachConnector(this);
    }
}

void CDimensionLineDo::detach(const CPtr<CBaseDo>& object)
{
    // Two points may measure the same object: it lets go only when neither does.
    if (object && !IsAttachedTo(object.get()))
        object->DetachConnector(this);
}

bool CDimensionLineDo::IsAttachedTo(const CBaseDo* object) const
{
    return object && std::any_of(m_records.begin(), m_records.end(),
                                 [object](const Record& record) { return record.object.get() == object; });
}

void CDimensionLineDo::NotifyConnectors(int code, void* data)
{
    CFilledDo::NotifyConnectors(code, data);
    if (code == ConnectorEvent::ReplaceEnd) {
        const auto* hint = static_cast<const CObserverReplaceHint*>(data);
        if (!OC_VERIFY(hint && hint->end >= 0 && hint->end < GetConnectionCount()))
            return;
        SetConnection(hint->end, hint->object, m_records[size_t(hint->end)].copiedConnectionId);
    } else if (code == ConnectorEvent::LeftLayer)
        detachObjects();
    else if (code == ConnectorEvent::EnteredLayer)
        attachObjects();
}

void CDimensionLineDo::OnConnectedObjectChanged(CBaseDo* source, int code, void*)
{
    if (code != ConnectorEvent::SelectionEdited || !source || !m_router)
        return;
    bool moved = false;
    for (Record& record : m_records) {
        if (record.object.get() != source)
            continue;
        const CPoint point = followedPoint(record, *source);
        moved = moved || point != record.location;
        record.location = point;
    }
    if (!moved)
        return;
    CRect area = GetRenderBounds();
    Reroute(false);
    area.UnionRect(area, GetRenderBounds());
    if (CObjectDocument* document = GetObjectDocument(); document && GetSpread())
        document->RedrawSpreadRects({{GetSpread(), area}});
}

// ---- Router and style ----

void CDimensionLineDo::SetRouter(std::unique_ptr<CDimensionRouter> router)
{
    if (!router)
        return;
    if (m_router)
        m_router->SetOwner(nullptr);
    m_router = std::move(router);
    m_router->SetOwner(this);
    SetConnectionCount(m_router->GetConnectionCount());
    if (m_router->IsAngular() && !dynamic_cast<CDsAngular*>(m_style.get())) {
        // Only what fits an angle survives: a length unit falls back to degrees, the text stays on the arc.
        auto angular = std::make_unique<CDsAngular>();
        angular->SetMasked(*m_style, CDsBase::kAll);
        m_style = std::move(angular);
    }
    Reroute(false);
}

void CDimensionLineDo::SetDimensionStyle(const CDsBase& style, int mask)
{
    if ((mask & CDsBase::kReplace) || !m_style)
        m_style = style.Clone();
    else
        m_style->SetMasked(style, mask);
    Reroute(false);
}

void CDimensionLineDo::SetDisplayUnits(bool on)
{
    if (m_displayUnits == on)
        return;
    m_displayUnits = on;
    Reroute(false);
}

// ---- Text ----

CRect CDimensionLineDo::GetTextRect()
{
    auto* text = const_cast<CTextAtt*>(GetTextAttsConst());
    if (!text)
        return CRect();
    const auto guard = text->Lock();
    text->SpellCheckAndRedraw();
    const Lettrix::CLayRect r = text->GetColumnRect();
    if (!r.IsEmpty()) {
        return CRect(int(std::lround(r.left)), int(std::lround(r.top)), int(std::lround(r.right)),
                     int(std::lround(r.bottom)));
    }
    // Artistic text sizes itself to its glyphs and keeps no column box: their box as laid out, unplaced.
    const O2DLtGeneral placed = text->GetTextTransform();
    text->SetTextTransform(O2DLtGeneral());
    const CRect box = text->GetBBox();
    text->SetTextTransform(placed);
    return box;
}

int CDimensionLineDo::GetTextPos() const { return m_style->GetTextPos(); }

QString CDimensionLineDo::GetMeasurementText() const
{
    const double value = m_router ? m_router->GetMeasurement() : 0.0;
    return FormatDimensionMeasurement(value, *m_style, m_displayUnits);
}

void CDimensionLineDo::UpdateMeasurementText()
{
    auto* text = const_cast<CTextAtt*>(GetTextAttsConst());
    if (!text)
        return;
    const QString measurement = GetMeasurementText();
    if (text->GetText() == measurement)
        return;
    const CounterScope ignore(m_ignoreTextChanges);
    text->SetText(measurement);
}

void CDimensionLineDo::PositionText()
{
    auto* text = const_cast<CTextAtt*>(GetTextAttsConst());
    if (!text || !m_router)
        return;
    UpdateMeasurementText();
    text->GetFrameAtts().scaleWithObject = false;
    const CRect column = GetTextRect();
    // The column's centre goes onto the text point, half its height above or below it unless on the line; the
    // text is then turned with the line about that point.
    const CPoint anchor = m_router->GetTextPoint();
    int dy = anchor.y - (column.top + column.bottom) / 2;
    const int half = (column.bottom - column.top) / 2;
    if (m_style->GetTextPos() == CDsBase::kAbove)
        dy -= half;
    else if (m_style->GetTextPos() == CDsBase::kBelow)
        dy += half;
    O2DLtGeneral place(O2DLtTranslate(anchor.x - (column.left + column.right) / 2, dy));
    place += O2DLtGeneral(anchor, O2DLtRotate(m_router->GetTextAngle()));
    {
        const auto guard = text->Lock();
        text->SetTextTransform(place);
    }
    InvalidateCachedGeometry();
}

// ---- Route ----

void CDimensionLineDo::Reroute(bool drag)
{
    if (!m_router)
        return;
    const CounterScope ignore(m_ignoreTextChanges);
    if (!drag)
        UpdateMeasurementText();
    auto route = std::make_unique<O2DOutline>();
    m_router->RouteIntoOutline(*route, drag, false);
    {
        std::lock_guard guard(m_routeLock);
        m_route = std::move(route);
    }
    if (!drag)
        PositionText();
    InvalidateCachedGeometry();
}

O2DOutline CDimensionLineDo::GetRouteOutline() const
{
    std::lock_guard guard(m_routeLock);
    return *m_route;
}

void CDimensionLineDo::AcceptDimensionVisitor(CDimensionVisitor& visitor)
{
    if (visitor.update) {
        Reroute(false);
        visitor.updated = true;
    }
    if (visitor.collect)
        visitor.lines.push_back(this);
}

// ---- Segment styles ----

CDimensionLineDo::SegmentEnds CDimensionLineDo::GetSegmentEnds(int index, int count)
{
    switch (index) {
    case 2:
        return count == 4 ? SegmentEnds::StartOnly : SegmentEnds::Both;
    case 3:
        return SegmentEnds::FinishOnly;
    case 0:
    case 1:
    case 4:
        return SegmentEnds::None;
    default:
        OC_VERIFY(false);
        return SegmentEnds::None;
    }
}

std::unique_ptr<CLineStyle> CDimensionLineDo::segmentStyle(const CLineStyle& style, int index, int count) const
{
    std::unique_ptr<CLineStyle> copy = style.Clone();
    const SegmentEnds ends = GetSegmentEnds(index, count);
    if (ends == SegmentEnds::None || ends == SegmentEnds::FinishOnly)
        copy->SetStartLineEnd(0);
    if (ends == SegmentEnds::None || ends == SegmentEnds::StartOnly)
        copy->SetFinishLineEnd(0);
    return copy;
}

// ---- CBaseDo ----

void CDimensionLineDo::GetCurves(O2DPolyPolyCurve& curves)
{
    const O2DOutline route = GetRouteOutline();
    for (int i = 0; i < route.GetSize(); ++i) {
        O2DPolyPolyCurve part = SubPathCurves(route.GetAt(i), route.IsClosed(i));
        curves.AppendPilfer(part);
    }
}

QString CDimensionLineDo::GetTypeName() const { return LoadResString(kTypeNameId); }

bool CDimensionLineDo::SupportsAttribute(int kind) { return kind == 2; }

void CDimensionLineDo::CopyFrom(CBaseDo* other)
{
    if (other == this || !other)
        return;
    CFilledDo::CopyFrom(other);
    auto* source = dynamic_cast<CDimensionLineDo*>(other);
    if (!source)
        return;
    // The points' places, not their objects: a copy measures free points until it is attached again.
    SetConnectionCount(source->GetConnectionCount());
    for (size_t i = 0; i < m_records.size(); ++i) {
        const Record& from = source->m_records[i];
        m_records[i].copiedConnectionId = from.object ? from.connectionId : from.copiedConnectionId;
        m_records[i].location = source->m_records[i].location;
        if (m_records[i].object == source->m_records[i].object)
            m_records[i].local = source->m_records[i].local;
        else
            updateLocal(m_records[i]);
    }
    m_style = source->m_style->Clone();
    m_displayUnits = source->m_displayUnits;
    std::copy(std::begin(source->m_endLinkNumber), std::end(source->m_endLinkNumber), std::begin(m_endLinkNumber));
    if (source->m_router) {
        if (m_router)
            m_router->SetOwner(nullptr);
        m_router = source->m_router->Clone();
        m_router->SetOwner(this);
    }
    {
        O2DOutline route = source->GetRouteOutline();
        std::lock_guard guard(m_routeLock);
        *m_route = std::move(route);
    }
    InvalidateCachedGeometry();
}

void CDimensionLineDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags)
{
    // A new line width or end moves the text and the extension lines, so the line is laid out again.
    const CLineStyle* style = (look.GetParts() & mask).testFlag(LookPart::LineStyle) ? look.GetLineStyle() : nullptr;
    const CLineStyle* current = GetLineStyleForRead();
    const bool changes = style && current && !current->IsEqualMasked(*style, int(look.GetLineMask() & 0x33));
    CFilledDo::ApplyLook(look, mask, flags);
    if (changes && m_router)
        Reroute(false);
}

void CDimensionLineDo::Transform(const O2DLtGeneral& t)
{
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (IsAttached(int(i)))
            continue;
        t.ApplyTo(m_records[i].location);
        // A point measured on an object keeps its place on it: out of the document the line and its objects
        // move together (a pasted copy), each in its own time.
        if (!m_records[i].object)
            updateLocal(m_records[i]);
    }
    // The fills follow; the text is fitted again by the re-route instead of being scaled.
    CBaseDo::Transform(t);
    TransformAttributes(t);
    Reroute(false);
}

void CDimensionLineDo::OnTextChanged()
{
    CFilledDo::OnTextChanged();
    if (m_router && m_ignoreTextChanges == 0)
        Reroute(false);
}

CRect CDimensionLineDo::GetExtraBounds()
{
    auto* text = const_cast<CTextAtt*>(GetTextAttsConst());
    if (!text)
        return CRect();
    const auto guard = text->Lock();
    return text->GetBBox();
}

bool CDimensionLineDo::HitTest(const CPoint& point, int tolerance, bool, bool lineAsThin, bool)
{
    // Only the lines and the text count: the space between the extension lines is no part of the object.
    return CFilledDo::HitTest(point, tolerance, true, lineAsThin, false);
}

void CDimensionLineDo::ConvertToCurves(DrawObjectList& out)
{
    const O2DOutline route = GetRouteOutline();
    const CLineStyle* style = GetLineStyleForRead();
    for (int i = 0; i < route.GetSize(); ++i) {
        O2DPolyPolyCurve curves = SubPathCurves(route.GetAt(i), route.IsClosed(i));
        if (curves.GetSize() == 0)
            continue;
        auto piece = MakePtr<CPolyCurveDo>(curves.GetAt(0));
        piece->CopyAttributesFrom(this, false);
        if (style)
            piece->SetLineStyle(segmentStyle(*style, i, route.GetSize()).get(), unsigned(-1));
        piece->SetBrushFill(OrvexGDI::CFill::GetNull(), false, false);
        out.push_back(piece);
    }
}

void CDimensionLineDo::DrawShape(CRenderContextStack* stack)
{
    if (!stack)
        return;
    const O2DOutline route = GetRouteOutline();
    const CLineStyle* style = GetLineStyleForRead();
    if (!style || style->IsNone())
        return;
    for (int i = 0; i < route.GetSize(); ++i) {
        if (route.GetAt(i).IsEmpty())
            continue;
        const std::unique_ptr<CLineStyle> segment = segmentStyle(*style, i, route.GetSize());
        OrvexGDI::CBrushSession brush(*stack, OrvexGDI::CFill::GetNull(), GetTransparency());
        OrvexGDI::CPenSession pen(*stack, GetPenFill(), GetTransparency(), segment.get());
        stack->DrawOutline(SubPathCurves(route.GetAt(i), route.IsClosed(i)));
    }
}

void CDimensionLineDo::RenderShape(RenderTargetContext* context)
{
    if (!context || !context->GetRenderTarget())
        return;
    const O2DOutline route = GetRouteOutline();
    const CLineStyle* style = GetLineStyleForRead();
    if (!style || style->IsNone())
        return;
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    for (int i = 0; i < route.GetSize(); ++i) {
        if (route.GetAt(i).IsEmpty())
            continue;
        const std::unique_ptr<CLineStyle> segment = segmentStyle(*style, i, route.GetSize());
        const auto pen = MakePtr<CGDIPen>(GetPenFill(), GetTransparency(), segment.get());
        target.DrawPolyPolyCurve(SubPathCurves(route.GetAt(i), route.IsClosed(i)), CGDIBrush::GetNull().get(),
                                 pen.get());
    }
}

// ---- Persist ----

bool CDimensionLineDo::GetProperties(IClassProperty* node)
{
    if (!node || !CFilledDo::GetProperties(node))
        return false;
    const bool all = node->WritesDefaults();
    if (!m_records.empty() || all) {
        IClassProperty* list = node->PutChild("Connections");
        list->SetIsList(true);
        for (const Record& record : m_records) {
            IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
            const bool attached = record.object && record.object->HasConnector(this);
            item->PutValue("DestID", CVariant(attached ? record.object->GetID() : quint32(0xFFFFFFFFu)));
            const bool onPoint = attached && record.connectionId >= 0;
            item->PutValue("ConnectionID", CVariant(onPoint ? quint32(record.connectionId) : quint32(0xFFFFFFFFu)));
            item->PutValue("Location", CVariant(POINT(record.location)));
        }
    }
    if (m_router || all)
        node->PutChild("Router")->PutObject(m_router.get(), m_router ? m_router->GetRuntimeClassName() : QString());
    if (!m_displayUnits || all)
        node->PutValue("DisplayUnits", CVariant(m_displayUnits));
    if (m_ignoreTextChanges != 0 || all)
        node->PutValue("IgnoreTextChanges", CVariant(qint32(m_ignoreTextChanges)));
    if (m_style || all)
        node->PutChild("DimStyleObject")->PutObject(m_style.get(), m_style->GetRuntimeClassName());
    return true;
}

void CDimensionLineDo::readRecords(IClassProperty* node)
{
    IClassProperty* list = node->GetChild("Connections");
    if (!list)
        return;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    // Records beyond the router's count are cut; missing ones stay free at (0, 0).
    const int count = m_router ? m_router->GetConnectionCount() : std::min(int(items.size()), kMaxRecords);
    ClearEndObjects();
    m_records.assign(size_t(count), Record());
    std::vector<CConnectionData> ends;
    for (int i = 0; i < count && i < int(items.size()); ++i) {
        CVariant value;
        POINT location{};
        if (items[size_t(i)] && items[size_t(i)]->GetValue("Location", value) && value.ToPoint(location))
            m_records[size_t(i)].location = location;
        CConnectionData end;
        end.location = m_records[size_t(i)].location;
        value = CVariant();
        if (items[size_t(i)] && items[size_t(i)]->GetValue("DestID", value))
            value.ToUInt32(end.destId);
        value = CVariant();
        if (items[size_t(i)] && items[size_t(i)]->GetValue("ConnectionID", value))
            value.ToUInt32(end.connectionId);
        ends.push_back(end);
    }
    // The measured objects are found once the whole spread is read.
    const bool attached = std::any_of(ends.begin(), ends.end(), [](const CConnectionData& end) {
        return end.destId != 0xFFFFFFFFu;
    });
    CObjectDocument* document = attached ? SessionDocument(node->GetSession()) : nullptr;
    if (IConnectorMapper* mapper = document ? document->GetConnectorMapper() : nullptr)
        mapper->AddPendingConnector(CPtr<CBaseDo>(this), ends);
}

bool CDimensionLineDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (CDimensionRouter* router = ReadChildObject<CDimensionRouter>(node, "Router", ChildWithoutClass::Quiet)) {
        if (m_router)
            m_router->SetOwner(nullptr);
        m_router.reset(router);
        m_router->SetOwner(this);
    }
    if (!m_router) {
        // A router of a kind we cannot read routes straight through the points.
        m_router = std::make_unique<CDimensionRouter>();
        m_router->SetOwner(this);
    }
    if (!CFilledDo::SetProperties(node))
        return false;
    readRecords(node);
    const bool reset = node->ResetsMissing();
    CVariant value;
    bool units = true;
    if (node->GetValue("DisplayUnits", value) && value.ToBool(units))
        m_displayUnits = units;
    else if (reset)
        m_displayUnits = true;
    // The counter only ever stands above 0 inside a re-route: a stored one is not taken.
    m_ignoreTextChanges = 0;

    bool styleRead = false;
    if (IClassProperty* old = node->GetChild("DimensionStyle"))
        styleRead = m_style && m_style->SetProperties(old);
    if (!styleRead) {
        std::unique_ptr<CDsBase> style(ReadChildObject<CDsBase>(node, "DimStyleObject"));
        if (!OC_VERIFY(style))
            style = std::make_unique<CDsLinear>();
        m_style = std::move(style);
    }
    if (auto* text = const_cast<CTextAtt*>(GetTextAttsConst()))
        text->GetFrameAtts().scaleWithObject = false;
    Reroute(false);
    return true;
}
