// A spread whose layers carry paper textures, drawn on a render-context stack and through a render target: both
// paths must give the same picture.
#include "LayerPictureSupport.h"

#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DLtGeneral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace OrvexGDI;
using namespace LayerPicture;

namespace {

// A 4 x 4 grain of grey levels, rising along the rows and falling down the columns.
CTransparencyBitmap PaperTexturePathsGrain()
{
    constexpr int kSide = 4;
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(kSide, kSide), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < kSide; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        for (int x = 0; x < kSide; ++x) {
            const auto level = static_cast<std::uint8_t>(255 - 85 * ((x + y) % kSide));
            std::fill(row + 4 * x, row + 4 * x + 3, level);
            row[4 * x + 3] = 255;
        }
    }
    CTransparencyBitmap grain;
    grain.SetBitmapForFill(bitmap);
    grain.SetDefaultControls(CFill::GetDefaultControlRect());
    return grain;
}

// A square with a line 3 units wide in front of its fill or behind it.
CPtr<CBaseDo> Outlined(const CRect& r, COLORREF fill, COLORREF line, bool behind)
{
    CPtr<CBaseDo> object = Square(r, fill);
    const CFillSolid pen(line, QString());
    CLineStyleSolid style(3 * kUnit);
    style.SetBehindFill(behind);
    object->SetPenFill(&pen);
    object->SetLineStyle(&style, static_cast<unsigned>(CLineStyle::MaskAll));
    return object;
}

// Blue beneath; above it a textured layer with a red square, a half-transparent green one that reaches past the
// view, and two outlined squares, one with its line behind its fill.
CPtr<CSpread> TexturedSpread(int blendModel, double scale, bool background = true)
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    if (background)
        spread->GetLayer(0)->AddObject(Square(Units(0, 0, 64, 64), RGB(0, 0, 255)));
    const CPtr<CLayer> layer = spread->GetLayer(1);
    layer->AddObject(Square(Units(4, 4, 40, 60), RGB(255, 0, 0)));
    CPtr<CBaseDo> green = Square(Units(30, 20, 80, 50), RGB(0, 200, 0));
    const CTransparencyFlat half(128);
    green->SetTransparency(&half);
    layer->AddObject(green);
    layer->AddObject(Outlined(Units(44, 6, 58, 16), RGB(255, 255, 0), RGB(0, 0, 0), false));
    layer->AddObject(Outlined(Units(44, 50, 58, 60), RGB(255, 255, 0), RGB(0, 0, 0), true));
    const CTransparencyBitmap grain = PaperTexturePathsGrain();
    layer->SetPaperTexture(&grain, scale, blendModel);
    spread->AttachLayers();
    return spread;
}

CPtr<CLtBitmap> Rendered(CSpread& spread, const CRect& shown)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
    if (!target)
        return nullptr;
    target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), shown));
    CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()), nullptr);
    spread.Render(context.get());
    return target->GetBitmap();
}

// The classic path draws every layer only while the user views all layers; otherwise the current one alone.
class ViewAllLayers {
public:
    ViewAllLayers() : m_was(CPreferences::Instance()->GetViewAllLayers())
    {
        CPreferences::Instance()->SetViewAllLayers(true);
    }
    ~ViewAllLayers() { CPreferences::Instance()->SetViewAllLayers(m_was); }
    ViewAllLayers(const ViewAllLayers&) = delete;
    ViewAllLayers& operator=(const ViewAllLayers&) = delete;

private:
    bool m_was;
};

CPtr<CLtBitmap> Classic(CSpread& spread, const CRect& shown)
{
    const ViewAllLayers all;
    CBitmapRC rc;
    if (!rc.Create(CSize(kPixels, kPixels), 32, shown))
        return nullptr;
    spread.DrawClassic(&rc);
    return rc.DetachLtBitmap();
}

// The largest difference of any channel over the picture, colours weighed by their alpha (colour under little
// coverage means little), with the first pixel where it was found.
struct Difference {
    int worst = 0;
    int x = -1, y = -1;
    std::uint32_t a = 0, b = 0;
};

Difference Compare(const CLtBitmap& a, const CLtBitmap& b)
{
    Difference d;
    for (int y = 0; y < kPixels; ++y) {
        for (int x = 0; x < kPixels; ++x) {
            const std::uint32_t pa = a.GetPixelARGB(x, y), pb = b.GetPixelARGB(x, y);
            const int alphaA = int(pa >> 24), alphaB = int(pb >> 24);
            for (int shift = 0; shift < 32; shift += 8) {
                const int weightA = shift == 24 ? 255 : alphaA, weightB = shift == 24 ? 255 : alphaB;
                const int delta =
                    std::abs(int((pa >> shift) & 0xFF) * weightA - int((pb >> shift) & 0xFF) * weightB) / 255;
                if (delta > d.worst)
                    d = {delta, x, y, pa, pb};
            }
        }
    }
    return d;
}

} // namespace

TEST(PaperTexturePathsTest, BothPathsLayTheTextureAlike)
{
    struct Case {
        const char* name;
        int blendModel;
        double scale;
        CRect shown;       // the spread units the picture shows
        bool background;   // a blue layer under the textured one
    };
    const CRect all = Units(0, 0, kPixels, kPixels);
    const Case kCases[] = {
        {"opacity", 0, 0.25, all, true},
        {"shade", 1, 0.25, all, true},
        {"another shading model", 3, 0.25, all, true},
        {"texture at full scale", 0, 1.0, all, true},
        {"opacity over nothing", 0, 0.25, all, false},
        {"shade over nothing", 1, 0.25, all, false},
        {"scrolled view", 0, 0.25, Units(10, 6, 10 + kPixels, 6 + kPixels), true},
        {"zoomed view, shading", 1, 0.25, Units(8, 8, 8 + kPixels / 2, 8 + kPixels / 2), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPtr<CSpread> spread = TexturedSpread(c.blendModel, c.scale, c.background);
        const CPtr<CLtBitmap> rendered = Rendered(*spread, c.shown);
        const CPtr<CLtBitmap> classic = Classic(*spread, c.shown);
        ASSERT_TRUE(rendered && classic);
        const Difference d = Compare(*rendered, *classic);
        EXPECT_LE(d.worst, 2) << "at " << d.x << "," << d.y << std::hex << ": rendered " << d.a << ", classic " << d.b;
    }
}

TEST(PaperTexturePathsTest, TheTextureShowsOnBothPaths)
{
    // Without this the comparison above would pass for a texture that both paths left out.
    CPtr<CSpread> plain = TexturedSpread(0, 0.25);
    plain->GetLayer(1)->SetPaperTexture(nullptr, 1.0, 0);
    CPtr<CSpread> textured = TexturedSpread(0, 0.25);
    const CRect shown = Units(0, 0, kPixels, kPixels);
    const CPtr<CLtBitmap> rendered = Rendered(*textured, shown);
    const CPtr<CLtBitmap> classic = Classic(*textured, shown);
    const CPtr<CLtBitmap> untextured = Rendered(*plain, shown);
    ASSERT_TRUE(rendered && classic && untextured);
    EXPECT_GT(Compare(*rendered, *untextured).worst, 100);
    EXPECT_GT(Compare(*classic, *untextured).worst, 100);
}
