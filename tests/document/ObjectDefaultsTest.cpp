/*
 * Checks the default look of new objects: what is built in, how it is applied, stored and taken
 * over from the selection. The plain tests build a CObjectDefaults table, change it through its
 * setters and look at its getters or at an object after ApplyTo. The store tests send a table
 * through an archive, or feed hand-written nodes to the reader to see what survives short, foreign
 * or damaged records. The document fixtures keep a selected shape in a CVantilDoc, and
 * SynchroniseFromSelection copies its look into the document's table as far as switches or flags
 * allow. Those switches are shared by the whole program, so the fixture saves and restores them.
 */
#include "document/ObjectDefaults.h"

#include "document/BroadcastCodes.h"

#include "commands/StoryCommands.h"
#include "connectors/DimensionLineDo.h"
#include "connectors/DimensionStyle.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/SynchroniseDefaultsTable.h"
#include "document/TextAtts.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/ArtTextDo.h"
#include "objects/FilledDo.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/DoFX.h"
#include "objects/FrameTextDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffect.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "text/TextAtt.h"
#include "text/TextAttAtts.h"
#include "support/ConfigurableTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// The rectangle comes back without any defaults applied. Callers run ApplyTo themselves, so they
// can check the bare shape first or choose which table it gets.
CPtr<CQShapeDo> DefaultsRectangle()
{
    CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
    shape->FitShapeToRect(CRect(0, 0, 72000, 36000), O2DLtGeneral());
    return shape;
}

// A missing fill or colour gives 0xFFFFFFFF. RGB() leaves the top byte zero, so no colour in these
// tests equals that value, and a missing fill fails the comparison instead of passing for white,
// 0xFFFFFF.
COLORREF SolidColourOf(const OrvexGDI::CFill* fill)
{
    const OrvexGDI::CColour* colour = fill ? fill->GetLastColour() : nullptr;
    return colour ? colour->GetRGB() : COLORREF(0xFFFFFFFF);
}

// Three things must hold: there is a line, it is not the None style, and it has a width. A solid
// line of width 0.0 therefore counts as no line.
bool DrawsLine(const OrvexGDI::CLineStyle* line)
{
    return line && !line->IsNone() && line->GetWidth() > 0.0;
}

// The table written as a settings archive and read into another.
QByteArray DefaultsArchive(CObjectDefaults& table)
{
    QByteArray bytes;
    OCCompressionArchive archive;
    // ASSERT_TRUE only works in functions returning void, so a failure here is reported as a
    // failed expectation and the bytes gathered so far are still returned.
    EXPECT_TRUE(archive.NewArchive(&bytes));
    // The proxy is the property handler through which the table is written; HandWrittenDefaults
    // goes to the same function without one.
    CConfigurableSerializableProxy proxy(&table);
    EXPECT_TRUE(WriteConfigurableArchive(&archive, &proxy));
    return bytes;
}

// Gives false when the bytes do not open as an archive, otherwise the reader's own result. The
// table is changed in place, so a caller can set values first and see afterwards which of them the
// archive left alone.
bool ReadDefaultsArchive(const QByteArray& bytes, CObjectDefaults& table)
{
    OCCompressionArchive archive;
    if (!archive.OpenArchive(bytes))
        return false;
    CConfigurableSerializableProxy proxy(&table);
    return ReadConfigurableArchive(&archive, &proxy);
}

// Stored defaults written node by node, so that a test can damage them.
class HandWrittenDefaults : public IPropHandler {
public:
    explicit HandWrittenDefaults(std::function<void(IClassProperty*)> write) : m_write(std::move(write)) {}
    // The nodes are stored under the real table's class name, because they are read back into a
    // CObjectDefaults.
    QString GetRuntimeClassName() const override { return QStringLiteral("CObjectDefaults"); }
    bool GetProperties(IClassProperty* node) override
    {
        m_write(node);
        return true;
    }
    // This class only writes. Reading is always done by a real table, whose handling of the nodes
    // is what the tests are about.
    bool SetProperties(IClassProperty*) override { return false; }

private:
    std::function<void(IClassProperty*)> m_write;
};

// The callback runs inside WriteConfigurableArchive, before this function returns, so a lambda may
// capture the caller's locals by reference.
QByteArray HandWrittenArchive(std::function<void(IClassProperty*)> write)
{
    HandWrittenDefaults stored(std::move(write));
    QByteArray bytes;
    OCCompressionArchive archive;
    EXPECT_TRUE(archive.NewArchive(&bytes));
    EXPECT_TRUE(WriteConfigurableArchive(&archive, &stored));
    return bytes;
}

// A record whose only part is a brush fill of that colour.
void PutRedBrushRecord(IClassProperty* list, COLORREF colour)
{
    // The record does not say which kind it is for. The reader goes by its place in the list, so
    // the order in which records are put decides the kind: the first is slot 0, the second slot 1,
    // which is artistic text.
    IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
    // A record is only accepted under this class name; an item tagged as something else leaves its
    // slot unchanged.
    item->PutValue(OCClassPropertyNode::CLASS_TAG, CVariant(QStringLiteral("CObjectDefault")));
    OrvexGDI::CFillSolid fill(colour, QString());
    item->PutChild("BrushFill")->PutObject(&fill, fill.GetRuntimeClassName());
}

} // namespace

// Four kinds have a line of width 1000 and the two text kinds have none. Frame text also has an
// empty brush, so its colour column of 0 is never compared.
TEST(ObjectDefaults, BuiltInKindsHoldTheDocumentedLineAndFill)
{
    struct Case {
        int kind;
        bool line;
        bool brushNone;
        COLORREF brush;
    };
    const Case kCases[] = {
        {CObjectDefaults::kCurrent, true, false, 0xFFFFFF},
        {CObjectDefaults::kArtisticText, false, false, 0x000000},
        {CObjectDefaults::kOtherObjects, true, false, 0xFFFFFF},
        {CObjectDefaults::kDimensionLines, true, false, 0x000000},
        {CObjectDefaults::kConnectors, true, false, 0xFFFFFF},
        {CObjectDefaults::kFrameText, false, true, 0},
    };
    const CObjectDefaults defaults;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(DrawsLine(defaults.GetLineStyle(c.kind)), c.line);
        if (c.line) {
            EXPECT_DOUBLE_EQ(defaults.GetLineStyle(c.kind)->GetWidth(), 1000.0);
        }
        // A kind without a fill still has a fill object whose IsNone is true. Callers get null
        // only for a kind that does not exist.
        ASSERT_NE(defaults.GetBrushFill(c.kind), nullptr);
        EXPECT_EQ(defaults.GetBrushFill(c.kind)->IsNone(), c.brushNone);
        if (!c.brushNone) {
            EXPECT_EQ(SolidColourOf(defaults.GetBrushFill(c.kind)), c.brush);
        }
        EXPECT_TRUE(defaults.GetTransparency(c.kind)->IsNone());
    }
    // Kinds run from 0 to kKindCount - 1. One past the end and one below zero must both give null,
    // not a neighbouring entry.
    EXPECT_EQ(defaults.GetLineStyle(CObjectDefaults::kKindCount), nullptr);
    EXPECT_EQ(defaults.GetBrushFill(-1), nullptr);
    EXPECT_DOUBLE_EQ(defaults.GetChainLineWidth(), 15000.0);

    // Animation frames are drawn without outlines, so their shapes are grey rather than white.
    const CObjectDefaults animation(nullptr, true);
    // The second constructor argument selects the animation set. Its file name differs too, which
    // keeps the two sets apart when they are stored.
    EXPECT_FALSE(DrawsLine(animation.GetLineStyle(CObjectDefaults::kOtherObjects)));
    EXPECT_EQ(SolidColourOf(animation.GetBrushFill(CObjectDefaults::kOtherObjects)), COLORREF(0x808080));
    EXPECT_EQ(animation.GetFileName().Get(), QStringLiteral("Animation Object Defaults"));
    EXPECT_EQ(defaults.GetFileName().Get(), QStringLiteral("Object Defaults"));
}

// Each case calls one setter and then checks three things for each kind: the value that was set,
// the same setting on the other fill, and the other setting on the same fill.
TEST(ObjectDefaults, TheSetAllFillSettersChangeOneSettingOfOneFillOfEveryKind)
{
    using Setter = void (CObjectDefaults::*)(int);
    struct Case {
        const char* name;
        // A member pointer lets one loop drive all four setters, since they share the same
        // signature.
        Setter set;
        int value;
        bool pen;    // which fill the setting lands on
        bool alpha;  // alpha rather than blend mode
        // This differs from the value passed in where the setter limits it. Alpha is held to 0 to
        // 255, so 300 ends as 255 and -20 as 0; a blend mode that does not exist, such as 99 or
        // -3, becomes Normal.
        int expected;
    };
    const Case kCases[] = {
        {"pen alpha", &CObjectDefaults::SetAllPenFillsAlpha, 128, true, true, 128},
        {"pen alpha past a byte", &CObjectDefaults::SetAllPenFillsAlpha, 300, true, true, 255},
        {"brush alpha below zero", &CObjectDefaults::SetAllBrushFillsAlpha, -20, false, true, 0},
        {"brush alpha", &CObjectDefaults::SetAllBrushFillsAlpha, 77, false, true, 77},
        {"pen blend", &CObjectDefaults::SetAllPenFillsBlendMode, Fill::Multiply, true, false, Fill::Multiply},
        {"brush blend", &CObjectDefaults::SetAllBrushFillsBlendMode, Fill::Erase, false, false, Fill::Erase},
        {"unknown blend", &CObjectDefaults::SetAllBrushFillsBlendMode, 99, false, false, Fill::Normal},
        {"negative blend", &CObjectDefaults::SetAllPenFillsBlendMode, -3, true, false, Fill::Normal},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CObjectDefaults defaults;
        // Start every fill away from what the case sets, so a setter that does nothing shows.
        defaults.SetAllPenFillsBlendMode(Fill::Screen);
        defaults.SetAllBrushFillsBlendMode(Fill::Screen);
        defaults.SetAllPenFillsAlpha(200);
        defaults.SetAllBrushFillsAlpha(200);
        (defaults.*c.set)(c.value);
        for (int kind = 0; kind < CObjectDefaults::kKindCount; ++kind) {
            SCOPED_TRACE(kind);
            const OrvexGDI::CFill* changed = c.pen ? defaults.GetPenFill(kind) : defaults.GetBrushFill(kind);
            const OrvexGDI::CFill* other = c.pen ? defaults.GetBrushFill(kind) : defaults.GetPenFill(kind);
            // Take "pen alpha" with 128: the pen's alpha must be 128, the brush's alpha must still
            // be 200, and the pen's blend mode must still be Screen. For a blend case the two
            // settings swap roles.
            EXPECT_EQ(c.alpha ? int(changed->GetAlpha()) : changed->GetBlendMode(), c.expected);
            EXPECT_EQ(c.alpha ? int(other->GetAlpha()) : other->GetBlendMode(), c.alpha ? 200 : int(Fill::Screen));
            EXPECT_EQ(c.alpha ? changed->GetBlendMode() : int(changed->GetAlpha()), c.alpha ? int(Fill::Screen) : 200);
        }
        // The colours stay: a setting is not a new fill.
        EXPECT_EQ(SolidColourOf(defaults.GetBrushFill(CObjectDefaults::kOtherObjects)), COLORREF(0xFFFFFF));
    }
}

TEST(ObjectDefaults, ANewRectangleGetsABlackLineAndAWhiteFill)
{
    // A shape starts with neither, and would vanish once deselected.
    const CPtr<CQShapeDo> shape = DefaultsRectangle();
    // If the bare shape already drew a line, the checks after ApplyTo would prove nothing.
    ASSERT_FALSE(DrawsLine(shape->GetLineStyle()));

    // The second argument tells ApplyTo whether the object is closed, and so whether a fill can
    // show. Here the shape answers for itself; other tests pass the answer they want to try.
    CObjectDefaults::BuiltIn().ApplyTo(shape.get(), shape->IsShapeClosed());

    EXPECT_TRUE(DrawsLine(shape->GetLineStyle()));
    EXPECT_DOUBLE_EQ(shape->GetLineStyle()->GetWidth(), 1000.0);
    EXPECT_EQ(SolidColourOf(shape->GetPenFill()), COLORREF(0x000000));
    EXPECT_EQ(SolidColourOf(shape->GetBrushFill(false, false)), COLORREF(0xFFFFFF));
    EXPECT_TRUE(shape->GetTransparency()->IsNone());
}

TEST(ObjectDefaults, AnObjectThatCannotShowItsKindsFillGetsTheFallbackLine)
{
    // Artistic text has no default line; an open text object could show neither fill nor line.
    const CPtr<CArtTextDo> text = MakePtr<CArtTextDo>();
    text->SetText(QStringLiteral("Hi"));
    // The test depends on this kind, whose built-in record has a black fill but no line.
    ASSERT_EQ(CObjectDefaults::GetKind(text.get()), CObjectDefaults::kArtisticText);
    CObjectDefaults::BuiltIn().ApplyTo(text.get(), true);
    EXPECT_FALSE(DrawsLine(text->GetLineStyle()));

    // The same text is treated as open this time. Its fill could not show and its kind has no
    // line, so the line of width 1000 must come from the fallback and not from the record.
    CObjectDefaults::BuiltIn().ApplyTo(text.get(), false);
    EXPECT_TRUE(DrawsLine(text->GetLineStyle()));
    EXPECT_DOUBLE_EQ(text->GetLineStyle()->GetWidth(), 1000.0);
}

TEST(ObjectDefaults, AKindWithNeitherLineNorFillGivesTheFallbackLine)
{
    CObjectDefaults defaults;
    const OrvexGDI::CLineStyleSolid noWidth(0.0);
    // MaskWidth merges the width alone. The kind keeps its solid line, but at width 0.0 it draws
    // nothing.
    defaults.SetLineStyle(CObjectDefaults::kOtherObjects, noWidth, OrvexGDI::CLineStyle::MaskWidth);
    // The built-in brush of frame text is None, so it serves here as a ready-made empty fill.
    defaults.SetBrushFill(CObjectDefaults::kOtherObjects, *CObjectDefaults::BuiltIn().GetBrushFill(
                                                              CObjectDefaults::kFrameText), CRect());
    const CPtr<CQShapeDo> shape = DefaultsRectangle();
    // The rectangle is closed, so the fallback has to be triggered by the empty fill itself and
    // not by an open outline as in the test before.
    defaults.ApplyTo(shape.get(), shape->IsShapeClosed());
    EXPECT_TRUE(DrawsLine(shape->GetLineStyle()));
    EXPECT_DOUBLE_EQ(shape->GetLineStyle()->GetWidth(), 1000.0);
}

TEST(ObjectDefaults, APictureKeepsNoFillAndNoLine)
{
    const CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>();
    // The picture counts as closed and ends with neither fill nor line, so the fallback line must
    // not reach it either. A picture shows without them.
    CObjectDefaults::BuiltIn().ApplyTo(picture.get(), true);
    const OrvexGDI::CFill* brush = picture->GetBrushFill(false, false);
    EXPECT_TRUE(!brush || brush->IsNone());
    EXPECT_FALSE(DrawsLine(picture->GetLineStyle()));
}

// ---- Persistence ----

TEST(ObjectDefaultsStore, ChangedDefaultsReadBackEqual)
{
    CObjectDefaults saved;
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
    const OrvexGDI::CTransparencyFlat half;
    // Three kinds get one change each, a brush, a transparency and a line, so a trip through the
    // archive that loses any of these parts breaks the equality.
    saved.SetBrushFill(CObjectDefaults::kOtherObjects, red, CRect(0, 0, 5000, 5000));
    saved.SetTransparency(CObjectDefaults::kFrameText, half, CRect());
    saved.SetLineStyle(CObjectDefaults::kConnectors, OrvexGDI::CLineStyleSolid(4000.0), OrvexGDI::CLineStyle::MaskAll);
    const QByteArray bytes = DefaultsArchive(saved);

    CObjectDefaults loaded;
    // The two tables must differ before the read, or their equality afterwards would say nothing
    // about it.
    ASSERT_FALSE(loaded.IsEqual(saved));
    ASSERT_TRUE(ReadDefaultsArchive(bytes, loaded));
    EXPECT_TRUE(loaded.IsEqual(saved));
    // Reading two of the values directly keeps the test useful even if IsEqual were to overlook a
    // part.
    EXPECT_EQ(SolidColourOf(loaded.GetBrushFill(CObjectDefaults::kOtherObjects)), RGB(255, 0, 0));
    EXPECT_DOUBLE_EQ(loaded.GetLineStyle(CObjectDefaults::kConnectors)->GetWidth(), 4000.0);
}

TEST(ObjectDefaultsStore, TheEdgeStrokeIsBuiltInOutsideAndTravelsWhenChanged)
{
    CObjectDefaults built;
    const OrvexGDI::CLineStyleStroke* edge = built.GetLineStyleEdge();
    ASSERT_NE(edge, nullptr);
    EXPECT_DOUBLE_EQ(edge->GetWidth(), CObjectDefaults::GetDefaultEdgeWidth());
    EXPECT_TRUE(edge->IsAlignOuter());
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    // The properties go into a bare node and not into an archive, so the test can see which
    // children the table writes.
    ASSERT_TRUE(built.GetProperties(node));
    EXPECT_EQ(node->GetChild("LineStyleEdge"), nullptr) << "a built-in edge is not written";

    CObjectDefaults saved;
    OrvexGDI::CLineStyleStroke inner(20000.0);
    // The changed edge differs from the built-in one in side as well as width, so both have to
    // survive the archive.
    inner.SetEdgeSide(OrvexGDI::CLineStyle::EdgeInner);
    saved.SetLineStyleEdge(inner, OrvexGDI::CLineStyle::MaskAll);
    CObjectDefaults loaded;
    ASSERT_FALSE(loaded.IsEqual(saved));
    ASSERT_TRUE(ReadDefaultsArchive(DefaultsArchive(saved), loaded));
    EXPECT_TRUE(loaded.IsEqual(saved));
    EXPECT_DOUBLE_EQ(loaded.GetLineStyleEdge()->GetWidth(), 20000.0);
    EXPECT_TRUE(loaded.GetLineStyleEdge()->IsAlignInner());

    // A stored edge of another kind of line leaves the edge there is, and a solid merged in keeps it a stroke.
    const QByteArray bytes = HandWrittenArchive([](IClassProperty* out) {
        // The list stays empty: this archive brings no records, only the edge.
        out->PutChild("Defaults");
        OrvexGDI::CLineStyleSolid solid(5000.0);
        out->PutChild("LineStyleEdge")->PutObject(&solid, solid.GetRuntimeClassName());
    });
    // The loaded table still holds the inner edge of 20000. The stored solid line of 5000 must be
    // passed over, yet the read as a whole succeeds.
    ASSERT_TRUE(ReadDefaultsArchive(bytes, loaded));
    EXPECT_DOUBLE_EQ(loaded.GetLineStyleEdge()->GetWidth(), 20000.0);
    // The setter behaves differently from the reader: it accepts a solid line as a source and
    // merges its width of 3000 into the existing stroke.
    loaded.SetLineStyleEdge(OrvexGDI::CLineStyleSolid(3000.0), OrvexGDI::CLineStyle::MaskAll);
    EXPECT_DOUBLE_EQ(loaded.GetLineStyleEdge()->GetWidth(), 3000.0);
}

// The pressure default: built in without a curve and a floor of a tenth; a chosen profile reaches the brush
// stroke and the line of other objects, travels in the stored defaults and is kept when the stored item is
// something else.
TEST(ObjectDefaultsStore, APressureProfileChosenReachesTheNewLinesAndTravels)
{
    CObjectDefaults built;
    // The built-in profile is an object without a valid curve, not a null pointer, so the getter's
    // result can be used directly.
    ASSERT_NE(built.GetPressureProfile(), nullptr);
    EXPECT_FALSE(built.GetPressureProfile()->IsValid());
    EXPECT_DOUBLE_EQ(built.GetPressureProfile()->GetRangeLower(), 0.1);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    ASSERT_TRUE(built.GetProperties(node));
    EXPECT_EQ(node->GetChild("Pressure"), nullptr) << "the built-in profile is not written";

    // The curve rises from 0.2 at the start to 0.9 at the end. With the floor of 0.3 and the label
    // set below, the profile differs from the built-in one in curve, range and name.
    O2DDblCurve curve;
    curve.StartCurve(O2DDblPoint{0.0, 0.2});
    curve.AddLine(O2DDblPoint{1.0, 0.9});
    OrvexGDI::CPressureProfile chosen(curve, QStringLiteral("Taper"));
    chosen.SetRangeLower(0.3);
    CObjectDefaults saved;
    saved.SetPressureProfile(chosen);
    EXPECT_EQ(*saved.GetPressureProfile(), chosen);
    // Both entries are read through the base type. The cast is needed because a braced list in a
    // range loop must hold elements of one type.
    for (const OrvexGDI::CLineStyle* line :
         {static_cast<const OrvexGDI::CLineStyle*>(saved.GetLineStyleStroke()),
          saved.GetLineStyle(CObjectDefaults::kOtherObjects)}) {
        ASSERT_NE(line->GetPressureProfile(), nullptr);
        EXPECT_EQ(*line->GetPressureProfile(), chosen);
    }
    // Connectors have a line too, but the chosen profile must not spread to it.
    EXPECT_EQ(saved.GetLineStyle(CObjectDefaults::kConnectors)->GetPressureProfile(), nullptr);

    CObjectDefaults loaded;
    ASSERT_FALSE(loaded.IsEqual(saved));
    ASSERT_TRUE(ReadDefaultsArchive(DefaultsArchive(saved), loaded));
    EXPECT_TRUE(loaded.IsEqual(saved));
    EXPECT_EQ(loaded.GetPressureProfile()->GetLabel(), QStringLiteral("Taper"));

    const QByteArray bytes = HandWrittenArchive([](IClassProperty* out) {
        out->PutChild("Defaults");
        OrvexGDI::CLineStyleSolid solid(5000.0);
        out->PutChild("Pressure")->PutObject(&solid, solid.GetRuntimeClassName());
    });
    ASSERT_TRUE(ReadDefaultsArchive(bytes, loaded));
    EXPECT_EQ(*loaded.GetPressureProfile(), chosen) << "an item of another class leaves the profile";
    // A reset has to cover the profile as well as the records, which brings back the one with the
    // floor of 0.1.
    loaded.ResetToDefaults();
    EXPECT_EQ(*loaded.GetPressureProfile(), *built.GetPressureProfile());
}

TEST(ObjectDefaultsStore, PropertiesHoldSixRecordsAndOmitTheDefaultChainWidth)
{
    CObjectDefaults defaults;
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    ASSERT_TRUE(defaults.GetProperties(node));
    std::vector<IClassProperty*> items;
    node->GetChild("Defaults")->GetItems(IClassProperty::ITEM_TAG, items);
    // One record is written for each kind even though nothing was changed. The edge, the pressure
    // profile and the chain width work the other way: they are left out while they hold their
    // built-in values.
    EXPECT_EQ(items.size(), 6u);
    CVariant value;
    EXPECT_FALSE(node->GetValue("ChainLineWidth", value));
}

TEST(ObjectDefaultsStore, ThreeRecordsLeaveTheOtherKindsAsTheyWere)
{
    const QByteArray bytes = HandWrittenArchive([](IClassProperty* node) {
        IClassProperty* list = node->PutChild("Defaults");
        for (int kind = 0; kind < 3; ++kind)
            PutRedBrushRecord(list, RGB(255, 0, 0));
    });
    CObjectDefaults loaded;
    const OrvexGDI::CFillSolid green(RGB(0, 255, 0), QString());
    // Green is set before the read, in a kind that the three records do not reach. A reader that
    // first reset the table would turn it back to the built-in white.
    loaded.SetBrushFill(CObjectDefaults::kConnectors, green, CRect());
    ASSERT_TRUE(ReadDefaultsArchive(bytes, loaded));
    EXPECT_EQ(SolidColourOf(loaded.GetBrushFill(CObjectDefaults::kOtherObjects)), RGB(255, 0, 0));
    EXPECT_EQ(SolidColourOf(loaded.GetBrushFill(CObjectDefaults::kConnectors)), RGB(0, 255, 0));
    // A record without a line keeps the kind's line.
    EXPECT_DOUBLE_EQ(loaded.GetLineStyle(CObjectDefaults::kOtherObjects)->GetWidth(), 1000.0);
}

TEST(ObjectDefaultsStore, DamagedRecordsKeepTheirKindsValues)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        // Writes only the damaged part. The loop below has already given the record its correct
        // class name, so the record itself is recognised and just the part inside it is wrong.
        std::function<void(IClassProperty*)> writeItem;
    };
    const Case kCases[] = {
        {"a NaN width",
         [kNaN](IClassProperty* item) {
             IClassProperty* line = item->PutChild("LineStyle");
             // The class name is a real one, so the line has to be refused because of its width.
             line->PutValue(OCClassPropertyNode::CLASS_TAG, CVariant(QStringLiteral("CLineStyleSolid")));
             line->PutValue("Width", CVariant(kNaN));
         }},
        {"a huge width",
         [](IClassProperty* item) {
             // This width is finite but a billion times the usual 1000, so a check for NaN and
             // infinity alone would let it through.
             OrvexGDI::CLineStyleSolid line(1.0e12);
             item->PutChild("LineStyle")->PutObject(&line, line.GetRuntimeClassName());
         }},
        {"a transparency as the fill",
         [](IClassProperty* item) {
             // The object is complete and loads properly, but it stands where a fill belongs. The
             // reader has to check what type it got, not only that it got something; the next case
             // tries the same thing the other way round.
             OrvexGDI::CTransparencyFlat flat;
             item->PutChild("BrushFill")->PutObject(&flat, flat.GetRuntimeClassName());
         }},
        {"a fill as the transparency",
         [](IClassProperty* item) {
             OrvexGDI::CFillSolid solid(RGB(1, 2, 3), QString());
             item->PutChild("Transparency")->PutObject(&solid, solid.GetRuntimeClassName());
         }},
        {"a line of an unknown class",
         [](IClassProperty* item) {
             // No line can be made from this name, so the kind must keep the line it has and not
             // end up without one.
             item->PutChild("LineStyle")->PutValue(OCClassPropertyNode::CLASS_TAG, CVariant(QStringLiteral("CNoSuchLine")));
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = HandWrittenArchive([&c](IClassProperty* node) {
            IClassProperty* list = node->PutChild("Defaults");
            // All six records carry the same damage, so a single kind that lets it through is
            // enough to break the comparison with the built-in table.
            for (int kind = 0; kind < CObjectDefaults::kKindCount; ++kind) {
                IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
                item->PutValue(OCClassPropertyNode::CLASS_TAG, CVariant(QStringLiteral("CObjectDefault")));
                c.writeItem(item);
            }
            // Each archive also holds an infinite chain width. The equality below therefore
            // requires that it too is refused and the width stays at 15000.
            node->PutValue("ChainLineWidth", CVariant(std::numeric_limits<double>::infinity()));
        });
        CObjectDefaults loaded;
        // A bad value costs only itself: the read must still report success.
        EXPECT_TRUE(ReadDefaultsArchive(bytes, loaded));
        EXPECT_TRUE(loaded.IsEqual(CObjectDefaults::BuiltIn()));
    }
}

TEST(ObjectDefaultsStore, RecordsOfAnotherClassOrBeyondSixAreIgnored)
{
    const QByteArray bytes = HandWrittenArchive([](IClassProperty* node) {
        IClassProperty* list = node->PutChild("Defaults");
        // Slot 0 is blue, slot 1 is foreign, slots 2 to 5 are blue and items 6 to 8 are red. A
        // reader that skipped the foreign item without using up its slot would move everything
        // down by one, putting blue into artistic text and the red item 6 into slot 5.
        PutRedBrushRecord(list, RGB(0, 0, 255));
        IClassProperty* foreign = list->PutChild(IClassProperty::ITEM_TAG);
        foreign->PutValue(OCClassPropertyNode::CLASS_TAG, CVariant(QStringLiteral("CFillSolid")));
        for (int kind = 2; kind < 9; ++kind)
            PutRedBrushRecord(list, kind < 6 ? RGB(0, 0, 255) : RGB(255, 0, 0));
    });
    CObjectDefaults loaded;
    ASSERT_TRUE(ReadDefaultsArchive(bytes, loaded));
    // Artistic text is slot 1, the place of the foreign item, so it must still have its built-in
    // black.
    EXPECT_EQ(SolidColourOf(loaded.GetBrushFill(CObjectDefaults::kArtisticText)), COLORREF(0x000000));
    for (int kind = 2; kind < CObjectDefaults::kKindCount; ++kind)
        EXPECT_EQ(SolidColourOf(loaded.GetBrushFill(kind)), RGB(0, 0, 255)) << kind;
}

TEST(ObjectDefaultsStore, ItemsWithoutOwnersTravelUnchanged)
{
    const QByteArray bytes = HandWrittenArchive([](IClassProperty* node) {
        node->PutChild("Defaults");
        // This child belongs to no setting the table offers. The read has to succeed with it
        // there, and the chain width next to it must still be taken.
        node->PutChild("LaterItems")->PutValue("Kept", CVariant(qint32(7)));
        node->PutValue("ChainLineWidth", CVariant(20000.0));
    });
    CObjectDefaults loaded;
    ASSERT_TRUE(ReadDefaultsArchive(bytes, loaded));
    EXPECT_DOUBLE_EQ(loaded.GetChainLineWidth(), 20000.0);

    CObjectDefaults again;
    ASSERT_TRUE(ReadDefaultsArchive(DefaultsArchive(loaded), again));
    EXPECT_TRUE(again.IsEqual(loaded));
    // The chain width of 20000 against the built-in 15000 is enough to make this table differ.
    EXPECT_FALSE(again.IsEqual(CObjectDefaults::BuiltIn()));
}

TEST(ObjectDefaultsStore, DimensionStylesComeBackAndAShortListKeepsTheStyleLinesTake)
{
    CObjectDefaults defaults;
    CDsBase style;
    style.SetPrecision(4);
    style.SetUnit(2);
    // The mask names the fields to take over, here precision and unit. Other fields of the given
    // style would be left out of the merge.
    defaults.SetDimensionStyle(1, style, CDsBase::kPrecision | CDsBase::kUnit);
    CObjectDefaults again;
    ASSERT_TRUE(ReadDefaultsArchive(DefaultsArchive(defaults), again));
    EXPECT_TRUE(again.IsEqual(defaults));
    EXPECT_EQ(again.GetDimensionStyle(1)->GetPrecision(), 4);
    EXPECT_EQ(again.GetDimensionStyle(1)->GetUnit(), 2);

    // The stored list holds one style where the table has two, with a precision of 0 to tell it
    // from the built-in 2.
    const QByteArray oneStyle = HandWrittenArchive([](IClassProperty* node) {
        node->PutChild("Defaults");
        IClassProperty* list = node->PutChild("DimensionStyles");
        list->SetIsList(true);
        CDsBase first;
        first.SetPrecision(0);
        list->PutChild(IClassProperty::ITEM_TAG)->PutObject(&first, first.GetRuntimeClassName());
    });
    CObjectDefaults shortList;
    ASSERT_TRUE(ReadDefaultsArchive(oneStyle, shortList));
    EXPECT_EQ(shortList.GetDimensionStyle(0)->GetPrecision(), 0);
    ASSERT_NE(shortList.GetDimensionStyle(1), nullptr);
    // Dimension lines take their style from entry 1, so a list that ends before it must leave that
    // entry in place with its built-in precision of 2.
    EXPECT_EQ(shortList.GetDimensionStyle(1)->GetPrecision(), 2);
    // The table has no third entry, and asking for it gives null.
    EXPECT_EQ(shortList.GetDimensionStyle(2), nullptr);
}

TEST(ObjectDefaultsApply, DimensionLinesAreTheirOwnKindAndTakeStyleOneAndTheUnitsFlag)
{
    auto line = MakePtr<CDimensionLineDo>();
    line->SetRouter(CDimensionRouter::Create(4));
    EXPECT_EQ(CObjectDefaults::GetKind(line.get()), CObjectDefaults::kDimensionLines);

    CObjectDefaults defaults;
    CDsBase style;
    style.SetPrecision(3);
    style.SetTextPos(CDsBase::kBelow);
    defaults.SetDimensionStyle(1, style, CDsBase::kPrecision | CDsBase::kTextPos);
    // The flag for showing units belongs to the table and not to a style, so it has to reach the
    // line separately from the style's fields.
    defaults.SetDimensionDisplayUnits(false);
    defaults.ApplyTo(line.get(), false);
    EXPECT_EQ(line->GetDimensionStyle().GetPrecision(), 3);
    EXPECT_EQ(line->GetDimensionStyle().GetTextPos(), CDsBase::kBelow);
    // The default is a CDsBase, but the line still reports CDsLinear. The values are merged into
    // the line's own style and do not replace the object.
    EXPECT_EQ(line->GetDimensionStyle().GetRuntimeClassName(), QStringLiteral("CDsLinear"));
    EXPECT_FALSE(line->GetDisplayUnits());
}

using ObjectDefaultsFile = FreshSettings;

TEST_F(ObjectDefaultsFile, TheUsersFileIsWrittenOnFirstUseAndReadBack)
{
    CObjectDefaults first;
    // False means that nothing was read from a file. The same call must leave a file behind, which
    // the exists check below confirms.
    EXPECT_FALSE(first.LoadDefaultConfiguration());
    const QString path = first.GetConfigurationFileName(first.GetDefaultKey());
    ASSERT_TRUE(QFileInfo::exists(path));

    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
    first.SetBrushFill(CObjectDefaults::kOtherObjects, red, CRect());
    ASSERT_TRUE(first.SaveDefaultConfiguration());
    CObjectDefaults loaded;
    EXPECT_TRUE(loaded.LoadDefaultConfiguration());
    EXPECT_TRUE(loaded.IsEqual(first));
}

TEST_F(ObjectDefaultsFile, AnUnreadableFileGivesTheBuiltInDefaultsAndIsKept)
{
    CObjectDefaults first;
    first.LoadDefaultConfiguration();
    const QString path = first.GetConfigurationFileName(first.GetDefaultKey());
    // The bytes begin with the signature of a zip file and then break off. Four signature bytes
    // and the ten characters of the text make the 14 given as the length.
    const QByteArray damaged("PK\x03\x04 cut short", 14);
    WriteFile(path, damaged);

    CObjectDefaults loaded;
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
    // The red brush shows that a failed load resets the table. Without it, a load that simply did
    // nothing would pass as well.
    loaded.SetBrushFill(CObjectDefaults::kOtherObjects, red, CRect());
    EXPECT_FALSE(loaded.LoadDefaultConfiguration());
    EXPECT_TRUE(loaded.IsEqual(CObjectDefaults::BuiltIn()));
    // A missing file is created on load, but a damaged one must stay byte for byte as it was.
    EXPECT_EQ(FileBytes(path), damaged);
}

// ---- A document's defaults ----

namespace {

// A one-page project with one rectangle per colour, the first of them selected.
class DefaultsDocument : public FreshSettings {
protected:
    void SetUp() override
    {
        // The base class prepares the settings first, because building the document's pages and
        // defaults below may read them.
        FreshSettings::SetUp();
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(200000, 200000));
        model.SetPageCount(1);
        m_doc.InitFromDocModel(model, true);
        for (int i = 0; i < 2; ++i) {
            CPtr<CQShapeDo> shape = DefaultsRectangle();
            CObjectDefaults::Of(&m_doc).ApplyTo(shape.get(), true);
            m_doc.AddObject(shape, 0);
            m_shapes.push_back(shape);
        }
        // Synchronising needs exactly one selected object, so the second shape stays unselected
        // until a test adds it.
        m_doc.GetSelection()->SelectOnlyOnSpread(m_shapes[0], 0);
        // The switch table is a single shared instance. Its state is recorded here and written
        // back in TearDown, which GoogleTest also runs after a failed assertion in the test body.
        m_saved.assign(SyncSwitchCount, false);
        for (int i = 0; i < SyncSwitchCount; ++i)
            m_saved[i] = CSynchroniseDefaultsTable::Instance()->GetSwitch(i);
    }
    void TearDown() override
    {
        for (int i = 0; i < SyncSwitchCount; ++i)
            CSynchroniseDefaultsTable::Instance()->SetSwitch(i, m_saved[i]);
        FreshSettings::TearDown();
    }
    // Turns one switch on and all others off. An index that matches no switch, such as -1, turns
    // them all off.
    static void OnlySwitch(int index)
    {
        for (int i = 0; i < SyncSwitchCount; ++i)
            CSynchroniseDefaultsTable::Instance()->SetSwitch(i, i == index);
    }
    // This changes only the shape. The table learns of it when SynchroniseFromSelection is called
    // or, for the current set, when a selection change is broadcast.
    void paintFirst(COLORREF brush, COLORREF pen)
    {
        const OrvexGDI::CFillSolid brushFill(brush, QString());
        const OrvexGDI::CFillSolid penFill(pen, QString());
        m_shapes[0]->SetBrushFill(&brushFill, false, false);
        m_shapes[0]->SetPenFill(&penFill);
    }
    // The pointer is not checked, which suits m_doc; an auxiliary document has no table and gives
    // null.
    CObjectDefaults& defaults() { return *m_doc.GetObjectDefaults(); }
    // Rectangles belong to the kind of other objects, so that record is where the painted colours
    // have to arrive.
    COLORREF defaultBrush() { return SolidColourOf(defaults().GetBrushFill(CObjectDefaults::kOtherObjects)); }
    COLORREF defaultPen() { return SolidColourOf(defaults().GetPenFill(CObjectDefaults::kOtherObjects)); }

    // As a member the document exists before SetUp runs, but it gets its page only there, from
    // InitFromDocModel.
    CVantilDoc m_doc;
    // Entry 0 is the shape that is selected and painted; entry 1 keeps the look it was added with.
    std::vector<CPtr<CQShapeDo>> m_shapes;
    std::vector<bool> m_saved;
};

} // namespace

TEST_F(DefaultsDocument, SynchronisationTakesOnlyWhatTheSwitchesAllow)
{
    struct Case {
        const char* what;
        int onlySwitch;
        int flags;
        COLORREF brush;
        COLORREF pen;
    };
    // The shape is red with a blue line in every case. With only SyncFillColour on, the brush
    // default turns red and the pen stays black. With kSyncEverything both change although every
    // switch is off, so the flag overrides the switches.
    const Case kCases[] = {
        {"fill colour only", SyncFillColour, 0, RGB(255, 0, 0), RGB(0, 0, 0)},
        {"line colour only", SyncLineColour, 0, RGB(255, 255, 255), RGB(0, 0, 255)},
        {"every switch off", -1, 0, RGB(255, 255, 255), RGB(0, 0, 0)},
        {"update defaults takes all", -1, CObjectDefaults::kSyncEverything, RGB(255, 0, 0), RGB(0, 0, 255)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // All cases share one document, so the colours taken over by the previous case have to be
        // cleared first.
        defaults().ResetToDefaults();
        OnlySwitch(c.onlySwitch);
        paintFirst(RGB(255, 0, 0), RGB(0, 0, 255));
        defaults().SynchroniseFromSelection(c.flags);
        EXPECT_EQ(defaultBrush(), c.brush);
        EXPECT_EQ(defaultPen(), c.pen);
    }
}

TEST_F(DefaultsDocument, ABrushStrokeLineAndAnEdgeGoToTheirOwnDefaultsNotTheKindsLine)
{
    struct Case {
        const char* what;
        int lineSide;         // the shape's brush-stroke line (centre: both sides)
        bool besideEdge;      // an outer edge stroke of 7000 beside the line
        double strokeWidth;   // the defaults afterwards
        double edgeWidth;
    };
    // The side of the 9000 wide stroke decides where it goes. Centred, it becomes the brush stroke
    // default and the edge keeps its built-in width; on the inner side it becomes the edge default
    // and the stroke keeps its own. In the third case the separate outer edge supplies the 7000.
    const Case kCases[] = {
        {"a brush stroke", OrvexGDI::CLineStyle::EdgeCentre, false, 9000.0, CObjectDefaults::GetDefaultEdgeWidth()},
        {"an edge effect", OrvexGDI::CLineStyle::EdgeInner, false, CObjectDefaults::GetDefaultStrokeWidth(), 9000.0},
        {"a stroke and an edge beside it", OrvexGDI::CLineStyle::EdgeCentre, true, 9000.0, 7000.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        defaults().ResetToDefaults();
        OrvexGDI::CLineStyleStroke line(9000.0);
        line.SetEdgeSide(c.lineSide);
        m_shapes[0]->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
        OrvexGDI::CLineStyleStroke edge(7000.0);
        edge.SetEdgeSide(OrvexGDI::CLineStyle::EdgeOuter);
        m_shapes[0]->SetEdge(c.besideEdge ? &edge : nullptr);
        const OrvexGDI::CTransparencyFlat half;
        m_shapes[0]->SetTransparency(&half);
        defaults().SynchroniseFromSelection(CObjectDefaults::kSyncEverything);
        EXPECT_DOUBLE_EQ(defaults().GetLineStyleStroke()->GetWidth(), c.strokeWidth);
        EXPECT_DOUBLE_EQ(defaults().GetLineStyleEdge()->GetWidth(), c.edgeWidth);
        const OrvexGDI::CLineStyle* kindLine = defaults().GetLineStyle(CObjectDefaults::kOtherObjects);
        // The width alone would not show that a stroke had replaced the line. The cast tells the
        // types apart: null means the kind still has its plain line.
        EXPECT_EQ(dynamic_cast<const OrvexGDI::CLineStyleStroke*>(kindLine), nullptr);
        EXPECT_DOUBLE_EQ(kindLine->GetWidth(), 1000.0);
        // The stroke's transparency is the brush's; the kind keeps none.
        EXPECT_TRUE(defaults().GetTransparency(CObjectDefaults::kOtherObjects)->IsNone());
        EXPECT_FALSE(defaults().GetBrushTransparency()->IsNone());
        // Nor does the current line follow a brush stroke.
        m_doc.BroadcastHint(Broadcast::SelectionChanged);
        const OrvexGDI::CLineStyle* current = defaults().GetLineStyle(CObjectDefaults::kCurrent);
        EXPECT_EQ(dynamic_cast<const OrvexGDI::CLineStyleStroke*>(current), nullptr);
        EXPECT_DOUBLE_EQ(current->GetWidth(), 1000.0);
    }
}

TEST_F(DefaultsDocument, TwoSelectedObjectsChangeNothing)
{
    m_doc.GetSelection()->AddObjectOnSpread(m_shapes[1], 0);
    paintFirst(RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_FALSE(defaults().CanUpdateFromSelection());
    // The flag overrides the switches but not the need for a single selected object, so the table
    // must stay as built in.
    defaults().SynchroniseFromSelection(CObjectDefaults::kSyncEverything);
    EXPECT_TRUE(defaults().IsEqual(CObjectDefaults(nullptr, false)));
}

TEST_F(DefaultsDocument, TheNextNewObjectTakesTheUpdatedDefaults)
{
    paintFirst(RGB(255, 0, 0), RGB(0, 0, 255));
    defaults().SynchroniseFromSelection(CObjectDefaults::kSyncEverything);
    // This shape was never painted or selected, so red and blue can only come from the document's
    // table.
    const CPtr<CQShapeDo> next = DefaultsRectangle();
    CObjectDefaults::Of(&m_doc).ApplyTo(next.get(), true);
    EXPECT_EQ(SolidColourOf(next->GetBrushFill(false, false)), RGB(255, 0, 0));
    EXPECT_EQ(SolidColourOf(next->GetPenFill()), RGB(0, 0, 255));
}

TEST_F(DefaultsDocument, TheCurrentSetFollowsTheSelection)
{
    paintFirst(RGB(0, 255, 0), RGB(0, 0, 0));
    m_doc.BroadcastHint(Broadcast::SelectionChanged);
    EXPECT_EQ(SolidColourOf(defaults().GetBrushFill(CObjectDefaults::kCurrent)), RGB(0, 255, 0));
    // With nothing selected the current set falls back to the brush of other objects. Painting the
    // shape did not change that one, so a green left over from the selection would show.
    m_doc.GetSelection()->RemoveAll();
    m_doc.BroadcastHint(Broadcast::SelectionChanged);
    EXPECT_EQ(SolidColourOf(defaults().GetBrushFill(CObjectDefaults::kCurrent)), defaultBrush());
}

TEST_F(DefaultsDocument, ANewDocumentStartsFromTheUsersFile)
{
    paintFirst(RGB(255, 0, 0), RGB(0, 0, 0));
    defaults().SynchroniseFromSelection(CObjectDefaults::kSyncEverything);
    ASSERT_TRUE(defaults().SaveDefaultConfiguration());
    // The second document shares nothing with m_doc but the settings, so the red brush must have
    // come through the file.
    CVantilDoc next;
    ASSERT_TRUE(next.InitDefaultDocument());
    EXPECT_EQ(SolidColourOf(next.GetObjectDefaults()->GetBrushFill(CObjectDefaults::kOtherObjects)), RGB(255, 0, 0));
    // An auxiliary document has no defaults of its own, so code that asks any document for them
    // must allow for null.
    CVantilDoc clipboard(CVantilDoc::ModeAuxiliary);
    EXPECT_EQ(clipboard.GetObjectDefaults(), nullptr);
}

// ---- Saving settings as defaults ----

TEST_F(DefaultsDocument, SaveSettingsNowWritesOnlyWhatSaveOnExitAllows)
{
    CPreferences* preferences = CPreferences::Instance();
    const QString defaultsFile = defaults().GetConfigurationFileName(defaults().GetDefaultKey());
    // Loading the defaults can create this file, so it is removed first. From here on, its
    // presence shows that one of the save calls wrote it.
    QFile::remove(defaultsFile);
    paintFirst(RGB(255, 0, 0), RGB(0, 0, 0));
    defaults().SynchroniseFromSelection(CObjectDefaults::kSyncEverything);

    // Off: nothing now, everything when forced.
    preferences->SetSaveOnExit(false);
    m_doc.SaveSettingsNow(false);
    EXPECT_FALSE(QFileInfo::exists(defaultsFile));

    // On, with page setup and objects chosen: only the options now, and the flags stay the user's.
    preferences->SetSaveOnExit(true);
    // Categories 1 and 2 are on and the rest off. The checks below read one of each, 2 and 0, to
    // see that saving does not alter the user's choice.
    for (int category = 0; category < CPreferences::kSaveCategoryCount; ++category)
        preferences->SetSaveCategory(category, category == 1 || category == 2);
    m_doc.SaveSettingsNow(false);
    EXPECT_FALSE(QFileInfo::exists(defaultsFile));
    EXPECT_TRUE(preferences->GetSaveCategory(2));
    EXPECT_FALSE(preferences->GetSaveCategory(0));
    // This reads the stored settings and not the preferences object in memory, which proves that
    // the option itself was written.
    EXPECT_TRUE(User().GetBool(QStringLiteral("Preferences"), QStringLiteral("Save Objects"), false));

    // Saving at once writes the object defaults.
    m_doc.SaveSettings(false);
    ASSERT_TRUE(QFileInfo::exists(defaultsFile));
    CObjectDefaults stored;
    EXPECT_TRUE(stored.LoadDefaultConfiguration());
    EXPECT_EQ(SolidColourOf(stored.GetBrushFill(CObjectDefaults::kOtherObjects)), RGB(255, 0, 0));
    // The preferences object is shared with later tests, so saving on exit is switched off again.
    preferences->SetSaveOnExit(false);
}

// ---- Text defaults ----

namespace {

// An artistic text in the document's text root, with a look of its own.
class TextDefaultsDocument : public DefaultsDocument {
protected:
    CPtr<CArtTextDo> addText(const QString& face, bool bold, std::int32_t size)
    {
        CPtr<CArtTextDo> text = MakePtr<CArtTextDo>();
        // The order matters: the text joins the document's root, takes the defaults, gets its
        // characters, and only then its own face, weight and size. Applied earlier, that look
        // could be overwritten by the defaults.
        text->RemapResources(m_doc.GetTextRoot());
        CObjectDefaults::Of(&m_doc).ApplyTo(text.get(), true);
        text->SetText(QStringLiteral("Hello"));
        // The single-attribute delta is turned into one that can be extended, so face, bold and
        // size are applied together in one step.
        const CPtr<Lettrix::CGlyphAttsDelta> look = Lettrix::Delta(Lettrix::GlyphStringFace, face)->GetMutable();
        look->Add(Lettrix::GlyphBoolBold, bold);
        look->Add(Lettrix::GlyphIntSize, size);
        text->GetTextAtts()->ApplyGlyphDeltaToAll(*look);
        m_doc.AddObject(text, 0);
        return text;
    }
    // A new object of that class as a tool makes it: in the document's root, given the defaults.
    template <class T>
    CPtr<T> newObject()
    {
        CPtr<T> object = MakePtr<T>();
        // The object joins the document's text root before ApplyTo, as the defaults it receives
        // include text attributes of that document.
        object->RemapResources(m_doc.GetTextRoot());
        CObjectDefaults::Of(&m_doc).ApplyTo(object.get(), true);
        return object;
    }
    // Reads the glyph attributes of a newly made selection on the object's story, or gives null if
    // the object has no text. The lock is held until the result has been made, and the result
    // stays valid after the object is gone.
    static CPtr<Lettrix::CGlyphAtts> startAtts(const CBaseDo& object)
    {
        const CTextAtt* text = object.GetTextAttsConst();
        if (!text)
            return nullptr;
        const auto guard = text->Lock();
        return MakePtr<Lettrix::CSelection>(&text->GetStory())->GetGlyphAtts();
    }
};

} // namespace

TEST_F(TextDefaultsDocument, NewTextOfEachKindTakesItsKindsDefaults)
{
    // Taken before anything is synchronised, this is the look that frame text must still show at
    // the end.
    const CPtr<Lettrix::CGlyphAtts> plain = startAtts(*newObject<CArtTextDo>());
    ASSERT_TRUE(plain);
    const QString plainFace = plain->Get(Lettrix::GlyphStringFace);
    // The selected text gives its look to artistic text only.
    const CPtr<CArtTextDo> styled = addText(QStringLiteral("DejaVu Serif"), true, 36 * 1000);
    m_doc.GetSelection()->SelectOnlyOnSpread(styled, 0);
    defaults().SynchroniseFromSelection(CObjectDefaults::kSyncEverything);

    struct Case {
        const char* what;
        std::function<CPtr<CBaseDo>()> make;
        QString face;
        bool bold;
        std::int32_t size;
    };
    // After synchronising, a new artistic text must have the serif face, bold, at 36000. A new
    // frame text must still match the plain look recorded at the start, since the selected text
    // belongs to the other kind.
    const Case kCases[] = {
        {"artistic text", [this] { return CPtr<CBaseDo>(newObject<CArtTextDo>()); }, QStringLiteral("DejaVu Serif"),
         true, 36 * 1000},
        {"frame text", [this] { return CPtr<CBaseDo>(newObject<CFrameTextDo>()); }, plainFace, false,
         plain->Get(Lettrix::GlyphIntSize)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const CPtr<CBaseDo> object = c.make();
        const CPtr<Lettrix::CGlyphAtts> atts = startAtts(*object);
        ASSERT_TRUE(atts);
        EXPECT_EQ(atts->Get(Lettrix::GlyphStringFace), c.face);
        EXPECT_EQ(atts->Get(Lettrix::GlyphBoolBold), c.bold);
        EXPECT_EQ(atts->Get(Lettrix::GlyphIntSize), c.size);
    }
    // The new text is written in the document's language.
    const CPtr<CArtTextDo> next = newObject<CArtTextDo>();
    EXPECT_EQ(startAtts(*next)->Get(Lettrix::GlyphIntLanguage), m_doc.GetTextRoot()->GetCurrentLanguage());
}

TEST_F(TextDefaultsDocument, OnlyTheTextSwitchTakesTheTextsLook)
{
    const CPtr<CArtTextDo> styled = addText(QStringLiteral("DejaVu Serif"), true, 48 * 1000);
    m_doc.GetSelection()->SelectOnlyOnSpread(styled, 0);
    // This table belongs to the same document but is never synchronised, so it keeps the text look
    // to compare with.
    const CObjectDefaults before(&m_doc, false);
    // A text is selected, but only the fill colour switch is on, so its font and size must not be
    // taken.
    OnlySwitch(SyncFillColour);
    defaults().SynchroniseFromSelection(0);
    EXPECT_TRUE(defaults().GetTextAtts(CObjectDefaults::kArtisticText)
                    ->IsEqual(*before.GetTextAtts(CObjectDefaults::kArtisticText)));
    OnlySwitch(SyncTextAttributes);
    defaults().SynchroniseFromSelection(0);
    EXPECT_EQ(startAtts(*newObject<CArtTextDo>())->Get(Lettrix::GlyphIntSize), 48 * 1000);
}

TEST_F(TextDefaultsDocument, TextAddedToAShapeTakesTheFontOfShapes)
{
    // A font chosen with no text targeted changes the defaults of that kind only.
    defaults().ApplyGlyphDeltaToDefault(*Lettrix::Delta(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Serif")),
                                        CObjectDefaults::kOtherObjects);
    { COptionalTextAttCreator adding(*m_doc.GetSelection()); }
    // The creator is destroyed at the end of its braces, so the shape is looked at only after the
    // adding has finished.
    ASSERT_NE(m_shapes[0]->GetTextAttsConst(), nullptr);
    EXPECT_EQ(startAtts(*m_shapes[0])->Get(Lettrix::GlyphStringFace), QStringLiteral("DejaVu Serif"));
    // Artistic text is another kind, so the font chosen for shapes must not turn up there.
    EXPECT_NE(startAtts(*newObject<CArtTextDo>())->Get(Lettrix::GlyphStringFace), QStringLiteral("DejaVu Serif"));
}

TEST_F(TextDefaultsDocument, ATextDefaultTravelsWithTheUsersFile)
{
    const CPtr<CArtTextDo> styled = addText(QStringLiteral("DejaVu Serif"), true, 30 * 1000);
    m_doc.GetSelection()->SelectOnlyOnSpread(styled, 0);
    defaults().SynchroniseFromSelection(CObjectDefaults::kSyncEverything);

    // The user's file, read by the next new document.
    ASSERT_TRUE(defaults().SaveDefaultConfiguration());
    CVantilDoc next;
    ASSERT_TRUE(next.InitDefaultDocument());
    const CTextAtts* read = next.GetObjectDefaults()->GetTextAtts(CObjectDefaults::kArtisticText);
    // Both the attributes and their glyph range are checked before use, because the next lines
    // dereference them.
    ASSERT_TRUE(read && read->GetGlyphAttsRange());
    EXPECT_EQ(read->GetGlyphAttsRange()->Get(Lettrix::GlyphStringFace), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(read->GetGlyphAttsRange()->Get(Lettrix::GlyphIntSize), 30 * 1000);
    // Equality of the whole table also covers the settings that the two checks above do not read.
    EXPECT_TRUE(next.GetObjectDefaults()->IsEqual(defaults()));

    CObjectDefaults reopened(&next, false);
    // Records without text give each kind the built-in text again.
    const QByteArray bytes = HandWrittenArchive([](IClassProperty* written) {
        IClassProperty* list = written->PutChild("Defaults");
        // Three records fill slots 0 to 2, so artistic text in slot 1 is among those read without
        // any text.
        for (int kind = 0; kind < 3; ++kind)
            PutRedBrushRecord(list, RGB(255, 0, 0));
    });
    ASSERT_TRUE(ReadDefaultsArchive(bytes, reopened));
    EXPECT_TRUE(reopened.GetTextAtts(CObjectDefaults::kArtisticText)
                    ->IsEqual(CTextAtts(next.GetTextRoot(), CObjectDefaults::kArtisticText)));
}

// ---- Effects and 3D ----

TEST_F(DefaultsDocument, EffectsAndThreeDFollowTheirOwnSwitchesToNewObjects)
{
    const std::unique_ptr<CDropShadowEffect> shadow = m_shapes[0]->GetEffects().MakeDropShadow(O2DLtGeneral());
    m_shapes[0]->SetLayerEffect(*shadow);
    m_shapes[0]->Set3dEffectsEnabled(true);
    // Shadow and 3D are both on in the source shape, so what a new shape gets depends only on the
    // switches and flags of the case.
    ASSERT_TRUE(m_shapes[0]->GetEffects().HasEnabledEffects());
    struct Case {
        const char* what;
        int onlySwitch;
        int flags;
        bool shadow;
        bool threeD;
    };
    const Case kCases[] = {
        {"effects only", SyncFilterEffects, 0, true, false},
        {"3D only", SyncThreeD, 0, false, true},
        {"every switch off", -1, 0, false, false},
        {"update defaults takes all", -1, CObjectDefaults::kSyncEverything, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        defaults().ResetToDefaults();
        OnlySwitch(c.onlySwitch);
        defaults().SynchroniseFromSelection(c.flags);
        const CPtr<CQShapeDo> next = DefaultsRectangle();
        CObjectDefaults::Of(&m_doc).ApplyTo(next.get(), true);
        EXPECT_EQ(next->GetEffects().HasEnabledEffects(), c.shadow);
        // Without the switch there must be no shadow object at all, not merely one that is turned
        // off.
        EXPECT_EQ(next->GetEffects().GetDropShadow() != nullptr, c.shadow);
        EXPECT_EQ(next->Get3dEffects()->IsEnabled(), c.threeD);
    }

    // Both travel with the user's file, and the built-in defaults take them off the selection again.
    ASSERT_TRUE(defaults().SaveDefaultConfiguration());
    // The save just above relies on the order of the cases. The last one takes everything, so the
    // table then holds both shadow and 3D; if the list ended with another case, the checks that
    // follow would fail.
    CObjectDefaults loaded(&m_doc, false);
    ASSERT_TRUE(loaded.LoadDefaultConfiguration());
    EXPECT_TRUE(loaded.IsEqual(defaults()));
    EXPECT_TRUE(loaded.GetThreeD(CObjectDefaults::kOtherObjects));
    EXPECT_FALSE(loaded.IsEqual(CObjectDefaults(&m_doc, false)));
    // ApplyToSelection works in the opposite direction to SynchroniseFromSelection: the table is
    // the source and the selected shape is changed. The temporary table holds the built-in values,
    // so m_doc's own defaults are not involved.
    CObjectDefaults(&m_doc, false).ApplyToSelection();
    EXPECT_FALSE(m_shapes[0]->GetEffects().HasEnabledEffects());
    EXPECT_FALSE(m_shapes[0]->Get3dEffects()->IsEnabled());
}
