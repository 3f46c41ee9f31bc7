// Movie objects: the XML file written beside a movie (escaped) and read back; a movie path outside the XML
// file's folder refused; the frame of the movie's size; a click inside plays it, outside does nothing; a project
// with one reopens equal.
#include "assets/AssetPreviewRendering.h"
#include "decor/instruction/SwfDo.h"
#include "document/ImageManager.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCFileName.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/SWFRC.h"
#include "support/SkinArchive.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

// A movie of w x h pixels written by our writer.
bool WriteMovie(const QString& path, int w, int h)
{
    // The frame is given in document units at 750 to a pixel, so a 64 x 48 movie gets a rectangle
    // of 48000 x 36000. The tests rely on this factor when they compare bounds with pixel sizes.
    CSWFRC rc({}, CRect(0, 0, w * 750, h * 750), 12.0, RGB(255, 255, 255), false, 6, 100);
    if (!rc.Create())
        return false;
    // The single frame has to be ended before the file is written, so that the movie holds one
    // frame.
    rc.EndAnimationFrame({}, true, 1, false, false);
    return rc.WriteFile(path);
}

} // namespace

// Follows one reference the whole way: written beside the movie, read back from the XML, then
// loaded into an object that takes its size from the movie itself.
TEST(SwfObject, TheXmlWrittenBesideAMovieIsEscapedAndReadsBack)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath(QStringLiteral("clip.swf"));
    ASSERT_TRUE(WriteMovie(movie, 64, 48));
    QString xml;
    // The name holds the characters that could end the attribute or open a tag, so a missing
    // escape would show up in the text or in the name read back.
    ASSERT_TRUE(CSwfDo::WriteReference(movie, QStringLiteral("Tom & \"Jerry\" <1>"), xml));
    EXPECT_EQ(xml, dir.filePath(QStringLiteral("clip.xml")));
    const QByteArray text = ReadAll(xml);
    // The compared text stops at the opening quote of guid, so the identifier's own value is left
    // open.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SwfFile swfFilename=\"clip.swf\" guid=\""));
    // The ampersand, the quotes and the less-than sign are escaped, while the greater-than sign
    // stays as it is.
    EXPECT_TRUE(text.contains("name=\"Tom &amp; &quot;Jerry&quot; &lt;1>\"")) << text.toStdString();
    QString again;
    // A second call for the same movie would lead to the same clip.xml. It must return false, and
    // the comparison of the bytes on the next line shows that the first file was not rewritten
    // under the new name.
    EXPECT_FALSE(CSwfDo::WriteReference(movie, QStringLiteral("other"), again)) << "an XML file there is kept";
    EXPECT_EQ(ReadAll(xml), text);

    CSwfDo::Reference reference;
    ASSERT_TRUE(CSwfDo::ReadReference(xml, reference));
    EXPECT_EQ(reference.name, QStringLiteral("Tom & \"Jerry\" <1>"));
    // Comparing QFileInfo objects asks whether both paths lead to the same file, so a different
    // spelling of the folder does not fail the test.
    EXPECT_EQ(QFileInfo(reference.moviePath), QFileInfo(movie));
    CSwfDo object;
    ASSERT_TRUE(object.Load(reference));
    // The movie size is in pixels and the bounds are in document units: 64 pixels give a width of
    // 48000 and 48 pixels a height of 36000.
    EXPECT_EQ(object.GetMovieSize(), QSize(64, 48));
    EXPECT_EQ(object.GetBounds().Width(), 64 * 750);
    EXPECT_EQ(object.GetBounds().Height(), 48 * 750);
}

TEST(SwfObject, AnXmlNamingAMovieOutsideItsFolderIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("inner")));
    // This movie really exists, so the refusal of ../outside.swf comes from where it lies and not
    // from a file that cannot be found.
    ASSERT_TRUE(WriteMovie(dir.filePath(QStringLiteral("outside.swf")), 10, 10));
    ASSERT_TRUE(WriteMovie(dir.filePath(QStringLiteral("inner/here.swf")), 10, 10));
    // One name for each way to fail: a relative step out of the folder, an absolute path, a file
    // that is not there, and no name at all.
    const char* names[] = {"../outside.swf", "/etc/passwd", "missing.swf", ""};
    for (const char* name : names) {
        const QString xml = dir.filePath(QStringLiteral("inner/ref.xml"));
        // Each round starts without the XML of the round before. On the first round there is
        // nothing to remove, and the result is ignored.
        QFile::remove(xml);
        ASSERT_TRUE(OCFileName::Save(xml, QByteArray("<?xml version=\"1.0\"?><SwfFile swfFilename=\"") + name + "\"/>"));
        CSwfDo::Reference reference;
        EXPECT_FALSE(CSwfDo::ReadReference(xml, reference)) << name;
    }
    const QString xml = dir.filePath(QStringLiteral("inner/ref.xml"));
    QFile::remove(xml);
    // The counterpart to the refusals: a movie in the XML's own folder is accepted, even without
    // an XML declaration. Without this case, a reader that refused everything would pass.
    ASSERT_TRUE(OCFileName::Save(xml, QByteArray("<SwfFile swfFilename=\"here.swf\"/>")));
    CSwfDo::Reference reference;
    EXPECT_TRUE(CSwfDo::ReadReference(xml, reference));
}

TEST(SwfObject, AClickInsideTheMoviePlaysItAndAProjectWithOneReopensEqual)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath(QStringLiteral("clip.swf"));
    ASSERT_TRUE(WriteMovie(movie, 40, 30));
    QString xml;
    ASSERT_TRUE(CSwfDo::WriteReference(movie, QStringLiteral("Clip"), xml));
    CSwfDo::Reference reference;
    ASSERT_TRUE(CSwfDo::ReadReference(xml, reference));
    const auto object = MakePtr<CSwfDo>();
    ASSERT_TRUE(object->Load(reference));

    std::vector<std::pair<QString, QSize>> played;
    // The player is swapped for one that only records its arguments. SetPlayer hands back the one
    // before, which must be kept so it can be put back.
    const CSwfDo::Player before = CSwfDo::SetPlayer([&played](const QString& path, const QSize& size) {
        played.emplace_back(path, size);
    });
    // Clicks are given in movie pixels. A movie 40 wide has columns 0 to 39, so 40 is the first
    // column past the right edge and -1 the first before the left.
    object->OnClick(CPoint(40, 10));
    object->OnClick(CPoint(-1, 10));
    EXPECT_TRUE(played.empty()) << "outside the movie";
    // The last column and the last row together, (39, 29) in a 40 x 30 movie, still count as
    // inside.
    object->OnClick(CPoint(39, 29));
    // The recording player refers to the local list, so it must be taken out before the test can
    // leave, which a failing ASSERT below would do at once.
    CSwfDo::SetPlayer(before);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(QFileInfo(played[0].first), QFileInfo(movie));
    EXPECT_EQ(played[0].second, QSize(40, 30));

    const QString path = dir.filePath(QStringLiteral("movie.mivo"));
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        CVantilDoc doc;
        doc.InitFromDocModel(model, false);
        // The document is given a pointer to the same object, and object stays at hand to be
        // compared with the reopened copy at the end.
        doc.AddObject(CPtr<CBaseDo>(object.get()), 0);
        doc.GetSpread(0)->SetIsInstructionSpread(true);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    // The objects are looked up through the spread's current layer, and exactly one must have come
    // back.
    const std::vector<CPtr<CBaseDo>>& objects = opened.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CSwfDo> read = objects[0].Cast<CSwfDo>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetMovieSize(), QSize(40, 30));
    EXPECT_EQ(QFileInfo(read->GetReference().moviePath), QFileInfo(movie));
    EXPECT_EQ(read->GetBounds(), object->GetBounds());
}

// On the page a movie shows the skin's placeholder picture stretched over its frame, above its fill.
TEST(SwfObject, TheSkinsPlaceholderPictureCoversTheMoviesFrame)
{
    QTemporaryDir dir;
    const QString skin = dir.filePath(QStringLiteral("default.skin"));
    // The skin holds only this plain green picture. At 8 x 6 it has the same 4 to 3 shape as the
    // 400 x 300 movie.
    ASSERT_TRUE(WriteSkin(skin, {{QStringLiteral("MakeDoSWFClickHere.png"), SkinPng(8, 6, Qt::green)}}));
    ASSERT_TRUE(ImageManager::Instance()->OpenSkin(skin));
    const QString movie = dir.filePath(QStringLiteral("wide.swf"));
    ASSERT_TRUE(WriteMovie(movie, 400, 300));
    QString xml;
    ASSERT_TRUE(CSwfDo::WriteReference(movie, QStringLiteral("Wide"), xml));
    CSwfDo::Reference reference;
    ASSERT_TRUE(CSwfDo::ReadReference(xml, reference));
    const auto object = MakePtr<CSwfDo>();
    ASSERT_TRUE(object->Load(reference));
    // The fill is a pale blue whose green part, 224, would pass the green check alone. The limits
    // on red and blue at the centre are what tell the picture from the fill.
    const OrvexGDI::CFillSolid blue(RGB(216, 224, 236), QString());
    object->SetBrushFill(&blue, false, false);

    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 720000));
    model.SetPageCount(1);
    CVantilDoc doc;
    doc.InitFromDocModel(model, false);
    doc.AddObject(CPtr<CBaseDo>(object.get()), 0);
    // The sheet of 720000 units is drawn on 200 pixels, so one pixel covers 3600 units and the
    // movie, 300000 units wide, takes about 83 pixels.
    const CPtr<OrvexGDI::CLtBitmap> page =
        AssetRender::RenderSpreadPreview(*doc.GetSpread(0), CSize(200, 200), CSize(720000, 720000));
    // The image manager is one shared instance, so the skin is closed once the page is drawn and
    // before a check on the page can end the test.
    ImageManager::Instance()->Close();
    ASSERT_TRUE(page);
    const CRect frame = object->GetBounds();
    // The page's pixel at a point of the spread as (red, green, blue).
    const auto colourAt = [&page](LONG x, LONG y) {
        const std::uint32_t argb = page->GetPixelARGB(int(x * 200 / 720000), int(y * 200 / 720000));
        return std::array<int, 3>{int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
    };
    const std::array<int, 3> centre = colourAt(frame.CenterPoint().x, frame.CenterPoint().y);
    EXPECT_GT(centre[1], 200) << "red " << centre[0] << " blue " << centre[2];
    EXPECT_LT(centre[0], 60);
    EXPECT_LT(centre[2], 60);
    // 36000 units are ten preview pixels to the right of the frame. Pure green there would exceed
    // red by 255, while a neutral page colour keeps the two close together.
    const std::array<int, 3> beside = colourAt(frame.right + 36000, frame.CenterPoint().y);
    EXPECT_LT(beside[1], beside[0] + 40) << "no green beside the frame";
}
