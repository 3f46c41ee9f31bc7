// A layer's objects drawn on a render-context stack and through a render target: animation ids around each
// object, the key camera's turn, and the view's clipped mode.
#include "LayerPictureSupport.h"
#include "attributes/SharedBitmapTestSupport.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MotionRC.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "render/ClippedModeView.h"
#include "render/DrawContext.h"
#include "document/Selection.h"
#include "render/VantilScreenRC.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrvexGDI;
using namespace LayerPicture;

namespace {

// What drew, in order, with the animation id the stack held for it.
struct DrawLog {
    // The two lists grow together, so the entry at one index in ids belongs to the object at the
    // same index in names.
    std::vector<std::string> names;
    std::vector<int> ids;
};

// A square that notes its drawing; kind, when given, is the class name it answers to.
class LoggedSquare : public CPolyCurveDo {
public:
    // The log is kept as a plain pointer and must outlive the square. An empty kind leaves the
    // real class name in place.
    LoggedSquare(std::string name, DrawLog* log, QString kind = QString())
        : CPolyCurveDo(Curves()), m_name(std::move(name)), m_log(log), m_kind(std::move(kind))
    {
    }
    QString GetRuntimeClassName() const override
    {
        // Lets a plain square pass for another class wherever drawing code picks objects by class
        // name, as the key camera test needs.
        return m_kind.isEmpty() ? CPolyCurveDo::GetRuntimeClassName() : m_kind;
    }
    void Draw(CRenderContextStack* stack) override
    {
        m_log->names.push_back(m_name);
        // Read before the base class draws, so it is the id that the layer put on the stack for
        // this object.
        m_log->ids.push_back(stack->GetAnimationObjectID());
        CPolyCurveDo::Draw(stack);
    }

private:
    // Static because the constructor calls it to build the argument for the base class, before any
    // member of the square exists.
    static O2DPolyCurve Curves()
    {
        O2DPolyCurve curves;
        curves.AddRect(Units(0, 0, 8, 8));
        return curves;
    }

    std::string m_name;
    DrawLog* m_log;
    QString m_kind;
};

CPtr<CBaseDo> Logged(const std::string& name, DrawLog& log, quint32 animationId, const QString& kind = QString())
{
    CPtr<CBaseDo> object = MakePtr<LoggedSquare>(name, &log, kind);
    // The id is set on the object itself, and the layer is expected to push it when the object's
    // turn comes.
    object->SetAnimationID(animationId);
    return object;
}

// A motion context over a small image: the movie writers' context as drawing sees it.
class TestMotionRC : public CMotionRC {
public:
    // Gives the context an 8 by 8 image surface at once, so that a test can draw on it without any
    // further set-up.
    TestMotionRC() { AttachSurface(detail::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8)), CSize(8, 8)); }
};

} // namespace

TEST(LayerStackDrawTest, EachObjectDrawsUnderItsAnimationIdAndThePushesBalance)
{
    DrawLog log;
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("L"));
    layer->AddObject(Logged("a", log, 5));
    layer->AddObject(Logged("b", log, 6));
    layer->AddObject(Logged("c", log, 7));
    CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(8, 8)));
    // An outer id from the caller, different from those of the objects. Finding 99 on top again
    // after the draw proves that each push was matched by a pop.
    rc.PushAnimationObjectID(99);
    layer->DrawObjects(&rc);
    EXPECT_EQ(log.ids, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(rc.GetAnimationObjectID(), 99) << "every push was popped";

    // Each push uses one of the truncate count: the drawing stops after that many objects.
    DrawLog truncated;
    CPtr<CLayer> second = MakePtr<CLayer>(QStringLiteral("M"));
    for (const char* name : {"a", "b", "c"})
        second->AddObject(Logged(name, truncated, 1));
    CBitmapRC short_;
    ASSERT_TRUE(short_.Create(CSize(8, 8)));
    // With a count of 2, the pushes for a and b use it up, so c is not drawn.
    short_.SetTruncateDrawCount(2);
    second->DrawObjects(&short_);
    EXPECT_EQ(truncated.names, (std::vector<std::string>{"a", "b"}));
    // Nothing was pushed beforehand, so the id must be back at 0 even though the drawing was cut
    // short.
    EXPECT_EQ(short_.GetAnimationObjectID(), 0);
}

TEST(LayerStackDrawTest, TheKeyCameraDrawsOnceFirstForMotionOutputAndLastOtherwise)
{
    DrawLog log;
    CPtr<CSpread> spread = MakePtr<CSpread>();
    // The camera is added first, so an order of box before camera can come only from the layer
    // holding it back, not from the order of the objects.
    spread->GetLayer(0)->AddObject(Logged("camera", log, 1, QStringLiteral("CKeyCameraDo")));
    spread->GetLayer(0)->AddObject(Logged("box", log, 2));
    spread->GetLayer(1)->AddObject(Logged("above", log, 3));
    spread->AttachLayers();

    CBitmapRC screen;
    ASSERT_TRUE(screen.Create(CSize(8, 8)));
    spread->GetLayer(0)->DrawObjects(&screen);
    spread->GetLayer(1)->DrawObjects(&screen);
    // Last means last within its own layer: the camera comes after box but still before the object
    // of the layer above.
    EXPECT_EQ(log.names, (std::vector<std::string>{"box", "camera", "above"}));

    // Empties the log in place. The squares keep pointing at the same object, so the second run is
    // recorded from the start.
    log = DrawLog();
    TestMotionRC motion;
    spread->GetLayer(0)->DrawObjects(&motion);
    spread->GetLayer(1)->DrawObjects(&motion);
    // On a motion context the camera comes before the other objects. It appears once in each list,
    // so it is moved and not drawn a second time.
    EXPECT_EQ(log.names, (std::vector<std::string>{"camera", "box", "above"}));
}

namespace {

// The view of the tests: clipped mode, rotation and the spread shown are set by each test.
class StubView : public IClippedModeView {
public:
    bool IsClippedMode() const override { return clipped; }
    CSpread* GetCurrentSpread() const override { return spread; }
    // Without a spread the rectangle is empty, so the stub can be asked before a test has set one.
    CRect GetCurrentPagesRect() const override { return spread ? spread->GetPagesRect() : CRect(); }
    int GetRotation() const override { return rotation; }
    O2DLtGeneral GetSpreadToScreenTransform() const override { return toScreen; }

    bool clipped = false;
    CSpread* spread = nullptr;
    int rotation = 0;
    O2DLtGeneral toScreen;
};

// One page over the left half; a red square across its right edge and a blue one wholly off the page.
struct ClipFixture {
    ClipFixture()
    {
        // The page ends at column 32. The red square spans columns 16 to 48 and is cut by that
        // edge, while the blue one starts at column 40 and does not touch the page.
        spread->InsertPage(0, MakePtr<CPage>(Units(0, 0, 32, 64)));
        spread->GetLayer(1)->AddObject(Square(Units(16, 16, 48, 48), RGB(255, 0, 0)));
        spread->GetLayer(1)->AddObject(Square(Units(40, 52, 60, 60), RGB(0, 0, 255)));
        spread->AttachLayers();
        // The view keeps a plain pointer. The fixture's spread owns the object and is declared
        // before view, so it is destroyed after it.
        view.spread = spread.get();
        view.toScreen = O2DLtGeneral(CRect(0, 0, kPixels, kPixels), Units(0, 0, kPixels, kPixels));
    }

    // Drawn on the view's screen context (or, without one, another bitmap context) in draw mode mode.
    CPtr<CLtBitmap> DrawOnStack(bool onScreen, int mode = 0)
    {
        CVantilScreenRC screen(&view);
        CBitmapRC other;
        // The cast gives both branches of the conditional one common type. From here on the two
        // contexts are treated alike, and just their class tells the layer whether this is the
        // view's screen.
        CBitmapRC* rc = onScreen ? static_cast<CBitmapRC*>(&screen) : &other;
        if (onScreen)
            screen.SetRect(CRect(0, 0, kPixels, kPixels));
        else
            other.Create(CSize(kPixels, kPixels));
        // Set after the context has its size, and with the view's own transform, so that drawing
        // and clipped page area use the same coordinates.
        rc->SetViewTransform(view.toScreen);
        rc->SetDrawMode(mode);
        spread->GetLayer(1)->DrawObjects(rc);
        // The CPtr holds its own reference, so the bitmap outlives the context, which is destroyed
        // on return.
        return CPtr<CLtBitmap>(rc->GetBitmap());
    }

    CPtr<CLtBitmap> Render(bool withView)
    {
        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
        target->SetViewTransform(view.toScreen);
        CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<IRenderTarget>(target.get()), nullptr, nullptr);
        // Without this call the context knows of no view, and the clipped mode set on the
        // fixture's view cannot take effect.
        if (withView)
            context->SetClippedModeView(&view);
        spread->GetLayer(1)->RenderObjects(context.get());
        return target->GetBitmap();
    }

    // The layer's two squares drawn as a selection on their own, on the view's screen or through a render target.
    CPtr<CLtBitmap> DrawSelection(bool throughTarget)
    {
        CSelection selection;
        // Adds the objects in the layer's order, each with the spread it lies on. The layer itself
        // is not drawn, so anything taken from it must be found through the objects.
        for (const CPtr<CBaseDo>& object : spread->GetLayer(1)->GetObjects())
            selection.AddObject(object, spread.get());
        if (throughTarget) {
            CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
            target->SetViewTransform(view.toScreen);
            CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<IRenderTarget>(target.get()), nullptr, nullptr);
            context->SetClippedModeView(&view);
            selection.RenderToTarget(context.get());
            return target->GetBitmap();
        }
        CVantilScreenRC screen(&view);
        screen.SetRect(CRect(0, 0, kPixels, kPixels));
        screen.SetViewTransform(view.toScreen);
        // Takes the selection through the stack path, whereas the branch above goes through a
        // render target. Both end in a bitmap of the same size and scale for the same pixel
        // checks.
        selection.RenderToRC(&screen);
        return CPtr<CLtBitmap>(screen.GetBitmap());
    }

    CPtr<CSpread> spread = MakePtr<CSpread>();
    StubView view;
};

} // namespace

TEST(LayerStackDrawTest, TheViewsClippedModeClipsObjectsThePagesCut)
{
    struct Case {
        const char* name;
        bool clipped;
        int rotation;
        bool onScreen;
        int mode;
        bool cut;   // the red square is cut at the page's edge
    };
    // The first case meets all conditions for clipping. Each of the others changes one thing:
    // rotation leaves the cut in place, while clipped mode off, another context or draw mode 2
    // removes it.
    const Case kCases[] = {
        {"clipped screen", true, 0, true, 0, true},
        {"clipped, rotated view", true, 9000, true, 0, true},
        {"clipped mode off", false, 0, true, 0, false},
        {"not the view's screen", true, 0, false, 0, false},
        {"draw mode 2", true, 0, true, 2, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClipFixture fixture;
        fixture.view.clipped = c.clipped;
        fixture.view.rotation = c.rotation;
        const CPtr<CLtBitmap> picture = fixture.DrawOnStack(c.onScreen, c.mode);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetPixelARGB(24, 32), kRed) << "on the page the square shows";
        // Column 40 is in the red square but beyond the page's edge at 32. The blue square begins
        // at row 52, so on row 32 a cut leaves the pixel fully transparent, 0.
        EXPECT_EQ(picture->GetPixelARGB(40, 32), c.cut ? 0u : kRed);
        // The blue square lies wholly off the page yet stays visible in each case. Clipping
        // applies to objects that the page's edge crosses and does not hide those beside it.
        EXPECT_EQ(picture->GetPixelARGB(50, 56), kBlue) << "an object the pages do not reach is not clipped";
    }
}

TEST(LayerStackDrawTest, ARenderTargetFollowsTheClippedModeOfItsContextsView)
{
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped);
        ClipFixture fixture;
        fixture.view.clipped = clipped;
        const CPtr<CLtBitmap> picture = fixture.Render(true);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetPixelARGB(24, 32), kRed);
        EXPECT_EQ(picture->GetPixelARGB(40, 32), clipped ? 0u : kRed);
        EXPECT_EQ(picture->GetPixelARGB(50, 56), kBlue);
    }
    ClipFixture fixture;
    fixture.view.clipped = true;
    // The view is in clipped mode, but the context is not told of it, so the red square must show
    // whole at column 40.
    const CPtr<CLtBitmap> offScreen = fixture.Render(false);
    ASSERT_TRUE(offScreen);
    EXPECT_EQ(offScreen->GetPixelARGB(40, 32), kRed) << "a context for no view clips nothing";
}

TEST(LayerStackDrawTest, ASelectionDrawnAloneFollowsTheViewsClippedMode)
{
    struct Case { const char* name; bool throughTarget; bool clipped; int rotation; };
    // Covers both drawing paths with clipping on and off. The rotated view is tried on the stack
    // alone.
    const Case kCases[] = {
        {"stack, clipped", false, true, 0},   {"stack, rotated view", false, true, 9000},
        {"stack, not clipped", false, false, 0}, {"target, clipped", true, true, 0},
        {"target, not clipped", true, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClipFixture fixture;
        fixture.view.clipped = c.clipped;
        fixture.view.rotation = c.rotation;
        const CPtr<CLtBitmap> picture = fixture.DrawSelection(c.throughTarget);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetPixelARGB(24, 32), kRed);
        // Same points as for a whole layer: a selection drawn without its layer must be cut at the
        // page's edge in just the same way.
        EXPECT_EQ(picture->GetPixelARGB(40, 32), c.clipped ? 0u : kRed);
        EXPECT_EQ(picture->GetPixelARGB(50, 56), kBlue) << "an object the pages do not reach is not clipped";
    }
}

TEST(LayerStackDrawTest, ASelectionDrawnAloneKeepsItsLayersPaperTexture)
{
    ClipFixture plain;
    // The same selection without a texture. It must give plain red, so that a different pixel in
    // the second picture can be put down to the texture.
    const CPtr<CLtBitmap> without = plain.DrawSelection(true);
    ClipFixture textured;
    CTransparencyBitmap grain;
    grain.SetBitmapForFill(SharedBitmapTest::UniqueBitmap());
    // An alpha of 128, about half of 255, keeps the texture from being either invisible or fully
    // opaque.
    grain.SetAlpha(128);
    // The texture is set on the layer, not on the objects. DrawSelection draws the objects alone,
    // so it has to look the texture up from the layer they belong to.
    textured.spread->GetLayer(1)->SetPaperTexture(&grain, 1.0, 0);
    ASSERT_TRUE(textured.spread->GetLayer(1)->GetPaperTexture());
    const CPtr<CLtBitmap> with = textured.DrawSelection(true);
    ASSERT_TRUE(without && with);
    EXPECT_EQ(without->GetPixelARGB(24, 32), kRed);
    // Asks just for a colour other than plain red, since the exact blend depends on the texture's
    // bitmap.
    EXPECT_NE(with->GetPixelARGB(24, 32), kRed) << "the paper shows through the square";
}
