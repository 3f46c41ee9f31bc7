// Graphic styles: the mask's names, each kind carried from one object through a file onto another, the file's
// rules and what a bad file does, and applying a style as one step.
#include "commands/CommandTestSupport.h"

#include "attributes/ObjectLook.h"
#include "document/VantilCmdStack.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/DoFX.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCXmlForks.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "platform/raster/PhongBevelEffect.h"
#include "platform/raster/Texture3D.h"
#include "styles/CmdApplyGraphicStyle.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFillComponent.h"
#include "styles/GraphicStyleInstant3DComponent.h"
#include "styles/GraphicStyleLineComponent.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <numbers>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace CommandTest;
using OrvexGDI::CFill;

namespace {

// A 3 x 2 opaque picture of one colour, as a relief's maps hold them.
CPtr<OrvexGDI::CLtBitmap> StylePicture(COLORREF colour)
{
    // The loops below write all four bytes of each of the six pixels, so nothing in the picture
    // depends on what the new bitmap held. Tests can therefore compare two pictures for equality.
    CPtr<OrvexGDI::CLtBitmap> picture = OrvexGDI::CLtBitmap::CreateNoFill(CSize(3, 2), 32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // A pixel takes four bytes in the order blue, green, red, alpha, the reverse of the
            // order in which RGB() takes its parts.
            std::uint8_t* px = picture->GetRowData(y) + 4 * x;
            px[0] = GetBValue(colour), px[1] = GetGValue(colour), px[2] = GetRValue(colour), px[3] = 255;
        }
    return picture;
}

CPtr<CBaseDo> Box(int width, int height, int x = 0)
{
    // The x offset lets a test put source and target in different places, so a value kept in page
    // coordinates would show up as a difference.
    O2DPolyCurve curves;
    curves.AddRect(CRect(x, 0, x + width, height));
    return MakePtr<CPolyCurveDo>(curves);
}

PropertyMask MaskOf(std::initializer_list<int> ids)
{
    PropertyMask mask;
    for (const int id : ids)
        mask[id] = true;
    return mask;
}

std::vector<int> SetIds(const PropertyMask& mask)
{
    // An id can be in the mask with its value false. Leaving those out makes two masks compare
    // equal when the same ids are on, whatever else they hold.
    std::vector<int> ids;
    for (const auto& [id, on] : mask) {
        if (on)
            ids.push_back(id);
    }
    return ids;
}

const CLayerEffect& Effect(CBaseDo& object, LayerEffectKind kind)
{
    // Neither pointer is checked, so the object must already have an effect of this kind. The
    // tests call this only after an effect or a style has been put on the object. The result
    // refers into the object's effects and should be fetched anew after a further change.
    return *object.GetLayerEffects()->GetEffect(int(kind));
}

// The fill's controls as fractions of the object's bounds.
std::vector<std::pair<double, double>> RelativeControls(CBaseDo& object)
{
    // With bounds of 10000 x 5000, a control 2500 from the left and 1000 from the top becomes
    // (0.25, 0.2). The same fill on an object of another size should give the same fractions.
    const CRect b = object.GetBounds();
    std::vector<std::pair<double, double>> out;
    const CObjectLook look = object.GetLook(LookPart::BrushFill);
    // No fill gives an empty list, which a caller has to rule out before comparing, as two empty
    // lists would match.
    if (!look.GetBrushFill())
        return out;
    for (const O2DDblPoint& p : look.GetBrushFill()->GetControls())
        out.emplace_back((p.x - b.left) / double(b.Width()), (p.y - b.top) / double(b.Height()));
    return out;
}

// The values of a style file's "document" node, read back as the file holds them.
struct FileNodes {
    explicit FileNodes(const QString& path)
    {
        // If the archive does not open, session, document and tags stay null. Tests that use
        // document directly rely on the save before them having been checked.
        opened = archive.OpenArchive(path);
        if (opened) {
            session = OCClassPropertySession::Create();
            document = GetFromXMLInArchive(session.get(), QStringLiteral("document"), &archive);
            tags = GetFromXMLInArchive(session.get(), QStringLiteral("Tags"), &archive);
        }
    }
    bool Has(const IClassProperty* node, const char* name) const
    {
        // A null node counts as not having the value. A false answer therefore does not show that
        // the node itself exists.
        CVariant value;
        return node && node->GetValue(name, value);
    }
    OCCompressionArchive archive;
    bool opened = false;
    // Holds the nodes that document and tags point to, so those two must not be used after this
    // object is gone.
    CPtr<OCClassPropertySession> session;
    IClassProperty* document = nullptr;
    IClassProperty* tags = nullptr;
};

class GraphicStyleFixture : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // Some tests compare the undo count before and after a command. The stack gets its full
        // capacity first, so that an old step dropped for lack of room cannot hide a new one.
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        // The layer is where Select puts objects that have no parent yet.
        layer = AddSpread()->GetLayer(0);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    void Select(const std::vector<CPtr<CBaseDo>>& objects)
    {
        // The old selection is dropped first, so that the next Apply works on exactly the objects
        // passed in.
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects) {
            // An object that already has a parent is only selected, so it is not added to the
            // layer a second time.
            if (!object->GetParent())
                layer->AddObject(object);
            doc.GetSelection()->Add(object);
        }
    }
    bool Apply(const CGraphicStyle& style)
    {
        // This goes through the document's command, so it works on the selection and can be
        // undone. Tests that need neither call CGraphicStyle::ApplyTo on a single object.
        return doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdApplyGraphicStyle>(style)));
    }
    // A style saved and read back into a new style.
    std::unique_ptr<CGraphicStyle> ThroughFile(CGraphicStyle& style, const QString& name)
    {
        // EXPECT is used because ASSERT needs a function that returns nothing. After a failed save
        // or load the caller still gets a style, never null, and its own checks then fail as well.
        EXPECT_EQ(style.SaveToFile(Path(name)), S_OK);
        auto read = std::make_unique<CGraphicStyle>();
        EXPECT_TRUE(read->LoadFromFile(Path(name)));
        return read;
    }

    // The folder and the files in it are removed when the fixture is destroyed, so tests can reuse
    // file names without meeting each other's files.
    QTemporaryDir dir;
    CPtr<CLayer> layer;
};

} // namespace

TEST(GraphicStyleMask, NamesReadAndWriteByIdSkippingUnknownOnes)
{
    CGraphicStyle style;
    // Unknown names and the empty items between the commas are dropped without an error. Fill is
    // id 1 and LineWidth id 9.
    style.ReadMask(QStringLiteral("Fill,LineWidth,Bogus,,"));
    EXPECT_EQ(SetIds(style.GetMask()), (std::vector<int>{1, 9}));

    // Reading replaces the mask, so LineWidth from the first string is gone. The names are given
    // in reverse so that writing has to sort them: Fill is 1 and DropShadowEnable is 26.
    style.ReadMask(QStringLiteral("DropShadowEnable,Fill"));
    EXPECT_EQ(style.WriteMask(), QStringLiteral("Fill,DropShadowEnable")) << "ascending ids, no blanks";
    style.SetInMask(26, false);
    EXPECT_EQ(style.WriteMask(), QStringLiteral("Fill"));

    // The top end of the id range: 219 is the last light of Instant 3D and 220 stands for "All".
    EXPECT_EQ(GraphicStyleProperty::FromName(QStringLiteral("All")), 220);
    EXPECT_EQ(GraphicStyleProperty::Name(219), QStringLiteral("Instant3DLight8"));
    EXPECT_FALSE(GraphicStyleProperty::FromName(QStringLiteral("fill")).has_value()) << "names are exact";
}

TEST_F(GraphicStyleFixture, EachKindCapturedSavedAndReadGivesABlankObjectTheSameLook)
{
    struct Case {
        const char* name;
        std::function<void(CBaseDo&)> dress;
        // The parts of the look that the case is about. The style captures everything, but only
        // these parts are compared between source and target.
        LookMask compared;
    };
    const Case kCases[] = {
        {"solid fill and transparency",
         [](CBaseDo& o) {
             // The 180 is the fill's alpha, which is why this case compares BrushAlpha as well as
             // BrushFill.
             const OrvexGDI::CFillSolid red(RGB(200, 10, 10), QString(), 180);
             o.SetBrushFill(&red, false, false);
         },
         LookPart::BrushFill | LookPart::BrushAlpha},
        {"line width, join and colour",
         [](CBaseDo& o) {
             OrvexGDI::CLineStyleSolid line(3000.0);
             line.SetJoin(OrvexGDI::CLineStyle::JoinRound);
             o.ApplyLineStyle(&line);
             const OrvexGDI::CFillSolid blue(RGB(0, 0, 250), QString());
             o.SetPenFill(&blue);
         },
         LookPart::LineStyle | LookPart::PenFill},
        {"drop shadow",
         [](CBaseDo& o) {
             CDropShadowEffect shadow;
             shadow.SetEnabled(true);
             shadow.SetColour(RGB(0, 90, 0));
             shadow.SetDistance(12000.0);
             shadow.SetAngle(1.25);
             o.SetLayerEffect(shadow);
         },
         LookPart::LayerEffects},
        {"inner shadow, its distance and intensity stored under each other's names",
         [](CBaseDo& o) {
             // Distance and intensity are given very different values, 8000 and 3. If saving
             // swapped the two names and reading did not swap them back, the target would end up
             // with a distance of 3.
             CShadowEffect inner(LayerEffectKind::InnerShadow);
             inner.SetEnabled(true);
             inner.SetDistance(8000.0);
             inner.SetIntensity(3);
             o.SetLayerEffect(inner);
         },
         LookPart::LayerEffects},
        {"bevel and outline",
         [](CBaseDo& o) {
             CBevelEmbossEffect bevel;
             bevel.SetEnabled(true);
             bevel.SetDepth(40);
             bevel.SetShadowColour(RGB(40, 0, 40));
             o.SetLayerEffect(bevel);
             CStrokeEffect outline;
             outline.SetEnabled(true);
             outline.SetWidth(2500.0);
             outline.SetColour(RGB(255, 128, 0));
             o.SetLayerEffect(outline);
         },
         LookPart::LayerEffects},
        {"outline inside the edge in a reversed radial gradient that fades, and its pattern",
         [](CBaseDo& o) {
             CStrokeEffect outline;
             outline.SetEnabled(true);
             outline.SetAlignment(CStrokeEffect::Inside);
             outline.SetFillType(CStrokeEffect::Radial);
             outline.SetReversed(true);
             outline.SetScale(1.5);
             outline.SetAngle(0.5);
             CStrokeGradient gradient = CStrokeGradient::FromTwo(RGB(0, 0, 200), RGB(250, 250, 0));
             // The ramp is cleared first so that it holds just the two keys added here: 255 at
             // position 0 and 40 at 6000.
             gradient.transparencies.Clear();
             gradient.transparencies.Add(OrvexGDI::CMonoColour(255), 0);
             gradient.transparencies.Add(OrvexGDI::CMonoColour(40), 6000);
             outline.SetGradient(gradient);
             outline.SetPattern(StylePicture(RGB(10, 200, 30)));
             o.SetLayerEffect(outline);
         },
         LookPart::LayerEffects},
        {"3D relief with a cloudy bump map and a striped pattern",
         [](CBaseDo& o) {
             // As a new object's effect set makes it, so its textures' unit is the program's own.
             const std::unique_ptr<CLayerEffects> fresh = NewLayerEffects();
             // A copy is taken, so setting it up does not touch the fresh set. The 5 is the place
             // among the layer effects, not the style component 5, which is the drop shadow; the
             // relief's component is 14.
             CPhongBevelEffect relief = dynamic_cast<CPhongBevelEffect&>(*fresh->GetEffect(5));
             relief.SetEnabled(true);
             relief.SetSize(6000.0);
             relief.SetDepth(60);
             relief.SetDiffuse(2.0);
             relief.SetSpecularColour(RGB(255, 200, 0));
             relief.SetBumpEnabled(true);
             relief.SetBumpDepth(900.0);
             // The function is set up fully before it is moved into the texture, because clouds is
             // null after the move.
             auto clouds = std::make_unique<CFunction_Sum>();
             clouds->SetLacunarity(3.0);
             clouds->SetOctaves(7);
             relief.GetBumpTexture().SetFunction(std::move(clouds));
             relief.GetBumpTexture().SetXScale(2.0);
             relief.SetPatternEnabled(true);
             auto stripes = std::make_unique<CFunction_Stripe>();
             stripes->SetAngle(0.5);
             relief.GetPatternTexture().SetFunction(std::move(stripes));
             relief.SetTransparencyEnabled(true);
             relief.SetTransparency(0.1, 0.9);
             relief.EnsureCorrectPhongShading();
             o.SetLayerEffect(relief);
         },
         LookPart::LayerEffects},
        {"3D relief with its bump, pattern and reflection pictures and two lights",
         [](CBaseDo& o) {
             const std::unique_ptr<CLayerEffects> fresh = NewLayerEffects();
             CPhongBevelEffect relief = dynamic_cast<CPhongBevelEffect&>(*fresh->GetEffect(5));
             relief.SetEnabled(true);
             relief.SetBumpBitmapEnabled(true);
             // The bump, pattern and reflection pictures each have their own colour, so a picture
             // that came back in another's place would make the looks differ.
             relief.SetBumpBitmap(StylePicture(RGB(200, 200, 200)));
             relief.SetBumpBitmapDepth(1500.0);
             relief.SetBumpBitmapFlipFlop(true);
             relief.SetTextureBitmapEnabled(true);
             relief.SetTextureBitmap(StylePicture(RGB(0, 90, 200)));
             relief.SetTextureBitmapPosition(0.25, 0.75);
             relief.SetReflectionEnabled(true);
             relief.SetReflectionBitmap(StylePicture(RGB(10, 250, 10)));
             relief.SetReflectionRotation(0.5);
             relief.SetOpacity(200);
             // The two lights differ in colour and in both numbers, so the comparison also notices
             // lights that were lost or changed places.
             relief.SetLights({CPointLight(RGB(255, 0, 0), 1.0, 0.5), CPointLight(RGB(0, 0, 255), 2.0, 1.0, false)});
             o.SetLayerEffect(relief);
         },
         LookPart::LayerEffects},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new box, so no effect is carried over from the case before.
        const CPtr<CBaseDo> source = Box(20000, 20000);
        c.dress(*source);
        CGraphicStyle style;
        style.CaptureAllFrom(*source);
        // CaptureAllFrom reads all the values; this call then takes out of the mask the kinds that
        // the object does not use. Without it the style would also apply settings of effects that
        // are switched off.
        style.UpdateMaskFromEnable();
        const std::unique_ptr<CGraphicStyle> read = ThroughFile(style, QStringLiteral("kind.gstyle"));
        // The mask decides what ApplyTo sets, so it has to come through the file unchanged.
        // Checking it here tells a lost mask entry from a wrong value.
        EXPECT_EQ(SetIds(read->GetMask()), SetIds(style.GetMask()));

        // The target has the source's size but lies elsewhere, so positions in the look must
        // follow the object rather than the page.
        const CPtr<CBaseDo> target = Box(20000, 20000, 50000);
        read->ApplyTo(*target);
        EXPECT_TRUE(target->GetLook(c.compared).IsEqual(source->GetLook(c.compared), c.compared));
    }
}

// A style made from an object keeps, of each kind, all its values or none: a kind the object does not use (no fill,
// a line that cannot be seen, a shadow switched off) sets nothing when the style is applied.
TEST_F(GraphicStyleFixture, AStyleTakenFromAnObjectSetsOnlyTheKindsTheObjectUses)
{
    enum class Ids { All, None };
    // Gives All when the whole range from..to is on, None when nothing is, and an empty optional
    // for anything between. For ids 1 to 4, a count of 4 is All, 0 is None and 2 is empty. An
    // empty optional equals neither expected value, so a kind taken by halves fails.
    const auto idsIn = [](const PropertyMask& mask, int from, int to) {
        int in = 0;
        for (int id = from; id <= to; ++id)
            in += IsInPropertyMask(id, mask) ? 1 : 0;
        return in == to - from + 1 ? std::optional(Ids::All) : in == 0 ? std::optional(Ids::None) : std::nullopt;
    };
    struct Case {
        const char* name;
        std::function<void(CBaseDo&)> dress;
        Ids fill;     // 1-4
        Ids line;     // 5-16
        Ids shadow;   // 26-38
    };
    const Case kCases[] = {
        {"a red box with a black line", [](CBaseDo&) {}, Ids::All, Ids::All, Ids::None},
        {"no fill",
         [](CBaseDo& o) {
             const OrvexGDI::CFillNone none;
             o.SetBrushFill(&none, false, false);
         },
         Ids::None, Ids::All, Ids::None},
        {"a fill that lets everything through",
         [](CBaseDo& o) {
             // With alpha 0 there is a fill object but nothing to see, and it has to be treated
             // like having no fill at all.
             const OrvexGDI::CFillSolid clear(RGB(200, 10, 10), QString(), 0);
             o.SetBrushFill(&clear, false, false);
         },
         Ids::None, Ids::All, Ids::None},
        {"a line that cannot be seen",
         [](CBaseDo& o) {
             // The line style keeps its width here and only the line's colour is made invisible.
             // That alone must take ids 5 to 16 out, width included.
             const OrvexGDI::CFillSolid clear(RGB(0, 0, 0), QString(), 0);
             o.SetPenFill(&clear);
         },
         Ids::All, Ids::None, Ids::None},
        {"a drop shadow",
         [](CBaseDo& o) {
             CDropShadowEffect shadow;
             shadow.SetEnabled(true);
             o.SetLayerEffect(shadow);
         },
         Ids::All, Ids::All, Ids::All},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const CPtr<CBaseDo> source = Box(20000, 20000);
        // The common start for the cases is a red fill and a visible black line without a shadow.
        // The dress function then changes one thing, so the other kinds keep the result of the
        // first case.
        const OrvexGDI::CFillSolid red(RGB(200, 10, 10), QString());
        source->SetBrushFill(&red, false, false);
        const OrvexGDI::CLineStyleSolid line(1000.0);
        source->ApplyLineStyle(&line);
        const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QString());
        source->SetPenFill(&black);
        c.dress(*source);
        CGraphicStyle style;
        style.CaptureAllFrom(*source);
        // Read before UpdateMaskFromEnable, because the test compares the state of id 17 before
        // and after that call rather than expecting a fixed value.
        const bool innerEdgeTaken = IsInPropertyMask(17, style.GetMask());
        style.UpdateMaskFromEnable();
        EXPECT_EQ(idsIn(style.GetMask(), 1, 4), c.fill);
        EXPECT_EQ(idsIn(style.GetMask(), 5, 16), c.line);
        EXPECT_EQ(idsIn(style.GetMask(), 26, 38), c.shadow);
        EXPECT_EQ(IsInPropertyMask(17, style.GetMask()), innerEdgeTaken) << "the inner edge is left as taken";
    }
}

TEST_F(GraphicStyleFixture, AnInnerShadowsDistanceIsSavedUnderItsIntensitysName)
{
    const CPtr<CBaseDo> source = Box(20000, 20000);
    CShadowEffect inner(LayerEffectKind::InnerShadow);
    inner.SetEnabled(true);
    inner.SetDistance(8.0);
    source->SetLayerEffect(inner);
    CGraphicStyle style;
    // Only the ids needed are captured. The intensity is one of them even though it was never set,
    // since its absence from the file is checked below.
    style.CaptureFrom(MaskOf({39, 43, 44}), *source);
    ASSERT_EQ(style.SaveToFile(Path(QStringLiteral("inner.gstyle"))), S_OK);

    const FileNodes file(Path(QStringLiteral("inner.gstyle")));
    CVariant value;
    double distance = 0;
    // The distance of 8 stands in the file under the intensity's name. This crossing belongs to
    // the file format as the tests fix it, so tidying the names in the saving code alone would
    // give files that read back wrongly.
    ASSERT_TRUE(file.document->GetValue("InnerShadowIntensity", value) && value.ToDouble(distance));
    EXPECT_EQ(distance, 8.0);
    // By the same crossing the intensity would be stored under the distance's name. It is still at
    // its default of 1, and defaults are not written.
    EXPECT_FALSE(file.Has(file.document, "InnerShadowDistance")) << "an intensity of 1 is the default";
}

TEST_F(GraphicStyleFixture, ALinearFillKeepsItsEndsWhereTheyWereOnALargerObject)
{
    const CPtr<CBaseDo> small = Box(10000, 5000);
    OrvexGDI::CFillLinear linear;
    const CRect b = small->GetBounds();
    linear.SetDefaultControls(b);
    // For bounds of 10000 x 5000 these are the points (0.25, 0.2) and (0.75, 0.8). On the 40000 x
    // 20000 box the first should come out 10000 from the left and 4000 from the top.
    ASSERT_TRUE(linear.ReplaceControls({O2DDblPoint(b.left + 2500, b.top + 1000),
                                        O2DDblPoint(b.left + 7500, b.top + 4000)}));
    small->SetBrushFill(&linear, false, false);
    CGraphicStyle style;
    style.CaptureFrom(MaskOf({1}), *small);

    const CPtr<CBaseDo> large = Box(40000, 20000, 30000);
    ThroughFile(style, QStringLiteral("linear.gstyle"))->ApplyTo(*large);
    const auto before = RelativeControls(*small);
    const auto after = RelativeControls(*large);
    // Without this check, two objects lacking a fill would give two empty lists and the loop would
    // pass without comparing anything.
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].first, before[i].first, 1e-6);
        EXPECT_NEAR(after[i].second, before[i].second, 1e-6);
    }
}

TEST_F(GraphicStyleFixture, ADefaultStyleWritesOnlyItsPreviewAndReadingReplacesMaskAndTagsButKeepsOtherValues)
{
    // Nothing has been set on this style, so neither its mask, its preview type nor its tags
    // differ from the defaults and none of them is written.
    CGraphicStyle empty;
    ASSERT_EQ(empty.SaveToFile(Path(QStringLiteral("new/sub/empty.gstyle"))), S_OK) << "the folders are made";
    {
        const FileNodes file(Path(QStringLiteral("new/sub/empty.gstyle")));
        ASSERT_TRUE(file.opened);
        EXPECT_FALSE(file.Has(file.document, "Mask"));
        EXPECT_FALSE(file.Has(file.document, "PreviewType"));
        EXPECT_FALSE(file.Has(file.tags, "Tags"));
        EXPECT_TRUE(file.archive.FileExists(QStringLiteral("preview.png")));
    }

    CGraphicStyle glow;
    auto* outer = glow.Find<CGraphicStyleEffectComponent>(7);
    // SetValue also puts the id into the mask, as the check for ids 53 and 57 after loading shows.
    outer->SetValue(57, RGB(1, 2, 3));
    outer->SetValue(53, 1);   // a blend mode other than the default survives
    // The leading space of the second tag is deliberate input: tags have to come back character
    // for character, without trimming.
    glow.SetTags({QStringLiteral("birthday"), QStringLiteral(" party")});
    ASSERT_EQ(glow.SaveToFile(Path(QStringLiteral("glow.gstyle"))), S_OK);

    CGraphicStyle held;
    // Setting the alpha turns on id 2 in this style's mask. Loading replaces the mask, so id 2
    // goes, while the value 77 stays because the file has no alpha to put in its place.
    held.Find<CGraphicStyleFillComponent>(1)->SetAlpha(77);
    held.AddTag(QStringLiteral("old"));
    ASSERT_TRUE(held.LoadFromFile(Path(QStringLiteral("glow.gstyle"))));
    EXPECT_EQ(SetIds(held.GetMask()), (std::vector<int>{53, 57}));
    EXPECT_EQ(held.GetTags(), (QStringList{QStringLiteral("birthday"), QStringLiteral(" party")}));
    EXPECT_EQ(held.Find<CGraphicStyleFillComponent>(1)->GetAlpha(), 77) << "absent values stay";
    EXPECT_EQ(held.Find<CGraphicStyleEffectComponent>(7)->GetValue(53), 1.0);
    // No preview was asked for before the save, so this one was made by SaveToFile and read back
    // from the file.
    EXPECT_FALSE(held.GetPreview().isNull());
}

TEST_F(GraphicStyleFixture, BadFilesLoadNothingAndBadValuesAreHeldOrSkipped)
{
    CGraphicStyle good;
    good.Find<CGraphicStyleFillComponent>(1)->SetAlpha(10);
    ASSERT_EQ(good.SaveToFile(Path(QStringLiteral("good.gstyle"))), S_OK);
    QFile whole(Path(QStringLiteral("good.gstyle")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The bytes of a good file are kept so that a file cut off in the middle can be made from them
    // below.
    const QByteArray bytes = whole.readAll();

    // An archive whose "document" is another class's, and files that are no archive or only part of one.
    const auto write = [this](const QString& name, const QByteArray& content) {
        // The file is local to the lambda and closes on return, so its content is complete before
        // the path is used.
        QFile file(Path(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return Path(name);
    };
    const auto otherClass = [this] {
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        // This archive is well formed and has a node called "document", so only the class stored
        // with that node can tell the reader that it is no style.
        OrvexGDI::CFillSolid fill;
        session->GetFork("document", true)->PutObject(&fill, fill.GetRuntimeClassName());
        OCCompressionArchive archive;
        archive.CreateArchive(Path(QStringLiteral("other.gstyle")));
        XMLSaveAllUsedForksToArchive(session.get(), &archive);
        archive.CloseArchive();
        return Path(QStringLiteral("other.gstyle"));
    };
    const QString kBad[] = {write(QStringLiteral("text.gstyle"), "not a style"),
                            write(QStringLiteral("half.gstyle"), bytes.left(bytes.size() / 2)),
                            write(QStringLiteral("empty.gstyle"), QByteArray()), otherClass(),
                            Path(QStringLiteral("missing.gstyle"))};
    for (const QString& path : kBad) {
        SCOPED_TRACE(path.toStdString());
        CGraphicStyle style;
        // Setting the alpha gives the style a value and a mask entry, id 2, before the load. Both
        // must survive, so a load may not clear the style until it knows that the file is good.
        style.Find<CGraphicStyleFillComponent>(1)->SetAlpha(99);
        EXPECT_FALSE(style.LoadFromFile(path));
        EXPECT_EQ(SetIds(style.GetMask()), (std::vector<int>{2})) << "the style is unchanged";
        EXPECT_EQ(style.Find<CGraphicStyleFillComponent>(1)->GetAlpha(), 99);
    }

    // Values out of range, unknown names and a child of the wrong class, written by hand.
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* document = session->GetFork("document", true);
    // Three real names and one unknown. The values behind the real ones are all bad in their own
    // way, yet the load as a whole is expected to succeed.
    document->PutValue("Mask", CVariant(QStringLiteral("OuterGlowOpacity,OuterGlowBlendMode,Line,Nonsense")));
    // 300 is above the largest opacity and is held to 255.
    document->PutValue("OuterGlowOpacity", CVariant(qint32(300)));
    document->PutValue("OuterGlowBlendMode", CVariant(QStringLiteral("NoSuchMode")));
    OrvexGDI::CFillSolid notALine;
    // The node has the right name but holds a fill. It has to be passed over, leaving the style
    // without a line style.
    document->PutChild("Line")->PutObject(&notALine, notALine.GetRuntimeClassName());
    // The preview is larger than a style keeps. It is scaled in proportion: 600 becomes 128, and
    // 300 * 128 / 600 gives 64.
    QImage huge(600, 300, QImage::Format_ARGB32);
    huge.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    huge.save(&buffer, "PNG");
    {
        // The archive lives in its own scope and is closed before the style loads it. The preview
        // is added to the same archive after the nodes.
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.CreateArchive(Path(QStringLiteral("odd.gstyle"))));
        XMLSaveAllUsedForksToArchive(session.get(), &archive);
        archive.AddFile(QStringLiteral("preview.png"), png);
        ASSERT_TRUE(archive.CloseArchive());
    }
    CGraphicStyle odd;
    ASSERT_TRUE(odd.LoadFromFile(Path(QStringLiteral("odd.gstyle"))));
    const auto* glow = odd.Find<CGraphicStyleEffectComponent>(7);
    EXPECT_EQ(glow->GetValue(54), 255.0) << "opacity held to 0..255";
    EXPECT_EQ(glow->GetValue(53), 4.0) << "an unknown blend name keeps the value";
    EXPECT_TRUE(odd.Find<CGraphicStyleLineComponent>(2)->GetLineStyle().IsNone()) << "a fill is no line style";
    EXPECT_EQ(odd.GetPreview().size(), QSize(128, 64));
}

namespace {

using Step = OCReplaceFile::Step;
// A global, because the step hook is a plain function pointer and cannot carry data of its own.
// Only a forked child changes it, so the parent's copy keeps its first value.
Step g_killAt = Step::Renamed;

void KillAtStep(Step step)
{
    // SIGKILL cannot be caught: no destructor and no clean-up code runs, which is how a process
    // looks when it dies in the middle of a save.
    if (step == g_killAt)
        ::kill(::getpid(), SIGKILL);
}

} // namespace

TEST_F(GraphicStyleFixture, ASaveKilledBeforeTheRenameLeavesTheOldFile)
{
    // The two styles differ in their alpha, 11 in the old file and 22 in the one being saved, so
    // the value read back tells which file is in place.
    CGraphicStyle old;
    old.Find<CGraphicStyleFillComponent>(1)->SetAlpha(11);
    const QString path = Path(QStringLiteral("kept.gstyle"));
    ASSERT_EQ(old.SaveToFile(path), S_OK);
    CGraphicStyle replacement;
    replacement.Find<CGraphicStyleFillComponent>(1)->SetAlpha(22);
    replacement.MakePreview(0);
    // These are the steps before the new file takes the old one's name. Step::Renamed is left out
    // because by then the new content is in place and the old value could no longer be expected.
    for (const Step step : {Step::TemporaryCreated, Step::BeforeFlush, Step::BeforeRename}) {
        SCOPED_TRACE(int(step));
        // Each step gets its own child process, since reaching the step ends the process. The
        // parent goes on and looks at the file that was left.
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(60);
            g_killAt = step;
            // The hook is set in the child only, so the parent can still save without being
            // killed.
            OCReplaceFile::SetStepHook(&KillAtStep);
            replacement.SaveToFile(path);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // If the hook was never reached, the child leaves through _exit with status 0 and this
        // fails. A child that hangs is ended by the alarm's own signal, which is not SIGKILL, so
        // that fails too.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        CGraphicStyle read;
        // Loading shows that the old file is still whole, not merely present. Nothing cleans up
        // after a killed child, so the later rounds also save beside whatever the earlier ones
        // left.
        ASSERT_TRUE(read.LoadFromFile(path));
        EXPECT_EQ(read.Find<CGraphicStyleFillComponent>(1)->GetAlpha(), 11);
    }
}

TEST_F(GraphicStyleFixture, AShadowColourStyleOnAGroupIsOneStepThatUndoesAndSkipsFrozenObjects)
{
    const CPtr<CBaseDo> left = Box(10000, 10000);
    const CPtr<CBaseDo> right = Box(10000, 10000, 20000);
    const OrvexGDI::CFillSolid green(RGB(0, 200, 0), QString());
    left->SetBrushFill(&green, false, false);
    // The shadow is put on the group and not on its children, so the test can tell whether the
    // style stopped at the selected object or went down into the group.
    const CPtr<CBaseDo> group(MakeGroup({left, right}).get());
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetColour(RGB(10, 10, 10));
    shadow.SetDistance(3000.0);
    group->SetLayerEffect(shadow);
    const CPtr<CBaseDo> frozen = Box(10000, 10000, 50000);
    frozen->FreezeAt(10);
    Select({group, frozen});
    // The looks are recorded after the objects are in the layer and selected, so that applying the
    // style is the only change between these copies and the later comparisons.
    const CObjectLook groupBefore = group->GetLook(kWholeLook);
    const CObjectLook leftBefore = left->GetLook(kWholeLook);
    const CObjectLook frozenBefore = frozen->GetLook(kWholeLook);

    CGraphicStyle colourOnly;
    // Id 33 is the shadow's colour and the only id in the mask. The style's own distance and
    // enabled flag differ in nothing that may be applied.
    colourOnly.Find<CGraphicStyleEffectComponent>(5)->SetValue(33, RGB(250, 0, 0));
    // Two objects are selected, but the count has to grow by one: the whole selection is a single
    // step.
    const int depth = doc.GetCmdStack()->UndoSize();
    ASSERT_TRUE(Apply(colourOnly));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), depth + 1);
    EXPECT_EQ(doc.GetCmdStack()->GetUndo()->GetDescription(0), QStringLiteral("Apply Graphic Style"));

    // A reference into the group's effects as they are after applying. It is read only before the
    // Undo below, which puts the earlier look back.
    const auto& applied = static_cast<const CShadowEffect&>(Effect(*group, LayerEffectKind::DropShadow));
    EXPECT_EQ(applied.GetColour(), RGB(250, 0, 0));
    EXPECT_EQ(applied.GetDistance(), 3000.0) << "only the colour is in the mask";
    EXPECT_TRUE(applied.IsEnabled());
    EXPECT_TRUE(left->GetLook(kPaintParts).IsEqual(leftBefore, kPaintParts)) << "the children keep their fills";
    // The frozen object was selected along with the group. It is passed over without making the
    // command fail.
    EXPECT_TRUE(frozen->GetLook(kWholeLook) == frozenBefore);

    // One Undo has to restore the group and leave its child exactly as recorded, compared over the
    // whole look and not just the colour.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_TRUE(group->GetLook(kWholeLook) == groupBefore);
    EXPECT_TRUE(left->GetLook(kWholeLook) == leftBefore);
}

TEST_F(GraphicStyleFixture, AReliefsReflectionScaleAndLightsSurviveAReadAndASaveAndReachTheEffect)
{
    // Values of the 3D effect's reflection map and one of its object nodes, as another writer may have stored
    // them.
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* document = session->GetFork("document", true);
    // The nodes are written by hand instead of through a style, so the test does not depend on how
    // this program itself would save these two values.
    document->PutValue("Mask", CVariant(QStringLiteral("EffRefMapScale,EffLightingLights")));
    document->PutValue("EffRefMapScale", CVariant(12.5));
    IClassProperty* lights = document->PutChild("EffLightingLights");
    // The light has nothing but a colour. Reading has to accept it with its other values absent.
    lights->PutChild("_item")->PutValue("Colour", CVariant(quint32(0x00FF00)));
    {
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.CreateArchive(Path(QStringLiteral("threeD.gstyle"))));
        XMLSaveAllUsedForksToArchive(session.get(), &archive);
        ASSERT_TRUE(archive.CloseArchive());
    }
    CGraphicStyle style;
    ASSERT_TRUE(style.LoadFromFile(Path(QStringLiteral("threeD.gstyle"))));
    // The style is saved again without being changed or applied, so whatever the new file holds
    // has passed through the style's own storage.
    ASSERT_EQ(style.SaveToFile(Path(QStringLiteral("again.gstyle"))), S_OK);

    const FileNodes file(Path(QStringLiteral("again.gstyle")));
    CVariant value;
    double depth = 0;
    ASSERT_TRUE(file.document->GetValue("EffRefMapScale", value) && value.ToDouble(depth));
    EXPECT_EQ(depth, 12.5);
    const IClassProperty* kept = file.document->GetChild("EffLightingLights");
    // A null child would make the next calls crash, so the test stops here if the lights were not
    // written again.
    ASSERT_NE(kept, nullptr);
    std::vector<IClassProperty*> items;
    kept->GetItems("_item", items);
    ASSERT_EQ(items.size(), 1u);
    quint32 colour = 0;
    EXPECT_TRUE(items[0]->GetValue("Colour", value) && value.ToUInt32(colour) && colour == 0x00FF00u);

    const CPtr<CBaseDo> target = Box(10000, 10000);
    style.ApplyTo(*target);
    auto* relief = dynamic_cast<const CPhongBevelEffect*>(target->GetLayerEffects()->GetEffect(5));
    ASSERT_NE(relief, nullptr);
    EXPECT_EQ(relief->GetReflectionScale(), 12.5);
    // The one "_item" node becomes one light. The relief takes the style's lights as they are and
    // adds none of its own to them.
    ASSERT_EQ(relief->GetLights().size(), 1u);
    EXPECT_EQ(relief->GetLights()[0].GetColour(), COLORREF(0x00FF00));
}

namespace {

// A box made a solid with a custom bevel, turned and lit by its second light.
CPtr<CBaseDo> Solid(int x)
{
    // Each setting that a test compares later gets a distinct number, so a value stored under
    // another's id would be noticed.
    CPtr<CBaseDo> box = Box(20000, 10000, x);
    O3dApplet::Parameters p;
    p.bevelType = O3dApplet::Parameters::kCustomBevel;
    p.bevelCurve = {{0, 0}, {0.5, 0.8}, {1, 1}};
    p.bevelDepth = 3000;
    p.extrusion = 24000;
    p.lens = 60;
    p.SetRotation({10, -40, 15}, true);
    p.shininess = 35;
    // Only the light at index 1 is on. The names in the style file count from 1, so this one is
    // written as Instant3DLight2.
    p.lights[0].active = 0;
    p.lights[1].active = 1;
    p.lights[1].colour = 0x00FF00;
    p.lights[1].angle = 120;
    // The settings go in first and the effect is switched on afterwards, so the solid never exists
    // with other settings.
    box->Get3dEffects()->SetParameterSet(p);
    box->Set3dEffectsEnabled(true);
    return box;
}

std::optional<O3dApplet::Parameters> SolidOf(const CBaseDo& object)
{
    const CDo3dBaseEffects* threeD = object.Get3dEffects();
    // Switched off counts as flat, just like having no 3D effects at all, because an object can
    // keep its settings while the switch is off.
    if (!threeD || !threeD->IsEnabled())
        return std::nullopt;
    return threeD->GetParameterSet();
}

} // namespace

// Instant 3D taken from a solid, through a file, makes a flat box the same solid in one undoable step.
TEST_F(GraphicStyleFixture, AnInstant3DStyleMakesAFlatBoxTheSolidItWasTakenFrom)
{
    const CPtr<CBaseDo> solid = Solid(0);
    CGraphicStyle captured;
    PropertyMask set;
    // Ids 191 to 219, which make up the whole of Instant 3D: 29 ids, from the switch to the eighth
    // light.
    for (int id = 191; id <= 219; ++id)
        set[id] = true;
    captured.CaptureFrom(set, *solid);
    // The mask is trimmed to what the solid uses before the style is saved, as is done with the
    // other kinds of effect.
    captured.UpdateMaskFromEnable();
    const std::unique_ptr<CGraphicStyle> style = ThroughFile(captured, QStringLiteral("solid.gstyle"));
    ASSERT_TRUE(style);
    {
        const FileNodes file(Path(QStringLiteral("solid.gstyle")));
        ASSERT_TRUE(file.opened);
        // Light 2 is the one Solid switches on, at index 1. A light's absence from the file is how
        // the reader learns that it is off.
        EXPECT_NE(file.document->GetChild("Instant3DLight2"), nullptr);
        EXPECT_EQ(file.document->GetChild("Instant3DLight1"), nullptr) << "lights that are off are not written";
        EXPECT_NE(file.document->GetChild("Instant3DBevelType_Curve"), nullptr) << "the custom bevel's profile";
    }

    // The flat box is smaller than the solid and lies elsewhere. The extrusion and bevel depth are
    // still expected as plain numbers, not scaled to the object.
    const CPtr<CBaseDo> flat = Box(10000, 10000, 40000);
    Select({flat});
    const CObjectLook before = flat->GetLook(kWholeLook);
    ASSERT_TRUE(Apply(*style));
    const std::optional<O3dApplet::Parameters> made = SolidOf(*flat);
    // The optional is checked before made is used: an empty one would mean that the box was still
    // flat.
    ASSERT_TRUE(made);
    const O3dApplet::Parameters expected = solid->Get3dEffects()->GetParameterSet();
    EXPECT_EQ(made->bevelType, O3dApplet::Parameters::kCustomBevel);
    EXPECT_EQ(made->bevelCurve, expected.bevelCurve) << "the captured object's own custom profile goes along";
    EXPECT_EQ(made->bevelDepth, 3000);
    EXPECT_EQ(made->extrusion, 24000);
    EXPECT_EQ(made->lens, 60);
    EXPECT_EQ(made->shininess, 35);
    EXPECT_EQ(made->lights[1], expected.lights[1]);
    // The rotation is compared axis by axis with a small tolerance, because the style holds the
    // three angles as separate values and the turn is put together from them again.
    const Orvex3D::Vector turned = made->GetRotation();
    const Orvex3D::Vector wanted = expected.GetRotation();
    EXPECT_NEAR(turned.x, wanted.x, 1e-6);
    EXPECT_NEAR(turned.y, wanted.y, 1e-6);
    EXPECT_NEAR(turned.z, wanted.z, 1e-6);

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // The box had no solid before, so the undo has to take away the switch as well as the
    // settings.
    EXPECT_FALSE(SolidOf(*flat)) << "undo makes it flat again";
    EXPECT_TRUE(flat->GetLook(kWholeLook) == before);
}

// A style that sets one axis of the viewpoint keeps the target's other two; one that sets nothing of Instant 3D
// leaves the object's solid alone.
TEST_F(GraphicStyleFixture, AnInstant3DStyleTurningOneAxisKeepsTheOtherTwo)
{
    const CPtr<CBaseDo> target = Solid(0);
    // A copy of the angles from before, needed to show later that the other two axes did not move.
    const Orvex3D::Vector was = target->Get3dEffects()->GetParameterSet().GetRotation();
    CGraphicStyle style;
    auto* threeD = dynamic_cast<CGraphicStyleInstant3DComponent*>(style.FindComponent(15));
    ASSERT_NE(threeD, nullptr);
    // Id 206 is the turn about y, in radians: 25 degrees is about 0.436. The target starts at
    // another angle about y, so the change can be seen.
    threeD->SetValue(206, 25 * std::numbers::pi / 180);
    Select({target});
    ASSERT_TRUE(Apply(style));
    const Orvex3D::Vector now = target->Get3dEffects()->GetParameterSet().GetRotation();
    EXPECT_NEAR(now.y, 25 * std::numbers::pi / 180, 1e-6);
    EXPECT_NEAR(now.x, was.x, 1e-6);
    EXPECT_NEAR(now.z, was.z, 1e-6);
    EXPECT_TRUE(target->Get3dEffects()->IsEnabled()) << "the switch is not in the mask";

    CGraphicStyle off;
    auto* switchOff = dynamic_cast<CGraphicStyleInstant3DComponent*>(off.FindComponent(15));
    // Id 191 is the switch. Setting it to 0 puts just the switch in the mask, which differs from a
    // style that leaves the switch out altogether.
    switchOff->SetValue(191, 0);
    // Taken after the first style was applied, so the settings to be kept include the new turn
    // about y.
    const O3dApplet::Parameters kept = target->Get3dEffects()->GetParameterSet();
    ASSERT_TRUE(Apply(off));
    EXPECT_FALSE(target->Get3dEffects()->IsEnabled());
    EXPECT_TRUE(target->Get3dEffects()->GetParameterSet() == kept) << "switching off keeps the settings";
}

// The relief's pictures and lights reach the effect by the mask; a picture of another depth is kept opaque at 32
// bits, and a masked picture the style does not hold takes the effect's away.
TEST_F(GraphicStyleFixture, A3DReliefsPicturesAndLightsAreAppliedByTheMask)
{
    const CPtr<CBaseDo> target = Box(20000, 20000);
    CGraphicStyle style;
    auto* relief = style.Find<CGraphicStyleEffectComponent>(14);
    ASSERT_NE(relief, nullptr);
    // Id 109 switches the relief on.
    relief->SetValue(109, 1);
    // At 24 bits a pixel has no alpha. The style has to make its own 32-bit copy with alpha 255,
    // since the picture would otherwise be transparent or unreadable as ARGB.
    CPtr<OrvexGDI::CLtBitmap> grey = OrvexGDI::CLtBitmap::CreateNoFill(CSize(2, 2), 24);
    relief->SetPatternBitmap(grey.get());
    const CPtr<OrvexGDI::CLtBitmap> kept = relief->GetPattern();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetBitsPerPixel(), 32);
    EXPECT_EQ(kept->GetPixelARGB(1, 1) >> 24, 255u);
    // The picture passed in is a temporary that lives only until the end of this statement. The
    // style must keep it by itself for ApplyTo to find it later.
    relief->SetReflectionPattern(StylePicture(RGB(0, 255, 0)).get());
    const CPointLightArray lights{CPointLight(RGB(255, 0, 0), 1.0, 0.5), CPointLight(RGB(0, 255, 0), 2.0, 0.25)};
    relief->SetPointLights(lights);
    style.ApplyTo(*target);
    auto* applied = dynamic_cast<const CPhongBevelEffect*>(target->GetLayerEffects()->GetEffect(5));
    ASSERT_NE(applied, nullptr);
    ASSERT_TRUE(applied->GetTextureBitmap());
    EXPECT_TRUE(*applied->GetTextureBitmap() == *kept);
    ASSERT_TRUE(applied->GetReflectionBitmap());
    EXPECT_FALSE(applied->GetBumpBitmap()) << "the bump picture is not in the mask";
    EXPECT_TRUE(applied->GetLights() == lights);

    CGraphicStyle removing;
    auto* without = removing.Find<CGraphicStyleEffectComponent>(14);
    // Passing null still puts the picture's id in the mask. Masked without a picture means "take
    // it away", while an id that is not masked means "leave it alone".
    without->SetPatternBitmap(nullptr);
    removing.ApplyTo(*target);
    // The effect is fetched again after applying, as the pointer from before need not be the
    // object's effect any more.
    applied = dynamic_cast<const CPhongBevelEffect*>(target->GetLayerEffects()->GetEffect(5));
    EXPECT_FALSE(applied->GetTextureBitmap());
    EXPECT_TRUE(applied->GetReflectionBitmap()) << "the reflection picture was not in the mask";
    EXPECT_TRUE(applied->GetLights() == lights);
}

// A function type is applied before the function's values, and a value of another kind of function is neither
// applied nor taken.
TEST_F(GraphicStyleFixture, A3DReliefsFunctionValuesBelongToTheirKindOfFunction)
{
    const CPtr<CBaseDo> target = Box(20000, 20000);
    CGraphicStyle style;
    auto* relief = style.Find<CGraphicStyleEffectComponent>(14);
    ASSERT_NE(relief, nullptr);
    relief->SetValue(109, 1);
    relief->SetValue(117, 2);     // veins
    // Both values are in the mask, but the type is applied first and veins have no lacunarity, so
    // 4.0 has nowhere to go. This must not stop the rest from being applied.
    relief->SetValue(123, 4.0);   // a lacunarity, which veins do not have
    style.ApplyTo(*target);
    auto* applied = dynamic_cast<const CPhongBevelEffect*>(target->GetLayerEffects()->GetEffect(5));
    ASSERT_NE(applied, nullptr);
    EXPECT_TRUE(applied->IsEnabled());
    ASSERT_NE(applied->GetBumpTexture().GetFunction(), nullptr);
    EXPECT_EQ(applied->GetBumpTexture().GetFunction()->GetType(), TextureFunctionType::SumAbs);
    // The style holds no lights, yet the relief ends up with at least one.
    EXPECT_FALSE(applied->GetLights().empty()) << "a relief gets a light";

    // An unknown type must not clear the function: the veins set by the first apply are still
    // expected afterwards.
    relief->SetValue(117, 9);   // no such kind: the function stays
    style.ApplyTo(*target);
    applied = dynamic_cast<const CPhongBevelEffect*>(target->GetLayerEffects()->GetEffect(5));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->GetBumpTexture().GetFunction()->GetType(), TextureFunctionType::SumAbs);

    CGraphicStyle taken;
    // Five ids are asked for and two come back. Values that the relief's present function lacks
    // are left out of the mask, so the taken style would not force them on another object.
    taken.CaptureFrom(MaskOf({109, 117, 122, 123, 125}), *target);
    EXPECT_EQ(SetIds(taken.GetMask()), (std::vector<int>{109, 117})) << "veins have no wavelength, lacunarity or amplitude";
}

// The outline's ramps go onto its line by the mask, each in place of the line's own, the other ramp kept; the
// transparency ramp goes on only with the style's has-transparency flag.
TEST_F(GraphicStyleFixture, AnOutlinesRampsGoOnItsLineAsTheMaskAndItsTransparencyFlagSay)
{
    OrvexGDI::CFillLinear blueToGreen;
    // The lambda is called on the spot to build the two keys, blue at 0 and green at 10000.
    blueToGreen.SetColourIntPairs([] {
        ColourIntPairs keys;
        keys.Add(OrvexGDI::CRGBColour(RGB(0, 0, 255)), 0);
        keys.Add(OrvexGDI::CRGBColour(RGB(0, 255, 0)), 10000);
        return keys;
    }());
    OrvexGDI::CTransparencyLinear fading;
    struct Case {
        const char* name;
        bool colours, transparencies, hasTransparency;
    };
    // The third case differs from the second only in the flag, which shows that the masked ramp
    // alone is not enough to make the line fade.
    const Case kCases[] = {{"colour ramp only", true, false, true},
                           {"transparency ramp with its flag", false, true, true},
                           {"transparency ramp without its flag", false, true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const CPtr<CBaseDo> target = Box(20000, 20000);
        CGraphicStyle style;
        auto* outline = style.Find<CGraphicStyleEffectComponent>(9);
        ASSERT_NE(outline, nullptr);
        // Id 76 is the colour ramp and 77 the transparency ramp. Each is set only when the case
        // asks for it, so the other stays out of the mask.
        if (c.colours)
            outline->SetKeptFill(76, &blueToGreen);
        if (c.transparencies)
            outline->SetKeptFill(77, &fading);
        // The flag's value counts, whether or not the flag itself is applied.
        outline->SetValue(73, c.hasTransparency);
        style.ApplyTo(*target);
        const auto& line = dynamic_cast<const CStrokeEffect&>(Effect(*target, LayerEffectKind::Outline));
        ASSERT_TRUE(line.GetGradient());
        // The line starts from the default gradient, so a ramp that the style does not replace has
        // to equal the default one.
        const CStrokeGradient start = CStrokeGradient::Default();
        EXPECT_TRUE(line.GetGradient()->colours == (c.colours ? blueToGreen.GetColourIntPairs() : start.colours));
        // Both the ramp and the flag are needed: the first case has the flag without a ramp and
        // the third the ramp without its flag, and neither may fade the line.
        const bool faded = c.transparencies && c.hasTransparency;
        EXPECT_TRUE(line.GetGradient()->transparencies ==
                    (faded ? fading.GetColourIntPairs() : start.transparencies));
    }
}

// Taking an outline reads its has-transparency flag but masks the transparency ramp in its place; a gradient
// given a colour ramp without keys holds the default one, and so does the captured style.
TEST_F(GraphicStyleFixture, TakingAnOutlineMasksItsTransparencyRampForItsFlagAndKeepsItsPattern)
{
    const CPtr<CBaseDo> source = Box(20000, 20000);
    CStrokeEffect stroke;
    stroke.SetEnabled(true);
    // The flag is cleared on the source so that the style has to take a value of 0, which is
    // checked apart from the mask.
    stroke.SetHasTransparency(false);
    CStrokeGradient gradient = CStrokeGradient::FromTwo(RGB(0, 0, 200), RGB(250, 250, 0));
    // The colour ramp is left without keys. The effect then holds the default ramp in its place,
    // which is what the capture should find.
    gradient.colours.Clear();
    stroke.SetGradient(gradient);
    stroke.SetPattern(StylePicture(RGB(1, 2, 3)));
    source->SetLayerEffect(stroke);

    CGraphicStyle style;
    style.CaptureFrom(MaskOf({73, 76, 77, 78}), *source);
    const std::vector<int> masked = SetIds(style.GetMask());
    // Id 73 was asked for and its value is read, but it does not stay in the mask; id 77 stands
    // for it.
    EXPECT_EQ(masked, (std::vector<int>{76, 77, 78}));
    auto* outline = style.Find<CGraphicStyleEffectComponent>(9);
    EXPECT_EQ(outline->GetValue(73), 0.0);
    const std::unique_ptr<CFill> colours = outline->GetKeptFill(76);
    ASSERT_TRUE(colours);
    // Compared with a newly made linear fill, whose colours are the default ramp.
    EXPECT_TRUE(colours->IsUntransformedEqual(OrvexGDI::CFillLinear())) << "no colour keys: a default ramp";
    const std::unique_ptr<CFill> transparencies = outline->GetKeptFill(77);
    ASSERT_TRUE(transparencies);
    EXPECT_TRUE(transparencies->IsTransparency());
    const CPtr<OrvexGDI::CLtBitmap> pattern = outline->GetKeptBitmap(78);
    ASSERT_TRUE(pattern);
    EXPECT_TRUE(*pattern == *stroke.GetPattern());

    // Applied, the line gets the pattern but not the fading, as the captured flag was clear.
    const CPtr<CBaseDo> target = Box(20000, 20000, 50000);
    style.ApplyTo(*target);
    const auto& line = dynamic_cast<const CStrokeEffect&>(Effect(*target, LayerEffectKind::Outline));
    ASSERT_TRUE(line.GetPattern());
    // The target's outline had the flag on from the start. The style's flag is clear but not in
    // the mask, so the line keeps its own.
    EXPECT_TRUE(line.HasTransparency()) << "the flag itself was not masked";
}

// Each value of a shadow's placement, the inner glow's position, the bevel's highlight, softening and style, and
// the blur's kind and its settings reaches its effect, and comes back when the style is taken from the object.
TEST_F(GraphicStyleFixture, ShadowPlacementGlowPositionBevelAndBlurValuesReachTheirEffectsAndComeBack)
{
    struct Case {
        // Here kind is the style component's number and id the property inside it, while effect
        // and read say where the value should arrive on the object.
        int kind, id;
        double value;
        LayerEffectKind effect;
        std::function<double(const CLayerEffect&)> read;
    };
    // Takes a getter and returns a reader for it. The cast to a reference throws if the effect is
    // of another class, so a wrong kind in the table fails the test instead of reading nonsense.
    const auto shadow = [](double (CShadowEffect::*get)() const) {
        return [get](const CLayerEffect& e) { return (dynamic_cast<const CShadowEffect&>(e).*get)(); };
    };
    // These getters return different types, such as numbers and flags, so the lambda accepts any
    // of them and turns the result into a double for the comparison.
    const auto bevel = [](auto get) {
        return [get](const CLayerEffect& e) { return double((dynamic_cast<const CBevelEmbossEffect&>(e).*get)()); };
    };
    const auto blur = [](auto get) {
        return [get](const CLayerEffect& e) { return double((dynamic_cast<const CBlurEffect&>(e).*get)()); };
    };
    // Flags and choices travel as numbers too: 0.0 for id 64 means that the inner glow does not
    // start at the edge, and 1 for id 103 that the blur is clipped.
    const Case kCases[] = {
        {5, 35, 1.5, LayerEffectKind::DropShadow, shadow(&CShadowEffect::GetScaleX)},
        {5, 36, 0.5, LayerEffectKind::DropShadow, shadow(&CShadowEffect::GetScaleY)},
        {5, 37, 0.25, LayerEffectKind::DropShadow, shadow(&CShadowEffect::GetShearX)},
        {5, 38, -0.25, LayerEffectKind::DropShadow, shadow(&CShadowEffect::GetShearY)},
        // The inner shadow's file names its parts one place apart.
        {6, 48, 0.25, LayerEffectKind::InnerShadow, shadow(&CShadowEffect::GetShearX)},
        {6, 49, 1.5, LayerEffectKind::InnerShadow, shadow(&CShadowEffect::GetScaleX)},
        {6, 50, 0.5, LayerEffectKind::InnerShadow, shadow(&CShadowEffect::GetScaleY)},
        {6, 51, -0.25, LayerEffectKind::InnerShadow, shadow(&CShadowEffect::GetShearY)},
        {8, 64, 0.0, LayerEffectKind::InnerGlow,
         [](const CLayerEffect& e) { return double(dynamic_cast<const CInnerGlowEffect&>(e).IsEdge()); }},
        {10, 80, 5, LayerEffectKind::BevelEmboss, bevel(&CBevelEmbossEffect::GetHighlightBlendMode)},
        {10, 81, 40, LayerEffectKind::BevelEmboss, bevel(&CBevelEmbossEffect::GetHighlightOpacity)},
        {10, 88, 3, LayerEffectKind::BevelEmboss, bevel(&CBevelEmbossEffect::GetSoften)},
        {10, 89, 3, LayerEffectKind::BevelEmboss, bevel(&CBevelEmbossEffect::GetStyle)},
        {13, 102, 3, LayerEffectKind::Blur, blur(&CBlurEffect::GetType)},
        {13, 103, 1, LayerEffectKind::Blur, blur(&CBlurEffect::IsClipped)},
        {13, 104, 30, LayerEffectKind::Blur, blur(&CBlurEffect::GetAngle)},
        {13, 105, 9000, LayerEffectKind::Blur, blur(&CBlurEffect::GetDistance)},
        {13, 106, 0.5, LayerEffectKind::Blur, blur(&CBlurEffect::GetIntensity)},
        {13, 107, -0.5, LayerEffectKind::Blur, blur(&CBlurEffect::GetXPos)},
        {13, 108, 0.75, LayerEffectKind::Blur, blur(&CBlurEffect::GetYPos)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const CPtr<CBaseDo> target = Box(20000, 20000);
        CGraphicStyle style;
        // One value is set, so only its id is in the mask. A value that arrived at a neighbouring
        // property would leave the one read here at its default.
        style.Find<CGraphicStyleEffectComponent>(c.kind)->SetValue(c.id, c.value);
        style.ApplyTo(*target);
        EXPECT_DOUBLE_EQ(c.read(Effect(*target, c.effect)), c.value);

        CGraphicStyle taken;
        // Taken from the object and not from the first style, so the value has been through the
        // effect and back.
        taken.CaptureFrom(MaskOf({c.id}), *target);
        EXPECT_DOUBLE_EQ(taken.Find<CGraphicStyleEffectComponent>(c.kind)->GetValue(c.id), c.value);
    }
}

// The 3D pattern's ramps go into its texture's gradient, each keeping the other, and come back out as fills.
TEST_F(GraphicStyleFixture, A3DPatternsColourAndTransparencyRampsReachItsTextureAndComeBack)
{
    // Key positions run from 0 to 10000, while ColourAt takes 0 to 1: the key at 10000 is read at
    // 1.0 and one at 5000 at 0.5.
    ColourIntPairs blueToGreen;
    blueToGreen.Add(OrvexGDI::CRGBColour(RGB(0, 0, 255)), 0);
    blueToGreen.Add(OrvexGDI::CRGBColour(RGB(0, 255, 0)), 10000);
    OrvexGDI::CFillLinear colours;
    colours.SetColourIntPairs(blueToGreen);
    ColourIntPairs halfClear;
    halfClear.Add(OrvexGDI::CMonoColour(255), 0);
    halfClear.Add(OrvexGDI::CMonoColour(0), 5000);
    OrvexGDI::CTransparencyLinear transparency;
    transparency.SetColourIntPairs(halfClear);

    const CPtr<CBaseDo> target = Box(20000, 20000);
    CGraphicStyle colourOnly;
    colourOnly.Find<CGraphicStyleEffectComponent>(14)->SetKeptFill(146, &colours);
    colourOnly.ApplyTo(*target);
    // Fetches the effect anew on each call and returns a copy of its gradient, so each check sees
    // the state after the latest apply.
    const auto relief = [&] {
        return dynamic_cast<const CPhongBevelEffect&>(Effect(*target, LayerEffectKind::ThreeD)).GetPatternTexture().GetGradient();
    };
    // ColourAt answers with alpha in the top byte, then red, green and blue. Blue is therefore
    // 0xFF0000FF, unlike a COLORREF, which has red in the lowest byte.
    EXPECT_EQ(relief().ColourAt(0.0), 0xFF0000FFu);
    EXPECT_EQ(relief().ColourAt(1.0), 0xFF00FF00u) << "opaque, as the texture's own alphas were";

    CGraphicStyle both;
    // Despite its name, this style holds only the transparency ramp. The colours are those that
    // the first style left on the target.
    both.Find<CGraphicStyleEffectComponent>(14)->SetKeptFill(147, &transparency);
    both.ApplyTo(*target);
    EXPECT_EQ(relief().ColourAt(0.0), 0xFF0000FFu) << "the colours stay";
    EXPECT_EQ(relief().ColourAt(0.5) >> 24, 0u);
    // The last alpha key is at 5000 with value 0, and that value holds from there to the end.
    // Green remains underneath with alpha 0.
    EXPECT_EQ(relief().ColourAt(1.0), 0x0000FF00u);

    CGraphicStyle taken;
    taken.CaptureFrom(MaskOf({146, 147}), *target);
    auto* component = taken.Find<CGraphicStyleEffectComponent>(14);
    const std::unique_ptr<CFill> takenColours = component->GetKeptFill(146);
    ASSERT_TRUE(takenColours);
    EXPECT_FALSE(takenColours->IsTransparency());
    const std::unique_ptr<CFill> takenTransparency = component->GetKeptFill(147);
    ASSERT_TRUE(takenTransparency);
    EXPECT_TRUE(takenTransparency->IsTransparency());
    const CPtr<CBaseDo> copy = Box(20000, 20000, 50000);
    taken.ApplyTo(*copy);
    // The copy started with the default texture, so an equal gradient shows that both ramps came
    // out of the target and went in again.
    EXPECT_TRUE(dynamic_cast<const CPhongBevelEffect&>(Effect(*copy, LayerEffectKind::ThreeD)).GetPatternTexture().GetGradient() ==
                relief());
}

// The bump's bevel depth and ease, the pattern's blend, depth, displacement and softening and the lighting
// switch reach the relief and are taken back from it.
TEST_F(GraphicStyleFixture, A3DReliefsSecondDepthsPatternBlendAndLightingSwitchReachItAndComeBack)
{
    const CPtr<CBaseDo> target = Box(20000, 20000);
    CGraphicStyle style;
    auto* relief = style.Find<CGraphicStyleEffectComponent>(14);
    ASSERT_NE(relief, nullptr);
    // One style carries all seven values, each with its own id. Ids 115 and 182 are switches set
    // to 0: the bump is then not linear and the lighting is off.
    const std::pair<int, double> values[] = {{114, 2.5}, {115, 0.0}, {141, 2.0}, {143, 0.5},
                                             {144, 0.3}, {145, 1.5}, {182, 0.0}};
    for (const auto& [id, value] : values)
        relief->SetValue(id, value);
    style.ApplyTo(*target);
    const auto& applied = dynamic_cast<const CPhongBevelEffect&>(Effect(*target, LayerEffectKind::ThreeD));
    EXPECT_EQ(applied.GetBumpBevelDepth(), 2.5);
    EXPECT_FALSE(applied.IsBumpLinear());
    EXPECT_EQ(applied.GetPatternBlendMode(), 2);
    EXPECT_EQ(applied.GetPatternDepth(), 0.5);
    EXPECT_EQ(applied.GetPatternDisplacement(), 0.3);
    EXPECT_EQ(applied.GetPatternSoften(), 1.5);
    EXPECT_FALSE(applied.IsLightingEnabled());

    CGraphicStyle taken;
    taken.CaptureFrom(MaskOf({114, 115, 141, 143, 144, 145, 182}), *target);
    // The same table is used for the way back, so a value added to it is checked in this direction
    // without further code.
    for (const auto& [id, value] : values)
        EXPECT_EQ(taken.Find<CGraphicStyleEffectComponent>(14)->GetValue(id), value) << id;
}

// The bump curve becomes the bump texture's grey ramp, at its nodes when linear and along it when not, and is
// taken back from the ramp.
TEST_F(GraphicStyleFixture, A3DReliefsBumpCurveShapesItsBumpRampAndComesBack)
{
    // A curve from height 0 up to 255 in the middle and down again. Its x runs from 0 to 1 along
    // the ramp and its y is the grey level.
    O2DDblCurve peak;
    peak.StartCurve(O2DDblPoint(0.0, 0.0));
    peak.AddLine(O2DDblPoint(0.5, 255.0));
    peak.AddLine(O2DDblPoint(1.0, 0.0));
    const CPtr<CBaseDo> target = Box(20000, 20000);
    const auto ramp = [&] {
        return dynamic_cast<const CPhongBevelEffect&>(Effect(*target, LayerEffectKind::ThreeD)).GetBumpTexture().GetGradient();
    };
    CGraphicStyle linear;
    auto* relief = linear.Find<CGraphicStyleEffectComponent>(14);
    relief->SetBumpCurve(peak);
    // Id 115 set to 1 makes the bump linear, so the curve's three nodes are enough to describe the
    // ramp.
    relief->SetValue(115, 1);
    linear.ApplyTo(*target);
    ASSERT_EQ(ramp().GetKeys().size(), 3u) << "one key per node";
    EXPECT_NEAR(ramp().HeightAt(0.5), 255.0, 0.5);
    // Halfway between height 0 at 0.0 and 255 at 0.5 lies 127.5. The tolerance leaves room for
    // rounding to whole grey levels.
    EXPECT_NEAR(ramp().HeightAt(0.25), 127.5, 1.0);
    EXPECT_NEAR(ramp().HeightAt(1.0), 0.0, 0.5);

    CGraphicStyle taken;
    taken.CaptureFrom(MaskOf({116}), *target);
    const O2DDblCurve back = taken.Find<CGraphicStyleEffectComponent>(14)->GetBumpCurve();
    // The count is asserted before point 1 is read, which is the peak in the middle.
    ASSERT_EQ(back.GetPointCount(), 3);
    EXPECT_NEAR(back.GetPoint(1).x, 0.5, 1e-9);
    EXPECT_NEAR(back.GetPoint(1).y, 255.0, 0.5);

    CGraphicStyle eased;
    // This style does not set id 115, although the first one made the same target linear. The ramp
    // is still expected to follow the curve with more than three keys, so the target's earlier
    // setting must not decide.
    eased.Find<CGraphicStyleEffectComponent>(14)->SetBumpCurve(peak);
    eased.ApplyTo(*target);
    EXPECT_GT(ramp().GetKeys().size(), 3u) << "keyed along the curve";
    // The tolerance is wider than in the linear case, because the ramp now follows the curve
    // through many keys.
    EXPECT_NEAR(ramp().HeightAt(0.5), 255.0, 2.0);
}
