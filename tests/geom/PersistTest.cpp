/*
 * Checks that geometry objects survive being stored as properties and XML. roundTrip writes an
 * object with writeXml, creates a new one from that text with readXml, writes it again and
 * compares the two texts; the tests then compare the objects. Other tests fill a property node by
 * hand and call SetProperties directly, to see how bad or missing values are treated.
 */
#include "GeomTestUtil.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DEnvelope.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes the object as its class into a fresh tree and returns the tree's XML.
QByteArray writeXml(IPropHandler& object)
{
    // The session must stay in scope for as long as the fork taken from it is used.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* fork = session->GetFork("geometry", true);
    // The class name is stored with the object, because the reader creates the object from that
    // name alone.
    fork->PutObject(&object, object.GetRuntimeClassName());
    QByteArray xml;
    OCXmlErrorInfo error;
    EXPECT_TRUE(OCPropertyXml::Write(static_cast<OCClassPropertyNode&>(*fork), xml, error));
    return xml;
}

// Parses the XML into a reading session (values stay text) and creates the object it names.
template <class T>
std::unique_ptr<T> readXml(const QByteArray& xml)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetResetsMissing(true);
    IClassProperty* fork = session->GetFork("geometry", true);
    OCXmlErrorInfo error;
    QString rootName;
    EXPECT_GT(
        OCPropertyXml::Read(xml.constData(), xml.size(), static_cast<OCClassPropertyNode&>(*fork), &rootName, error),
        0);
    // The raw pointer goes into a unique_ptr at once, so an object of the wrong type is deleted
    // when the cast fails. Only after a successful cast is it released to the typed pointer;
    // without the release both would delete it.
    IPropHandler* handler = nullptr;
    int code = 0;
    EXPECT_TRUE(fork->CreateObject(handler, code)) << code;
    std::unique_ptr<IPropHandler> owned(handler);
    auto* object = dynamic_cast<T*>(owned.get());
    if (!object)
        return nullptr;
    owned.release();
    return std::unique_ptr<T>(object);
}

// Write, read, write: the same tree, and an equal object.
template <class T>
std::unique_ptr<T> roundTrip(T& object)
{
    const QByteArray first = writeXml(object);
    std::unique_ptr<T> back = readXml<T>(first);
    // Returns null after recording the failure, so callers must assert on the result before using
    // it.
    if (!back) {
        ADD_FAILURE() << "not read back";
        return nullptr;
    }
    // Comparing the texts also catches differences in written values that an object's own
    // comparison might not cover.
    EXPECT_EQ(writeXml(*back), first);
    return back;
}

TEST(GeomPersistence, CurveRoundTripsByClassName)
{
    O2DCurve curve;
    // Covers a negative sweep, a shifted centre and coordinates close to the int limits, whose
    // difference of 4000000000 no longer fits an int.
    curve.AppendEllipse(1000, 500, 1234, -27000, -50, 70, true);
    curve.AddLine({-2000000000, 2000000000});
    curve.AddClose();
    const auto back = roundTrip(curve);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, curve);
}

TEST(GeomPersistence, PolyCurveListsItsCurves)
{
    CPtr<O2DPolyCurve> curves = MakePtr<O2DPolyCurve>();
    curves->AddRect(CRect(0, 0, 10, 10));
    O2DCurve open;
    open.AddPolyline(O2DArrayPoint{{1, 1}, {5, 9}});
    curves->Add(open);
    const auto back = roundTrip(*curves);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetSize(), 2);
    EXPECT_EQ(back->GetAt(0), curves->GetAt(0));
    EXPECT_EQ(back->GetAt(1), open);
}

TEST(GeomPersistence, OutlineKeepsCountsAndFlags)
{
    // The sets hold two polygons, a single point and nothing at all, so the count of each set must
    // be kept for the points to return to the right one, and an empty set must not vanish.
    O2DOutline outline;
    O2DPolyPolygon set;
    set.AddPolygon(GeomTest::Square(0, 0, 100, 100));
    set.AddPolygon(O2DArrayPoint{{5, 5}, {6, 7}});
    outline.Add(set, true);
    outline.Add(O2DPolyPolygon(O2DArrayPoint{{-1, -1}}), false);
    outline.Add(O2DPolyPolygon(), false);
    const auto back = roundTrip(outline);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetSize(), 3);
    EXPECT_EQ(back->GetAt(0), outline.GetAt(0));
    EXPECT_TRUE(back->IsClosed(0));
    EXPECT_EQ(back->GetAt(1), outline.GetAt(1));
    EXPECT_EQ(back->GetAt(2).GetPolyCount(), 0);
}

TEST(GeomPersistence, DblCurveKeepsExactDoubles)
{
    // 0.1 and 1.0 / 3 come back equal only if enough digits are written, and 1e-300 would become 0
    // with a fixed number of decimals.
    O2DDblCurve curve;
    curve.StartCurve({0, 0.1});
    curve.AddCubic({1.0 / 3, 0.2}, {2.0 / 3, 1e-300}, {1, 0.7}, 4, 4, false);
    curve.SetSmartCurveType(2);
    const auto back = roundTrip(curve);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, curve);
}

TEST(GeomPersistence, ACurveWithTooFewTypesIsRefused)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetResetsMissing(true);
    IClassProperty* node = session->GetFork("geometry", true);
    // Three points with only two types: the lists must match in length.
    node->PutValue("Points", CVariant(std::vector<POINT>{{0, 0}, {10, 0}, {10, 10}}));
    node->PutValue("Types", CVariant(QStringLiteral("17,17")));
    O2DCurve curve(CRect(1, 1, 2, 2));
    // The copy lets the test show that a refused read changes nothing, not even the points that
    // could be read.
    const O2DCurve before = curve;
    EXPECT_FALSE(curve.SetProperties(node));
    EXPECT_EQ(curve, before);
    // Checked before the further failing reads, as the count of one belongs to the first refusal.
    ASSERT_EQ(session->GetLoadErrors().size(), 1u);
    EXPECT_EQ(session->GetLoadErrors()[0].code, IClassProperty::ReadFailed);

    node->PutValue("Types", CVariant(QStringLiteral("17,x,17")));
    EXPECT_FALSE(curve.SetProperties(node));
    // A point kind past an int (and so past a byte) is refused, not wrapped into one.
    node->PutValue("Types", CVariant(QStringLiteral("17,4294967295,17")));
    EXPECT_FALSE(curve.SetProperties(node));
    EXPECT_EQ(curve, before);
}

TEST(GeomPersistence, MissingValuesFollowTheResetRule)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("geometry", true);
    // Only the closed flag is present, so the points and their types are what the reader does not
    // find.
    node->PutValue("Closed", CVariant(false));
    O2DCurve kept(CRect(0, 0, 5, 5));
    ASSERT_TRUE(kept.SetProperties(node));
    EXPECT_EQ(kept.GetPointCount(), 5) << "the reader keeps what it does not find";
    EXPECT_FALSE(kept.IsClosed());

    // The same node is read again under the other rule: the missing points now reset the rectangle
    // to an empty curve instead of keeping its five points.
    session->SetResetsMissing(true);
    O2DCurve reset(CRect(0, 0, 5, 5));
    ASSERT_TRUE(reset.SetProperties(node));
    EXPECT_EQ(reset.GetPointCount(), 0);
}

} // namespace

TEST(GeomPersistence, EnvelopeRoundTripsItsBentShapeAndPlacement)
{
    O2DEnvelope envelope = *O2DGetDefaultEnvelopeStyles().GetAt(3);
    envelope.SetUndistortedBBox(CRect(1000, 2000, 51000, 32000));
    // A quarter turn with a shift, so the placement cannot be mistaken for the identity or a plain
    // offset.
    envelope.Transform(O2DLtGeneral(0, -1, 500, 1, 0, -700));
    const auto back = roundTrip(envelope);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetUndistortedBBox(), envelope.GetUndistortedBBox());
    EXPECT_EQ(back->GetTransform(), envelope.GetTransform());
    // Two opposite box corners, the middle of the top edge and an inner point, so both the border
    // and the inside of the bent shape are compared.
    for (const CPoint p : {CPoint(1000, 2000), CPoint(26000, 2000), CPoint(30000, 17000), CPoint(51000, 32000)})
        EXPECT_EQ(back->Map(O2DDblPoint{double(p.x), double(p.y)}), envelope.Map(O2DDblPoint{double(p.x), double(p.y)}));
}

TEST(GeomPersistence, EnvelopeWithABadCurveReadsAsTheIdentity)
{
    // Corners that are no nodes of the curve, a curve of one segment, corners out of order: each maps the box
    // onto itself.
    O2DCurve segment;
    segment.StartCurve({0, 0});
    segment.AddLine({100, 0});
    segment.SetIsClosed(true);
    const O2DEnvelope arch = *O2DGetDefaultEnvelopeStyles().GetAt(3);
    // A null curve keeps the curve of the arch and spoils only the corner list. The last case has
    // three corner indices where the others have four.
    struct Case {
        const char* corners;
        const O2DCurve* curve;
    } const cases[] = {{"1,2,4,5", nullptr}, {"0,1,2,3", &segment}, {"6,3,0,9", nullptr}, {"0,3,6", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corners);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* node = session->GetFork("geometry", true);
        O2DEnvelope written = arch;
        // Writes a complete valid envelope first, so that the corner list replaced next is the
        // only thing wrong with it.
        written.GetProperties(node);
        node->PutValue(u"Corners", CVariant(QString::fromLatin1(c.corners)));
        if (c.curve) {
            // The one-segment curve needs a tree of its own, holding just the box, the corners and
            // that curve.
            CPtr<OCClassPropertySession> other = OCClassPropertySession::Create();
            IClassProperty* fresh = other->GetFork("geometry", true);
            fresh->PutValue(u"Box", CVariant(static_cast<const RECT&>(CRect(0, 0, 72000, 72000))));
            fresh->PutValue(u"Corners", CVariant(QString::fromLatin1(c.corners)));
            const_cast<O2DCurve*>(c.curve)->GetProperties(fresh->PutChild(u"Curve"));
            // Taking over the second session keeps its tree alive after this block; node must move
            // with it, since it pointed into the first session's tree.
            session = other;
            node = fresh;
        }
        // Starts from the arch rather than an empty envelope, so the identity found below must
        // come from the read.
        O2DEnvelope read = arch;
        // A bad shape does not make the read fail: it returns true and the envelope falls back to
        // mapping points onto themselves.
        EXPECT_TRUE(read.SetProperties(node));
        EXPECT_EQ(read.Map(O2DDblPoint{36000, 0}), CPoint(36000, 0));
        EXPECT_EQ(read.Map(O2DDblPoint{72000, 72000}), CPoint(72000, 72000));
    }
}
