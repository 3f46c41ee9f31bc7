// Format > Edit Picture Externally: the selected photo goes to the desktop's editor (a fake opener here) as a
// PNG, and each save there comes back as one "Edit Picture" step that keeps the pixels' size; what is no
// picture changes nothing.
#include "commandtargets/ExternalPictureEdit.h"
#include "commandtargets/TargetTestSupport.h"
#include "objects/NewBitmapDo.h"
#include "objects/PictureTestSupport.h"
#include "platform/gdi/BitmapResource.h"
#include "support/SolidPng.h"

#include <QEventLoop>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace TargetTest;

namespace {

// Edits a placed 40 by 20 picture through a file on disk, as an outside editor would, and checks
// what the document takes back. One test runs the menu command and waits for the saved file to be
// noticed; two others start the edit directly and call TakePicture themselves, so its refusal can
// be read as a result. The opener is a static hook, which the fixture swaps for one that records
// paths and puts back at the end.
constexpr UINT kEditExternally = 33071;

class ExternalPictureEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures the fixture, so it must not stay installed after the test; TearDown
        // puts the previous opener back. Returning true reports that an editor was started.
        m_previous = CExternalPictureEdit::SetOpener([this](const QString& path) {
            opened << path;
            return true;
        });
        v.doc.GetCmdStack()->SetStackSize(16);
        // 40 by 20 pixels at 96 dpi, at (72000, 36000).
        picture = PictureTest::SolidPicture(40, 20, RGB(200, 40, 40));
        picture->Transform(O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(), CSize(72000, 36000)));
        v.Add(CPtr<CBaseDo>(picture.get()));
        v.Select({CPtr<CBaseDo>(picture.get())});
    }
    void TearDown() override { CExternalPictureEdit::SetOpener(m_previous); }

    static void Save(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // Truncate replaces the former contents entirely, so a shorter save leaves no tail of the
        // old PNG behind the new bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    TargetView v;
    CPtr<CNewBitmapDo> picture;
    QStringList opened;

private:
    CExternalPictureEdit::Opener m_previous;
};

TEST_F(ExternalPictureEditTest, ASaveInTheEditorIsOneStepThatKeepsThePixelSize)
{
    ASSERT_TRUE(v.Update(kEditExternally).enabled);
    const CRect before = picture->GetBounds();
    const QByteArray original = v.Tree();
    ASSERT_TRUE(v.Run(kEditExternally));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QImage(opened.front()).size(), QSize(40, 20));
    EXPECT_TRUE(opened.front().endsWith(QLatin1String(".png")));

    // The editor saves a picture twice as wide.
    Save(opened.front(), SolidPng(80, 20, 96, qRgb(20, 40, 200)));
    QEventLoop loop;
    // The new picture arrives through the event loop and not inside Save, so events are pumped
    // until the undo count leaves zero.
    while (v.UndoSize() == 0)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(v.UndoSize(), 1);
    EXPECT_EQ(v.UndoTitle(), QStringLiteral("Edit Picture"));
    const CRect after = picture->GetBounds();
    EXPECT_NEAR(after.left, before.left, 2);
    EXPECT_NEAR(after.top, before.top, 2);
    // Both pictures are 96 dpi, so going from 40 to 80 pixels doubles the width while the 20 pixel
    // height stays. The tolerances leave room for rounding of the bounds.
    EXPECT_NEAR(after.Width(), 2 * before.Width(), 4);
    EXPECT_NEAR(after.Height(), before.Height(), 2);
    EXPECT_EQ(picture->GetBitmapResource()->GetOriginalSize(), CSize(80, 20));

    v.doc.GetCmdStack()->Undo();
    EXPECT_EQ(picture->GetBounds(), before);
    EXPECT_EQ(picture->GetBitmapResource()->GetOriginalSize(), CSize(40, 20));
    EXPECT_EQ(v.Tree(), original);
}

TEST_F(ExternalPictureEditTest, WhatIsNoPictureChangesNothing)
{
    std::unique_ptr<CExternalPictureEdit> edit = CExternalPictureEdit::Start(v.doc, picture);
    ASSERT_NE(edit, nullptr);
    const QByteArray before = v.Tree();
    Save(edit->GetFile(), "not a picture");
    EXPECT_FALSE(edit->TakePicture());
    // QFile::link fails if the name is already taken, so the saved file goes first. The edit then
    // finds a link to a text file where its PNG was.
    QFile::remove(edit->GetFile());
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/hostname"), edit->GetFile()));
    EXPECT_FALSE(edit->TakePicture());
    EXPECT_EQ(v.UndoSize(), 0);
    EXPECT_EQ(v.Tree(), before);
}

TEST_F(ExternalPictureEditTest, APictureThatLeftTheProjectIsNotTakenBack)
{
    std::unique_ptr<CExternalPictureEdit> edit = CExternalPictureEdit::Start(v.doc, picture);
    ASSERT_NE(edit, nullptr);
    // The fixture still holds a CPtr to the picture, so the edit has to notice that the object
    // left the document, not that it was destroyed.
    v.doc.RemoveObject(CPtr<CBaseDo>(picture.get()), 0);
    // This is a readable PNG, so the refusal below is due to the removed picture and not to the
    // bytes.
    Save(edit->GetFile(), SolidPng(80, 20, 96, qRgb(20, 40, 200)));
    EXPECT_FALSE(edit->IsAlive());
    EXPECT_FALSE(edit->TakePicture());
    EXPECT_EQ(v.UndoSize(), 0);
}

TEST_F(ExternalPictureEditTest, OnlyOnePhotoSelectedEnablesTheCommand)
{
    v.Select({});
    EXPECT_FALSE(v.Update(kEditExternally).enabled);
    // A photo together with another object is refused, and so, further down, is a single object
    // that is no photo.
    v.Select({CPtr<CBaseDo>(picture.get()), v.Add(Square(300000))});
    EXPECT_FALSE(v.Update(kEditExternally).enabled);
    v.Select({v.Add(Square(0))});
    EXPECT_FALSE(v.Update(kEditExternally).enabled);
}

} // namespace
