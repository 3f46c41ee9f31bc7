// The templates the installation ships, through the real main window: Choose a Template on the start-up screen makes
// a card of an installed design; a photo dropped on the Photos tab and dragged onto the card's frame goes into it,
// and saved and opened again, the photo and the words that say what to type are there.
#include "MainJobGestures.h"
#include "MainJobPaneDrags.h"
#include "MainJobProject.h"
#include "MainJobTemplates.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "assets/Asset.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ClipFrameDo.h"
#include "objects/FrameTextDo.h"
#include "panes/AlbumPane.h"
#include "platform/common/OCScriptedResponder.h"
#include "text/TextAtt.h"

#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QString WriteTemplatePhoto(const QTemporaryDir& dir)
{
    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(QColor(30, 110, 220));
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    return photo.save(path) ? path : QString();
}

// The key of the installed pack's layout at that position; empty when the pack is not installed.
QString InstalledLayoutKey(const QString& packName, size_t index)
{
    const AssetPackManager& packs = AssetPackManager::GetInstance();
    for (size_t i = 0; i < packs.GetPackCount(); ++i) {
        AssetPack* pack = packs.GetPackAt(i);
        if (!pack || pack->GetName() != packName)
            continue;
        const CPtr<CAsset> layout = pack->GetAsset(AssetType::Layout, index, true);
        return layout ? layout->GetKey() : QString();
    }
    return {};
}

// In Choose a Template, the category clicked, then a double click on the layout of that key once the grid lists it.
mainjob::Gestures::DialogAnswer DoubleClickLayout(const QString& category, const QString& key)
{
    return {[category, key](QDialog& dialog) { return mainjob::DoubleClickTemplate(dialog, category, key); },
            "templateGrid"};
}

template <class T>
std::vector<CPtr<T>> ObjectsOnSpread(const CVantilDoc& project, int spreadIndex)
{
    std::vector<CPtr<T>> found;
    const CPtr<CSpread> spread = project.GetSpread(spreadIndex);
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l)
        for (const CPtr<CBaseDo>& object : spread->GetLayer(l)->GetObjects())
            if (auto* wanted = dynamic_cast<T*>(object.get()))
                found.push_back(CPtr<T>(wanted));
    return found;
}

} // namespace

TEST(MainJob, AnInstalledCardTemplateTakesADroppedPhotoAndKeepsItAndItsWordsWhenReopened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photoFile = WriteTemplatePhoto(dir);
    ASSERT_FALSE(photoFile.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CPreferences::Instance()->SetShowStartupWizard(true);
    mainjob::Gestures person(*app.GetMainFrame());

    // The installation's first card design, chosen on the start-up screen.
    const QString key = InstalledLayoutKey(QStringLiteral("Card Templates"), 0);
    ASSERT_FALSE(key.isEmpty()) << "the card templates are installed";
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ClickIn("chooseTemplate", "recentList"),
                                      DoubleClickLayout(QStringLiteral("Greeting Cards"), key)},
                                     &answered);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CPreferences::Instance()->SetShowStartupWizard(false);
    EXPECT_EQ(answered, 2);
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetDocumentTypeProperty(), 1);
    EXPECT_EQ(project->GetPageCount(), 4);

    // Its front: an empty frame, and words that say what to type.
    const std::vector<CPtr<CClipFrameDo>> frames = ObjectsOnSpread<CClipFrameDo>(*project, 0);
    ASSERT_EQ(frames.size(), 1u);
    const CPtr<CClipFrameDo> frame = frames.front();
    ASSERT_EQ(frame->GetPictureCount(), 0);
    CPtr<CFrameTextDo> title;
    for (const CPtr<CFrameTextDo>& text : ObjectsOnSpread<CFrameTextDo>(*project, 0))
        if (text->GetTextAtts()->GetText().startsWith(QStringLiteral("Type a title")))
            title = text;
    ASSERT_TRUE(title) << "the front says where its title goes";

    // A photo dropped on the Photos tab and dragged from there onto the frame goes into it.
    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    auto* photos = mainjob::ShowStudioTab<AlbumPane>(person, *farm, AlbumPane::kPaneId, "Photos");
    ASSERT_NE(photos, nullptr);
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(photoFile)});
    EXPECT_TRUE(mainjob::DropOnWidget(*photos->GetWidget(), file));
    ASSERT_EQ(photos->GetCellCount(), 1);
    const CPoint hole = frame->GetFirstObject()->GetBounds().CenterPoint();
    ASSERT_TRUE(mainjob::DragFirstCellOnto(*photos->GetGrid(), *view, person.OnSpread(hole)));
    EXPECT_EQ(frame->GetPictureCount(), 1) << "the photo is in the frame";

    // Saved, closed and opened again: the photo and the words are there.
    const QString savedPath = dir.filePath(QStringLiteral("card.mivo"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(savedPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Save As"}));
    ASSERT_EQ(answered, 1);
    {
        // A photo added to the Photos tab is an edit of the project's own pack: closing asks whether to keep it
        // as a pack, and No goes on to close.
        OCScopedResponder notAsPack({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Close"}));
    }
    EXPECT_EQ(mainjob::OnlyProject(app), nullptr);
    ASSERT_TRUE(person.ChooseRecentFile(QStringLiteral("card.mivo")));
    CVantilDoc* reopened = mainjob::ProjectFrom(app, savedPath);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetPageCount(), 4);
    const std::vector<CPtr<CClipFrameDo>> framesAgain = ObjectsOnSpread<CClipFrameDo>(*reopened, 0);
    ASSERT_EQ(framesAgain.size(), 1u);
    EXPECT_EQ(framesAgain.front()->GetPictureCount(), 1);
    QStringList words;
    for (const CPtr<CFrameTextDo>& text : ObjectsOnSpread<CFrameTextDo>(*reopened, 0))
        words << text->GetTextAtts()->GetText();
    EXPECT_TRUE(words.contains(title->GetTextAtts()->GetText())) << words.join(QStringLiteral(" | ")).toStdString();

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
