// Movie objects: the XML file written beside a movie (escaped) and read back; a movie path outside the XML
// file's folder refused; the frame of the movie's size; a click inside plays it, outside does nothing; a project
// with one reopens equal.
#include "decor/instruction/SwfDo.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCFileName.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/SWFRC.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A movie of w x h pixels written by our writer.
bool WriteMovie(const QString& path, int w, int h)
{
    CSWFRC rc({}, CRect(0, 0, w * 750, h * 750), 12.0, RGB(255, 255, 255), false, 6, 100);
    if (!rc.Create())
        return false;
    rc.EndAnimationFrame({}, true, 1, false, false);
    return rc.WriteFile(path);
}

} // namespace

TEST(SwfObject, TheXmlWrittenBesideAMovieIsEscapedAndReadsBack)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath(QStringLiteral("clip.swf"));
    ASSERT_TRUE(WriteMovie(movie, 64, 48));
    QString xml;
    ASSERT_TRUE(CSwfDo::WriteReference(movie, QStringLiteral("Tom & \"Jerry\" <1>"), xml));
    EXPECT_EQ(xml, dir.filePath(QStringLiteral("clip.xml")));
    const QByteArray text = ReadAll(xml);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SwfFile swfFilename=\"clip.swf\" guid=\""));
    EXPECT_TRUE(text.contains("name=\"Tom &amp; &quot;Jerry&quot; &lt;1>\"")) << text.toStdString();
    QString again;
    EXPECT_FALSE(CSwfDo::WriteReference(movie, QStringLiteral("other"), again)) << "an XML file there is kept";
    EXPECT_EQ(ReadAll(xml), text);

    CSwfDo::Reference reference;
    ASSERT_TRUE(CSwfDo::ReadReference(xml, reference));
    EXPECT_EQ(reference.name, QStringLiteral("Tom & \"Jerry\" <1>"));
    EXPECT_EQ(QFileInfo(reference.moviePath), QFileInfo(movie));
    CSwfDo object;
    ASSERT_TRUE(object.Load(reference));
    EXPECT_EQ(object.GetMovieSize(), QSize(64, 48));
    EXPECT_EQ(object.GetBounds().Width(), 64 * 750);
    EXPECT_EQ(object.GetBounds().Height(), 48 * 750);
}

TEST(SwfObject, AnXmlNamingAMovieOutsideItsFolderIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("inner")));
    ASSERT_TRUE(WriteMovie(dir.filePath(QStringLiteral("outside.swf")), 10, 10));
    ASSERT_TRUE(WriteMovie(dir.filePath(QStringLiteral("inner/here.swf")), 10, 10));
    const char* names[] = {"../outside.swf", "/etc/passwd", "missing.swf", ""};
    for (const char* name : names) {
        const QString xml = dir.filePath(QStringLiteral("inner/ref.xml"));
        QFile::remove(xml);
        ASSERT_TRUE(OCFileName::Save(xml, QByteArray("<?xml version=\"1.0\"?><SwfFile swfFilename=\"") + name + "\"/>"));
        CSwfDo::Reference reference;
        EXPECT_FALSE(CSwfDo::ReadReference(xml, reference)) << name;
    }
    const QString xml = dir.filePath(QStringLiteral("inner/ref.xml"));
    QFile::remove(xml);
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
    const CSwfDo::Player before = CSwfDo::SetPlayer([&played](const QString& path, const QSize& size) {
        played.emplace_back(path, size);
    });
    object->OnClick(CPoint(40, 10));
    object->OnClick(CPoint(-1, 10));
    EXPECT_TRUE(played.empty()) << "outside the movie";
    object->OnClick(CPoint(39, 29));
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
        doc.AddObject(CPtr<CBaseDo>(object.get()), 0);
        doc.GetSpread(0)->SetIsInstructionSpread(true);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    const std::vector<CPtr<CBaseDo>>& objects = opened.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CSwfDo> read = objects[0].Cast<CSwfDo>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetMovieSize(), QSize(40, 30));
    EXPECT_EQ(QFileInfo(read->GetReference().moviePath), QFileInfo(movie));
    EXPECT_EQ(read->GetBounds(), object->GetBounds());
}
