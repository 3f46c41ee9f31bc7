// A project whose shapes carry every kind of fill and of transparency, the mesh and picture kinds included,
// keeps each one through save and open, and again through a second save.
#include "objects/FilledDoTestSupport.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/FilledDo.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillBitmapMesh.h"
#include "platform/gdi/FillConical.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/FillEllipse.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillSquare.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/gdi/TransparencyConical.h"
#include "platform/gdi/TransparencyEllipse.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyFourPoint.h"
#include "platform/gdi/TransparencyFractal.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyRadial.h"
#include "platform/gdi/TransparencySquare.h"
#include "platform/gdi/TransparencyThreePoint.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace OrvexGDI;

// Keys red, a named green and blue at 0, 3000 and 10000 (the first three of them for the corner kinds).
template <class T>
std::unique_ptr<CFill> Keyed()
{
    auto fill = std::make_unique<T>();
    // Clearing first leaves exactly the three keys added below, whatever keys a new T starts with.
    fill->Clear();
    fill->Add(CRGBColour(RGB(220, 20, 20)), 0);
    fill->Add(CRGBColour(RGB(20, 180, 60), QStringLiteral("Leaf")), 3000);
    fill->Add(CRGBColour(RGB(30, 40, 230)), 10000);
    return fill;
}

// A 6 by 4 picture whose bytes vary within a row and from row to row, alpha included, so a lost
// channel, a shifted row or a changed size shows up in the pixel comparison.
CPtr<CLtBitmap> ProjectPicture()
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(6, 4), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < 4; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        // A row is 6 pixels of 4 bytes. The value wraps at 256: the last byte of row 3 is 90 + 207
        // + 5 = 302, stored as 46.
        for (int i = 0; i < 24; ++i)
            row[i] = std::uint8_t(30 * y + 9 * i + 5);
    }
    return bitmap;
}

template <class T>
std::unique_ptr<CFill> Picture()
{
    auto fill = std::make_unique<T>();
    fill->SetBitmapForFill(ProjectPicture());
    return fill;
}

template <class T>
std::unique_ptr<CFill> Plasma()
{
    auto fill = Keyed<T>();
    static_cast<T&>(*fill).SetSeed(4242);
    static_cast<T&>(*fill).SetGrain(70);
    return fill;
}

// Sixteen nodes, each with its own colour, and alpha falling from 255 to 165 down the rows; node
// {1, 2}, for one, gets RGB(100, 160, 90) at alpha 225.
std::unique_ptr<CFill> Mesh()
{
    auto fill = std::make_unique<CFillDiscreteMesh>();
    CFillBitmapMesh mesh;
    mesh.Reinit(4, 4);
    mesh.SetInterpolation(CFillBitmapMesh::GlobalBicubic);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            mesh.SetNodeColour({r, c}, RGB(50 * c, 200 - 40 * r, 90), BYTE(255 - 30 * r));
    // One node gets a position of its own, so positions have to survive the file as well as
    // colours.
    mesh.Node({1, 2}).pos = {0.7, 0.3};
    fill->SetMesh(mesh);
    return fill;
}

using Maker = std::function<std::unique_ptr<CFill>()>;

// The table holds makers, not fills: it is built once, and each call of a maker gives the caller a
// new fill to own. A new brush kind is tested by adding its maker here.
const std::vector<Maker>& BrushKinds()
{
    static const std::vector<Maker> kinds = {
        [] { return std::make_unique<CFillSolid>(RGB(200, 100, 0), QString()); },
        Keyed<CFillLinear>, Keyed<CFillRadial>, Keyed<CFillEllipse>, Keyed<CFillConical>, Keyed<CFillSquare>,
        Keyed<CFillThreeColour>, Keyed<CFillFourColour>, Plasma<CFillFractal>, Picture<CFillBitmap>, Mesh,
    };
    return kinds;
}

// The first entry is the flat kind, which the test checks by a path of its own; the rest are
// compared like brush fills.
const std::vector<Maker>& TransparencyKinds()
{
    static const std::vector<Maker> kinds = {
        [] { return std::make_unique<CTransparencyFlat>(90); },
        Keyed<CTransparencyLinear>, Keyed<CTransparencyRadial>, Keyed<CTransparencyEllipse>,
        Keyed<CTransparencyConical>, Keyed<CTransparencySquare>, Keyed<CTransparencyThreePoint>,
        Keyed<CTransparencyFourPoint>, Plasma<CTransparencyFractal>, Picture<CTransparencyBitmap>,
    };
    return kinds;
}

// The shapes of the project's first layer, bottom first.
std::vector<CPtr<CFilledDo>> Shapes(const CVantilDoc& doc)
{
    std::vector<CPtr<CFilledDo>> shapes;
    const CPtr<CSpread> spread = doc.GetSpread(0);
    // Goes over the layers by index, lowest first, which matches the order the test added its
    // shapes in. A null spread ends the loop at once and gives an empty list.
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; i < layer->GetObjectCount(); ++i)
            if (auto* filled = dynamic_cast<CFilledDo*>(layer->GetObject(i).get()))
                shapes.emplace_back(filled);
    }
    return shapes;
}

// Whether two fills are the same kind with the same settings; a picture fill's picture is compared by its pixels,
// since it is a new object once read.
::testing::AssertionResult SameFill(const CFill* read, const CFill& written)
{
    if (!read)
        return ::testing::AssertionFailure() << "no fill read";
    // The class check comes before the comparisons: it gives a clearer message, and the cast of
    // the written fill further down rests on it.
    if (read->GetRuntimeClassName() != written.GetRuntimeClassName())
        return ::testing::AssertionFailure() << "read a " << read->GetRuntimeClassName().toStdString();
    if (!(*read == written))
        return ::testing::AssertionFailure() << "settings differ";
    if (read->GetControls() != written.GetControls())
        return ::testing::AssertionFailure() << "controls differ";
    const auto* picture = dynamic_cast<const CFillBitmap*>(read);
    if (!picture)
        return ::testing::AssertionSuccess();
    const CPtr<CLtBitmap> got = picture->GetBitmapForFill();
    // The read fill is a CFillBitmap and both have the same class name, so the written one can be
    // cast without a check.
    const CPtr<CLtBitmap> want = static_cast<const CFillBitmap&>(written).GetBitmapForFill();
    // Sizes must agree before the loop, which takes its coordinates from the written picture alone
    // and would otherwise ask the read one for pixels it lacks.
    if (!got || got->GetSize() != want->GetSize())
        return ::testing::AssertionFailure() << "the picture is lost or resized";
    for (int y = 0; y < want->GetHeight(); ++y)
        for (int x = 0; x < want->GetWidth(); ++x)
            if (got->GetPixelARGB(x, y) != want->GetPixelARGB(x, y))
                return ::testing::AssertionFailure() << "picture pixel " << x << "," << y << " differs";
    return ::testing::AssertionSuccess();
}

// Writes 21 shapes, 11 for the brush kinds and 10 for the transparencies, and compares both files
// with the fills that went in. The second file catches a setting that is read well but not written
// again from an opened document.
TEST(FillKindsProject, EveryFillAndTransparencyKindIsSavedAndOpenedEqual)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One shape per brush fill kind, then one red shape per transparency kind.
    std::vector<std::unique_ptr<CFill>> brushes;
    // Kept in step with the brushes, with null for a shape without transparency, so one index
    // names the same shape in both lists and in the opened project.
    std::vector<std::unique_ptr<CFill>> transparencies;
    const QString path = dir.filePath(QStringLiteral("fills.mivo"));
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        CVantilDoc doc;
        doc.InitFromDocModel(model, false);
        int at = 0;
        const auto add = [&](const CFill* brush, const CFill* transparency) {
            // Lays the shapes out in rows of six, 110000 apart, so they do not overlap: shape 7 is
            // in column 1 of row 1 and spans 120000 to 210000 across, 120000 to 190000 down.
            const CRect box(10000 + (at % 6) * 110000, 10000 + (at / 6) * 110000, 100000 + (at % 6) * 110000,
                            80000 + (at / 6) * 110000);
            ++at;
            CPtr<CPolyCurveDo> shape = FilledTest::Curve(FilledTest::Rect(box));
            std::unique_ptr<CFill> fitted = brush->Clone();
            // The controls are fitted to this box before the fill is set, and the same fitted
            // clone is kept as the expected value, so controls can be compared after reading.
            fitted->SetDefaultControls(box);
            shape->SetBrushFill(fitted.get(), false, false);
            brushes.push_back(std::move(fitted));
            if (transparency) {
                std::unique_ptr<CFill> fittedTransparency = transparency->Clone();
                fittedTransparency->SetDefaultControls(box);
                shape->SetTransparency(fittedTransparency.get());
                transparencies.push_back(std::move(fittedTransparency));
            } else {
                transparencies.push_back(nullptr);
            }
            doc.AddObject(CPtr<CBaseDo>(shape.get()), 0);
        };
        // The maker's temporary fill lives until add returns, which is enough because add keeps
        // clones only.
        for (const Maker& make : BrushKinds())
            add(make().get(), nullptr);
        const CFillSolid red(RGB(230, 0, 0), QString());
        for (const Maker& make : TransparencyKinds())
            add(&red, make().get());
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    const QString again = dir.filePath(QStringLiteral("again.mivo"));
    {
        CVantilDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(path));
        ASSERT_TRUE(opened.OnSaveDocument(again));
    }
    for (const QString& file : {path, again}) {
        CVantilDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(file));
        const std::vector<CPtr<CFilledDo>> shapes = Shapes(opened);
        ASSERT_EQ(shapes.size(), brushes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            SCOPED_TRACE(brushes[i]->GetRuntimeClassName().toStdString() +
                         (transparencies[i] ? " / " + transparencies[i]->GetRuntimeClassName().toStdString() : ""));
            // The cast gives null for a null entry too, so brush-only shapes go on to the plain
            // comparison.
            const auto* flat = dynamic_cast<const CTransparencyFlat*>(transparencies[i].get());
            if (flat) {
                // A flat transparency is read back as its level in the fills' alpha.
                std::unique_ptr<CFill> faded = brushes[i]->Clone();
                // With level 90 the red brush is expected back with alpha 90 and otherwise
                // unchanged.
                faded->SetAlpha(BYTE(flat->GetLevel()));
                EXPECT_TRUE(SameFill(shapes[i]->GetBrushFill(false, false), *faded));
                const CFill* none = shapes[i]->GetTransparency();
                EXPECT_TRUE(!none || none->IsNone());
                continue;
            }
            EXPECT_TRUE(SameFill(shapes[i]->GetBrushFill(false, false), *brushes[i]));
            if (transparencies[i])
                EXPECT_TRUE(SameFill(shapes[i]->GetTransparency(), *transparencies[i]));
        }
    }
}

} // namespace
