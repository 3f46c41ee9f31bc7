// Fills and transparencies: kinds and numbers, property round trips over every class, control transforms.
#include "FillTestSupport.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/CairoBlend.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillConical.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/FillEllipse.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillSquare.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/gdi/TransparencyConical.h"
#include "platform/gdi/TransparencyEllipse.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyFourPoint.h"
#include "platform/gdi/TransparencyFractal.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/TransparencyRadial.h"
#include "platform/gdi/TransparencySquare.h"
#include "platform/gdi/TransparencyThreePoint.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace OrvexGDI;

// Builds a 2 by 2 picture of four bytes per pixel, so a row holds 8 bytes. The sum runs from 3 to
// 40 + 175 + 3 = 218, which fits a byte, and no two of the 16 bytes are equal, so swapped rows or
// channels show up in a comparison. Each call makes a new bitmap object.
CPtr<CLtBitmap> SmallPicture()
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(2, 2), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < 2; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        for (int i = 0; i < 8; ++i)
            row[i] = std::uint8_t(40 * y + 25 * i + 3);
    }
    return bitmap;
}

// Settings that differ from every default, for kinds with keys.
void ChangeGradient(CFillGradient& g)
{
    // A fresh gradient already holds keys, so they go first; otherwise the three below would be
    // added to the defaults.
    g.Clear();
    g.Add(CRGBColour(RGB(10, 20, 30), QStringLiteral("Ink"), -20, 200), 0);
    // The three keys use three different colour classes, so a read has to recreate the right class
    // for each key and not just its RGB value. The middle key sits off centre at 4000 on the 0 to
    // 10000 scale, so reversing the order of the keys would be noticed.
    g.Add(CHSLColour(200.0, 50.0, 40.0), 4000);
    g.Add(CMonoColour(90), 10000);
    g.SetSpread(CFillGradient::Spread::Reflect);
}

// Applies the settings shared by fills and transparencies. The clone test relies on the alpha of
// 99 set here, so change both together.
void ChangeCommon(CFill& f)
{
    f.SetAlpha(99);
    f.SetShade(30);
    f.SetBlendMode(Fill::Screen);
    // Transform takes the target rectangle first and the source second. Starting from the default
    // rectangle, this moves the controls of a newly made fill off their defaults; kinds without
    // controls have nothing to move.
    f.Transform(CRect(100, 200, 5100, 3200), CFill::GetDefaultControlRect());
}

// One row of the table that drives the tests. The name serves both as the key given to the object
// factory and as the class name expected back from the object.
struct Kind {
    const char* name;
    int type;
    // Each call returns a separate object with the same settings, so a test may alter one and
    // still compare it with another.
    std::function<std::unique_ptr<CFill>()> make;   // a changed fill of the kind
};

template <class T>
std::unique_ptr<CFill> ChangedGradient()
{
    auto f = std::make_unique<T>();
    ChangeGradient(*f);
    ChangeCommon(*f);
    return f;
}

// Adds the plasma settings to the gradient ones. The seed is negative so that its sign has to
// survive a write and read as well.
template <class T>
std::unique_ptr<CFill> ChangedFractal()
{
    auto f = std::make_unique<T>();
    ChangeGradient(*f);
    ChangeCommon(*f);
    f->SetGrain(80);
    f->SetSeed(-12345);
    f->SetResolution(64);
    f->SetTileInverted(true);
    return f;
}

template <class T>
std::unique_ptr<CFill> ChangedBitmap()
{
    auto f = std::make_unique<T>();
    ChangeCommon(*f);
    // The picture is new on each call, so two fills made here are equal in content but do not
    // share a bitmap. The hash check in the round trip test depends on that difference.
    f->SetBitmapForFill(SmallPicture());
    f->SetInvertedTiling(true);
    ColourIntPairs recolour;
    recolour.Add(CRGBColour(RGB(0, 0, 90)), 0);
    recolour.Add(CRGBColour(RGB(250, 240, 0)), 10000);
    f->SetGradientRecolour(&recolour);
    return f;
}

// Changes the mesh in its size, lines, node colour, node type, one handle and its drawing
// settings, so that a value lost in storage makes the fills unequal.
std::unique_ptr<CFill> ChangedMesh()
{
    auto f = std::make_unique<CFillDiscreteMesh>();
    ChangeCommon(*f);
    CFillBitmapMesh mesh;
    // The size is set before any node is touched, and node {1, 2} is edited only after the splines
    // are inserted, so its index refers to the finished layout. Reordering these calls would
    // change which node gets the colour and type.
    mesh.Reinit(3, 4);
    mesh.InsertSplines({0, 1}, 0.3, 0.6);
    mesh.SetNodeColour({1, 2}, RGB(10, 200, 30), 120);
    mesh.Node({1, 2}).type = O2DMesh_Node::Sharp;
    *mesh.GetInterior({1, 2}, Mesh_Up) += O2DDblPoint(0.01, 0.02);
    mesh.SetInterpolation(CFillBitmapMesh::LocalBicubic);
    mesh.SetQuality(7);
    mesh.SetDeleteMode(CFillBitmapMesh::DeleteRow);
    f->SetMesh(mesh);
    return f;
}

// The table is built once, on first use, and handed out by reference. A new fill class needs a row
// here to be covered by the loops below. Transparency numbers are written as plain literals, so
// renumbering them in the classes makes the first test fail.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"CFillNone", CFill::TypeNone, [] { auto f = std::make_unique<CFillNone>(); ChangeCommon(*f); return f; }},
        {"CFillSolid", CFill::TypeSolid,
         [] {
             auto f = std::make_unique<CFillSolid>(CHSLColour(10.0, 80.0, 45.0, QStringLiteral("Rust")));
             ChangeCommon(*f);
             return f;
         }},
        {"CFillLinear", CFill::TypeLinear, ChangedGradient<CFillLinear>},
        {"CFillRadial", CFill::TypeRadial, ChangedGradient<CFillRadial>},
        {"CFillConical", CFill::TypeConical, ChangedGradient<CFillConical>},
        {"CFillEllipse", CFill::TypeEllipse, ChangedGradient<CFillEllipse>},
        {"CFillSquare", CFill::TypeSquare, ChangedGradient<CFillSquare>},
        {"CFillThreeColour", CFill::TypeThreeColour, ChangedGradient<CFillThreeColour>},
        {"CFillFourColour", CFill::TypeFourColour, ChangedGradient<CFillFourColour>},
        {"CFillFractal", CFill::TypeFractal, ChangedFractal<CFillFractal>},
        {"CFillBitmap", CFill::TypeBitmap, ChangedBitmap<CFillBitmap>},
        {"CFillDiscreteMesh", CFill::TypeMesh, ChangedMesh},
        {"CTransparencyNone", 100,
         [] { auto f = std::make_unique<CTransparencyNone>(); ChangeCommon(*f); return f; }},
        {"CTransparencyFlat", 101,
         [] { auto f = std::make_unique<CTransparencyFlat>(77); ChangeCommon(*f); return f; }},
        {"CTransparencyLinear", 102, ChangedGradient<CTransparencyLinear>},
        {"CTransparencyRadial", 103, ChangedGradient<CTransparencyRadial>},
        {"CTransparencyConical", 104, ChangedGradient<CTransparencyConical>},
        {"CTransparencyEllipse", 105, ChangedGradient<CTransparencyEllipse>},
        {"CTransparencySquare", 106, ChangedGradient<CTransparencySquare>},
        {"CTransparencyThreePoint", 107, ChangedGradient<CTransparencyThreePoint>},
        {"CTransparencyFourPoint", 108, ChangedGradient<CTransparencyFourPoint>},
        {"CTransparencyFractal", 109, ChangedFractal<CTransparencyFractal>},
        {"CTransparencyBitmap", 110,
         [] {
             auto f = ChangedBitmap<CTransparencyBitmap>();
             // ChangedBitmap returns the base type, so the cast is needed to reach SetGreyScale.
             // It is valid because the template was instantiated with this very class.
             static_cast<CTransparencyBitmap&>(*f).SetGreyScale(true);
             return f;
         }},
    };
    return kinds;
}

// Returns a null pointer when the factory gives nothing or gives an object that is not a fill.
// Ownership is released only after the cast has succeeded; in the other case the first pointer
// still owns the object and deletes it.
std::unique_ptr<CFill> MakeByName(const char* name)
{
    std::unique_ptr<OCObject> object = OCObjectFactory::Create(QString::fromLatin1(name));
    auto* fill = dynamic_cast<CFill*>(object.get());
    if (fill)
        object.release();
    return std::unique_ptr<CFill>(fill);
}

TEST(FillPropertyTest, EveryKindIsMadeByItsNameWithItsNumber)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<CFill> fill = MakeByName(kind.name);
        ASSERT_TRUE(fill);
        EXPECT_EQ(fill->GetRuntimeClassName(), QString::fromLatin1(kind.name));
        EXPECT_EQ(fill->GetFillType(), kind.type);
        EXPECT_EQ(fill->IsTransparency(), kind.type >= CFill::kTransparencyOffset);
        // The remainder by the offset maps a transparency onto the fill kind with the same role,
        // so CTransparencyNone must count as none and CTransparencyFlat as solid.
        EXPECT_EQ(fill->IsNone(), kind.type % CFill::kTransparencyOffset == CFill::TypeNone);
        EXPECT_EQ(fill->IsSolid(), kind.type % CFill::kTransparencyOffset == CFill::TypeSolid);
    }
}

TEST(FillPropertyTest, EveryKindRoundTripsInBothWriterModes)
{
    for (const Kind& kind : Kinds()) {
        // With false the writer stores only values that differ from the defaults; with true it
        // stores them all. Both forms must read back to the same fill.
        for (bool writesDefaults : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (writesDefaults ? " all values" : " changed values"));
            const std::unique_ptr<CFill> fill = kind.make();
            const std::unique_ptr<CFill> read = PaintTest::RoundTrip(*fill, writesDefaults);
            ASSERT_TRUE(read);
            EXPECT_TRUE(*read == *fill);
            // The remainder brings 110 and the bitmap fill to the same number, so for both picture
            // kinds the hashes are expected to differ even though the fills compare equal.
            // Equality looks at content, and a hash match must not be used in its place.
            EXPECT_EQ(read->GetHash() == fill->GetHash(), kind.type % 100 != CFill::TypeBitmap)
                << "pictures are new objects after a read";
            EXPECT_EQ(read->GetControls(), fill->GetControls());
        }
    }
}

TEST(FillPropertyTest, DefaultsAreSkippedAndResetOnlyWhenTheReaderAsks)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // A fill straight from the factory has only default values, so the writer must leave these
        // entries out of the node.
        const std::unique_ptr<CFill> fresh = MakeByName(kind.name);
        PaintTest::Tree tree;
        tree.Write(*fresh);
        CVariant value;
        EXPECT_FALSE(tree.node->GetValue("Alpha", value));
        EXPECT_FALSE(tree.node->GetValue("Controls", value));

        // An empty node: the reader keeps every value, or resets them all.
        PaintTest::Tree empty;
        const std::unique_ptr<CFill> kept = kind.make();
        empty.session->SetResetsMissing(false);
        ASSERT_TRUE(kept->SetProperties(empty.node));
        // A second changed fill is the reference here, which works for picture kinds too because
        // equality does not require the same bitmap object.
        EXPECT_TRUE(*kept == *kind.make());
        // The same fill is read again while it still holds its changed values, so matching a fresh
        // one proves that they were reset.
        empty.session->SetResetsMissing(true);
        ASSERT_TRUE(kept->SetProperties(empty.node));
        EXPECT_TRUE(*kept == *fresh);
    }
}

TEST(FillPropertyTest, ClonesAreEqualAndIndependent)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<CFill> fill = kind.make();
        const std::unique_ptr<CFill> copy = fill->Clone();
        EXPECT_TRUE(*copy == *fill);
        // The value 3 differs from the 99 set by ChangeCommon, so the copy must become unequal
        // while the source keeps its own alpha.
        copy->SetAlpha(3);
        EXPECT_FALSE(*copy == *fill);
        EXPECT_EQ(fill->GetAlpha(), 99);
    }
    // Colours are copied, not shared.
    CFillSolid solid(CRGBColour(RGB(1, 2, 3)));
    const std::unique_ptr<CFill> copy = solid.Clone();
    solid.SetColour(CRGBColour(RGB(9, 9, 9)));
    EXPECT_EQ(static_cast<CFillSolid&>(*copy).GetColour().GetRGB(), RGB(1, 2, 3));
}

TEST(FillPropertyTest, TransformThenInverseRestoresControls)
{
    const CRect from = CFill::GetDefaultControlRect();
    // The target has a negative left edge and a size of 18000 by 36000, so the mapping has to
    // shift as well as scale.
    const CRect to(-5000, 1000, 13000, 37000);
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<CFill> fill = MakeByName(kind.name);
        const std::vector<O2DDblPoint> before = fill->GetControls();
        fill->Transform(to, from);
        // Kinds without controls skip this part. For the others, moving the default controls must
        // give exactly what SetDefaultControls gives for the target rectangle, so the two ways of
        // placing a fill cannot drift apart.
        if (!before.empty()) {
            EXPECT_NE(fill->GetControls(), before);
            EXPECT_EQ(fill->GetControls(), [&] { auto f = MakeByName(kind.name); f->SetDefaultControls(to); return f->GetControls(); }());
        }
        fill->Transform(from, to);
        // This must stop the test on a mismatch, because the loop below indexes the new list by
        // the old length. The way back is compared with a tolerance, since scaling there and back
        // may round.
        ASSERT_EQ(fill->GetControls().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(fill->GetControls()[i].x, before[i].x, 1e-6);
            EXPECT_NEAR(fill->GetControls()[i].y, before[i].y, 1e-6);
        }
    }
}

TEST(FillPropertyTest, ControlListOfAnotherLengthIsNotTaken)
{
    // A linear fill has two control points, which is four numbers, while the stored text holds
    // six. The read still reports success and the fill ends with its two points.
    CFillLinear linear;
    linear.SetControls({1, 2}, {3, 4});
    PaintTest::Tree tree;
    tree.node->PutValue("Controls", CVariant(QStringLiteral("1 2 3 4 5 6")));
    ASSERT_TRUE(linear.SetProperties(tree.node));
    EXPECT_EQ(linear.GetControls(), (std::vector<O2DDblPoint>{{1, 2}, {3, 4}}));
}

TEST(FillPropertyTest, TileFramesAreKeptByTheirCornerInFiles)
{
    // Files keep a plasma or picture tile by its corner and the ends of its two edges; the fill holds the same
    // tile about its centre, and writes it back as it was read.
    const QString stored = QStringLiteral("100 200 500 200 100 1000");
    for (const char* name : {"CFillFractal", "CFillBitmap", "CTransparencyFractal", "CTransparencyBitmap"}) {
        SCOPED_TRACE(name);
        PaintTest::Tree tree;
        tree.node->PutValue("Controls", CVariant(stored));
        const std::unique_ptr<CFill> fill = MakeByName(name);
        ASSERT_TRUE(fill);
        ASSERT_TRUE(fill->SetProperties(tree.node));
        // The corner is (100, 200) and the edges run 400 across and 800 down. Half of each edge
        // added to the corner gives the centre (300, 600); the other two controls lie half an edge
        // from it, at (500, 600) and (300, 1000). Writing has to undo this exactly, as the text is
        // compared character for character.
        EXPECT_EQ(fill->GetControls(), (std::vector<O2DDblPoint>{{300, 600}, {500, 600}, {300, 1000}}));
        PaintTest::Tree written;
        written.Write(*fill);
        CVariant value;
        ASSERT_TRUE(written.node->GetValue("Controls", value));
        EXPECT_EQ(value.ToString(), stored);
    }
    // A corner so far out that the centre cannot be formed gives the default tile.
    PaintTest::Tree huge;
    // The edge from -1.7e308 to 1.7e308 is 3.4e308 long, beyond the largest double, so the
    // difference overflows to infinity. The controls set below are not the defaults, so the final
    // comparison shows that they were replaced.
    huge.node->PutValue("Controls", CVariant(QStringLiteral("-1.7e308 0 1.7e308 0 -1.7e308 100")));
    CFillFractal plasma;
    plasma.SetControls({1, 2}, {3, 4}, {5, 7});
    ASSERT_TRUE(plasma.SetProperties(huge.node));
    EXPECT_EQ(plasma.GetControls(), CFillFractal().GetControls());
}

TEST(FillPropertyTest, MeshesThatCannotBeDrawnAreReadAsTheGrid)
{
    struct Case {
        const char* name;
        const char* value;
        QString text;
    };
    // Each case spoils one entry of a mesh that is otherwise valid. The default grid has 3 by 3
    // nodes, so Points holds 18 numbers; in both point cases it is the middle node that is wrong,
    // once with a y of 3 and once with an x that is not a number.
    const std::vector<Case> cases = {
        {"one row", "Rows", QStringLiteral("1")},
        {"sixty-five columns", "Cols", QStringLiteral("65")},
        {"a point outside its square", "Points", QStringLiteral("0 0 0.5 0 1 0 0 0.5 0.5 3 1 0.5 0 1 0.5 1 1 1")},
        {"a NaN point", "Points", QStringLiteral("0 0 0.5 0 1 0 0 0.5 nan 0.5 1 0.5 0 1 0.5 1 1 1")},
        {"too few colours", "Colours", QStringLiteral("255 255 255 255")},
        {"a handle missing", "Across", QStringLiteral("0.1 0")},
    };
    CFillDiscreteMesh bent;
    CFillBitmapMesh mesh;
    // The middle node moves from (0.5, 0.5) to (0.4, 0.6), so the stored mesh cannot be mistaken
    // for the default grid.
    mesh.Node({1, 1}).pos = {0.4, 0.6};
    bent.SetMesh(mesh);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PaintTest::Tree tree;
        tree.Write(bent);
        IClassProperty* child = tree.node->GetChild("Mesh");
        ASSERT_TRUE(child);
        child->PutValue(test.value, CVariant(test.text));
        CFillDiscreteMesh read;
        // The receiving mesh is bent as well. Ending with the default grid therefore means that
        // the stored mesh was refused as a whole and the earlier one was not kept, although
        // SetProperties still returns true.
        read.GetMesh().Node({0, 0}).pos = {0.2, 0.2};
        ASSERT_TRUE(read.SetProperties(tree.node));
        EXPECT_TRUE(read.GetMesh() == CFillBitmapMesh());
    }
}

TEST(FillPropertyTest, UnreadableKeyColoursAreLeftOutAndReported)
{
    CFillLinear linear;
    PaintTest::Tree tree;
    tree.Write(linear);
    IClassProperty* keys = tree.node->GetChild("Keys");
    ASSERT_TRUE(keys);
    // Adds a third key whose colour names a class that cannot be created. Reading must drop this
    // key alone, keep the two default ones, and note the problem in the session's load errors
    // instead of failing.
    IClassProperty* bad = keys->PutChild(IClassProperty::ITEM_TAG);
    bad->PutValue("Pos", CVariant(qint32(5000)));
    bad->PutChild("Colour")->PutValue("_class", CVariant(QStringLiteral("NoSuchColour")));
    const std::unique_ptr<CFillLinear> read = tree.Read<CFillLinear>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetColourIntPairs().GetCount(), 2);
    EXPECT_FALSE(tree.session->GetLoadErrors().empty());
}

TEST(FillPropertyTest, BlendModesMapToCairoOperators)
{
    struct Case { int mode; cairo_operator_t op; };
    // Erase maps to DEST_OUT, which removes what is already drawn where the source is opaque.
    // Numbers without a named mode, whether negative or too large, fall back to OVER, so a stored
    // mode that is not recognised still paints normally.
    const Case kCases[] = {
        {Fill::Normal, CAIRO_OPERATOR_OVER},           {Fill::Darken, CAIRO_OPERATOR_DARKEN},
        {Fill::Multiply, CAIRO_OPERATOR_MULTIPLY},     {Fill::ColourBurn, CAIRO_OPERATOR_COLOR_BURN},
        {Fill::Lighten, CAIRO_OPERATOR_LIGHTEN},       {Fill::Screen, CAIRO_OPERATOR_SCREEN},
        {Fill::ColourDodge, CAIRO_OPERATOR_COLOR_DODGE}, {Fill::Overlay, CAIRO_OPERATOR_OVERLAY},
        {Fill::SoftLight, CAIRO_OPERATOR_SOFT_LIGHT},  {Fill::HardLight, CAIRO_OPERATOR_HARD_LIGHT},
        {Fill::Difference, CAIRO_OPERATOR_DIFFERENCE}, {Fill::Exclusion, CAIRO_OPERATOR_EXCLUSION},
        {Fill::Hue, CAIRO_OPERATOR_HSL_HUE},           {Fill::Saturation, CAIRO_OPERATOR_HSL_SATURATION},
        {Fill::Colour, CAIRO_OPERATOR_HSL_COLOR},      {Fill::Luminosity, CAIRO_OPERATOR_HSL_LUMINOSITY},
        {Fill::Erase, CAIRO_OPERATOR_DEST_OUT},        {17, CAIRO_OPERATOR_OVER},
        {1000, CAIRO_OPERATOR_OVER},                   {-1, CAIRO_OPERATOR_OVER},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(CairoOperatorForBlendMode(c.mode), c.op);
    }
}

TEST(FillPropertyTest, BlendModeIsStoredByName)
{
    CFillSolid solid;
    // The mode has to differ from the default, or the writer would leave the entry out and there
    // would be no name to check.
    solid.SetBlendMode(Fill::ColourDodge);
    PaintTest::Tree tree;
    tree.Write(solid);
    CVariant value;
    ASSERT_TRUE(tree.node->GetValue("Blend", value));
    EXPECT_EQ(value.ToString(), QStringLiteral("ColourDodge"));
    // Modes beyond the named ones survive as numbers.
    solid.SetBlendMode(40);
    EXPECT_EQ(PaintTest::RoundTrip(solid, false)->GetBlendMode(), 40);
}

TEST(FillPropertyTest, NullFillIsSharedAndPaintsNothing)
{
    const CFill* none = CFill::GetNull();
    ASSERT_TRUE(none);
    // Repeated calls give the same object, so callers must neither delete it nor treat it as their
    // own.
    EXPECT_EQ(none, CFill::GetNull());
    EXPECT_TRUE(none->IsNone());
    // The result is empty, so code that paints with a pattern has to check for this before using
    // it.
    EXPECT_FALSE(none->CreatePattern(CRect(0, 0, 10, 10), O2DLtGeneral()));
}

TEST(FillPropertyTest, KeysFindAndMixAtTheirPositions)
{
    ColourIntPairs keys;
    // The end key is added first on purpose: lookups have to give the right colours before Sort is
    // called.
    keys.Add(CRGBColour(RGB(255, 0, 0), {}, 0, 255), 10000);
    keys.Add(CRGBColour(RGB(0, 0, 200), {}, 0, 55), 0);
    struct Case { int pos; COLORREF rgb; int alpha; };
    // Halfway between the keys, red is 127.5 rounded up to 128, blue is 100 and alpha is (55 +
    // 255) / 2 = 155. Positions below 0 or above 10000 take the nearest end key without
    // extrapolating.
    const Case kCases[] = {{0, RGB(0, 0, 200), 55}, {5000, RGB(128, 0, 100), 155}, {10000, RGB(255, 0, 0), 255},
                           {-10, RGB(0, 0, 200), 55}, {20000, RGB(255, 0, 0), 255}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pos);
        const std::unique_ptr<CColour> colour = keys.MakeColourForValue(c.pos);
        ASSERT_TRUE(colour);
        EXPECT_EQ(colour->GetRGB(), c.rgb);
        EXPECT_EQ(colour->GetAlpha(), c.alpha);
    }
    EXPECT_EQ(keys.Find(0, CHSLColour(RGB(0, 0, 200), {})), -1);   // alpha differs
    // A match needs the position and the colour, but the name is ignored. The index is 0 because
    // red was added first and the list is still unsorted; after Sort, index 0 is the key at
    // position 0.
    EXPECT_EQ(keys.Find(10000, CRGBColour(RGB(255, 0, 0), QStringLiteral("named"))), 0);
    EXPECT_EQ(keys.Find(5000, CRGBColour(RGB(255, 0, 0))), -1);
    keys.Sort();
    EXPECT_EQ(keys[0].GetPos(), 0);
    EXPECT_FALSE(ColourIntPairs().MakeColourForValue(0));
}

TEST(FillPropertyTest, ReInitKeepsEndColoursAtBothEnds)
{
    CFillLinear linear;
    ChangeGradient(linear);
    // The keys before this call are at 0, 4000 and 10000. The middle one is dropped, while the end
    // ones keep their colours, including the name; the grey of 90 reads back as equal red, green
    // and blue.
    linear.ReInitGradient();
    const ColourIntPairs& keys = linear.GetColourIntPairs();
    ASSERT_EQ(keys.GetCount(), 2);
    EXPECT_EQ(keys[0].GetPos(), 0);
    EXPECT_EQ(keys[0].GetColour().GetName(), QStringLiteral("Ink"));
    EXPECT_EQ(keys[1].GetPos(), 10000);
    EXPECT_EQ(keys[1].GetColour().GetRGB(), RGB(90, 90, 90));

    CTransparencyLinear transparency;
    // With no keys left there are no end colours to keep, so ReInitGradient has to supply its own,
    // and for a transparency the first is white.
    transparency.Clear();
    transparency.ReInitGradient();
    EXPECT_EQ(transparency.GetColourIntPairs()[0].GetColour().GetRGB(), RGB(255, 255, 255));
}

} // namespace
