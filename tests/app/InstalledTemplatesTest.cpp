// The template packs the installation ships: every category Choose a Template offers holds at least three designs,
// each with a stored preview, photo frames and words that say what to type; and a template makes a project whose
// frames take photos and keep them, with the words, through a save and a reopen.
#include "app/MivoApplication.h"
#include "app/PhotobookFlow.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetPack.h"
#include "assets/AssetPhoto.h"
#include "assets/ProjectKind.h"
#include "commands/CmdAutoFlow.h"
#include "decor/CalendarDrawObject.h"
#include "document/CmdGroupScope.h"
#include "document/DrawingScale.h"
#include "document/Layer.h"
#include "document/PageTypeLoader.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/TemplateDialog.h"
#include "objects/ClipFrameDo.h"
#include "objects/FrameTextDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "text/TextAtt.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

QDir InstallFolder() { return QDir(OCAppRegistry::Instance()->GetInstallFolder()); }

// The installed template packs, opened, with their layouts.
class InstalledTemplates {
public:
    InstalledTemplates()
    {
        const QDir folder(InstallFolder().filePath(QStringLiteral("Bravanes/Templates")));
        for (const QString& name : folder.entryList({QStringLiteral("*.pack")}, QDir::Files)) {
            auto pack = std::make_unique<AssetPack>();
            pack->SetPath(folder.filePath(name));
            if (!pack->CheckSchema(false) || !pack->Open()) {
                refused << name;
                continue;
            }
            if (CAssetLayoutTable* table = pack->GetLayoutTable(false))
                for (const CPtr<CAssetLayout>& layout : *table)
                    layouts.push_back(layout);
            packs.push_back(std::move(pack));
        }
    }

    std::vector<std::unique_ptr<AssetPack>> packs;
    std::vector<CPtr<CAssetLayout>> layouts;
    QStringList refused;
};

// What a person meets on a template's pages.
struct TemplateContent {
    int frames = 0;
    int filledFrames = 0;
    QStringList words;
    std::set<int> calendarDesigns;
};

void Collect(const CPtr<CSpread>& spread, TemplateContent& content)
{
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
        for (const CPtr<CBaseDo>& object : spread->GetLayer(l)->GetObjects()) {
            if (auto* frame = dynamic_cast<CClipFrameDo*>(object.get())) {
                ++content.frames;
                content.filledFrames += frame->GetPictureCount() > 0 ? 1 : 0;
            } else if (auto* text = dynamic_cast<CFrameTextDo*>(object.get())) {
                content.words << text->GetTextAtts()->GetText();
            } else if (auto* calendar = dynamic_cast<CalendarDrawObject*>(object.get())) {
                content.calendarDesigns.insert(calendar->CalendarType);
            }
        }
    }
}

TemplateContent ContentOf(CAssetLayout& layout)
{
    TemplateContent content;
    for (const CPtr<CSpread>& spread : layout.GetSpreads())
        Collect(spread, content);
    return content;
}

TemplateContent ContentOf(const CVantilDoc& project)
{
    TemplateContent content;
    for (int s = 0; s < project.GetSpreadCount(); ++s)
        Collect(project.GetSpread(s), content);
    return content;
}

bool SaysWhatToType(const QStringList& words)
{
    for (const QString& text : words)
        if (text.startsWith(QStringLiteral("Type ")))
            return true;
    return false;
}

// The page-type categories Choose a Template lists, from the installation's page-type folder.
const PageTypeManager& InstalledPageTypes()
{
    PageTypeManager& manager = PageTypeManager::GetInstance();
    manager.Load(false);
    return manager;
}

// The program as it starts, so that the installation's folder and page types are its own.
class InstalledTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app.InitInstance());
        m_app.CloseAllDocuments(FALSE);
    }
    void TearDown() override
    {
        OCScopedResponder leaving({IDNO, IDNO, IDNO});
        m_app.ExitInstance();
    }

private:
    MivoApplication m_app;
};

} // namespace

TEST_F(InstalledTemplatesTest, EveryTemplateCategoryOffersThreeDesignsWithPreviewsFramesAndWordsToType)
{
    const InstalledTemplates installed;
    EXPECT_TRUE(installed.refused.isEmpty()) << installed.refused.join(QStringLiteral(", ")).toStdString();
    ASSERT_FALSE(installed.layouts.empty());
    const PageTypeManager& pageTypes = InstalledPageTypes();
    ASSERT_EQ(QDir(pageTypes.GetFolder()).canonicalPath(),
              QDir(InstallFolder().filePath(QStringLiteral("pagetypes"))).canonicalPath());

    int categories = 0;
    for (const PageTypeLoader::PageTypeCategory& category : pageTypes.GetCategories()) {
        if (!category.isLayoutType)
            continue;
        ++categories;
        SCOPED_TRACE(category.name.toStdString());
        // A photobook's layouts share the book's name: designs are told apart by name.
        std::set<QString> designs;
        for (const CPtr<CAssetLayout>& layout : installed.layouts)
            if (CTemplateDialog::IsLayoutInCategory(0, category.name.toLower(), *layout))
                designs.insert(layout->GetName());
        EXPECT_GE(designs.size(), 3u);
    }
    EXPECT_GE(categories, 7);

    for (const CPtr<CAssetLayout>& layout : installed.layouts) {
        SCOPED_TRACE(layout->GetName().toStdString());
        // The preview comes stored with the pack; without a skin nothing stands in for a missing one.
        EXPECT_NE(layout->FindProperty(QStringLiteral("Preview")), nullptr);
        const CPtr<OrvexGDI::CLtBitmap> preview = layout->GetPreviewBitmap();
        ASSERT_NE(preview, nullptr);
        EXPECT_GT(preview->GetWidth(), 0);
        const TemplateContent content = ContentOf(*layout);
        EXPECT_GE(content.frames, 1);
        EXPECT_EQ(content.filledFrames, 0);
        EXPECT_TRUE(SaysWhatToType(content.words)) << content.words.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(layout->GetPageCount(), layout->GetDocModel()->GetPageCount());
    }
}

// The kinds of project asked for, each with its paper and fold, and the sets a photobook and a calendar need.
TEST_F(InstalledTemplatesTest, EachKindOfProjectComesInItsSizesAndSetsFromThePacks)
{
    InstalledTemplates installed;
    struct Case {
        const char* what;
        int kind;
        int type;
        CSize sheet;
        int pages;
    };
    const Case kCases[] = {
        {"folded A5 card", ProjectKindGreetingCards, 260, CSize(419528, 595276), 4},
        {"US letter half-fold card", ProjectKindGreetingCards, 260, CSize(396000, 612000), 4},
        {"tent card", ProjectKindGreetingCards, 261, CSize(432000, 288000), 4},
        {"postcard", ProjectKindStationery, CVnDocModel::TypeNormal, CSize(432000, 288000), 2},
        {"invitation", ProjectKindPartyCrafts, CVnDocModel::TypeNormal, CSize(360000, 504000), 2},
        {"album page 12 x 12 in", ProjectKindTavelle, CVnDocModel::TypeNormal, CSize(864000, 864000), 1},
        {"album page A4", ProjectKindTavelle, CVnDocModel::TypeNormal, CSize(595276, 841890), 1},
        {"decoupage sheet", ProjectKindGiftWrap, CVnDocModel::TypeNormal, CSize(595276, 841890), 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        int found = 0;
        for (const CPtr<CAssetLayout>& layout : installed.layouts) {
            const CVnDocModel* model = layout->GetDocModel();
            if (layout->GetProjectKind() == c.kind && model->GetType() == c.type && model->GetSheetSize() == c.sheet)
                found += layout->GetPageCount() == c.pages ? 1 : 0;
        }
        EXPECT_GE(found, 3);
    }

    // Every one of the ten calendar designs has a month calendar of its own.
    std::set<int> calendarDesigns;
    for (const CPtr<CAssetLayout>& layout : installed.layouts)
        if (layout->GetProjectKind() == ProjectKindOther)
            for (int design : ContentOf(*layout).calendarDesigns)
                calendarDesigns.insert(design);
    EXPECT_EQ(calendarDesigns, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // A photobook is built from its set: a cover and pages of one to six photos, enough layouts to make a book.
    std::map<QString, std::set<int>> framesPerBook;
    for (const std::unique_ptr<AssetPack>& pack : installed.packs) {
        const CAssetLayoutTable* table = pack->GetLayoutTable(false);
        for (const CPtr<CAssetLayout>& layout : *table) {
            if (!layout->IsPhotobookLayout() || framesPerBook.count(layout->GetName()))
                continue;
            std::set<int>& frames = framesPerBook[layout->GetName()];
            for (const CPtr<CAssetLayout>& member : table->GetPhotobookSet(*layout))
                frames.insert(CountLayoutFrames(*member));
        }
    }
    EXPECT_GE(framesPerBook.size(), 3u);
    for (const auto& [book, frames] : framesPerBook) {
        SCOPED_TRACE(book.toStdString());
        for (int photos = 1; photos <= 6; ++photos)
            EXPECT_EQ(frames.count(photos), 1u) << photos << " photos";
    }
}

// One template of each kind becomes a project; auto-flow fills every frame; saved and reopened, the photos and the
// words that say what to type are still there.
TEST_F(InstalledTemplatesTest, ATemplatesProjectTakesPhotosInEveryFrameAndKeepsThemThroughSaveAndReopen)
{
    InstalledTemplates installed;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const QString photoPath = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(photoPath));

    std::set<int> kindsTried;
    for (const CPtr<CAssetLayout>& layout : installed.layouts) {
        if (!kindsTried.insert(layout->GetProjectKind()).second)
            continue;
        SCOPED_TRACE(layout->GetName().toStdString());
        const TemplateContent expected = ContentOf(*layout);
        const QString path = dir.filePath(QStringLiteral("kind%1.mivo").arg(layout->GetProjectKind()));
        {
            CVantilDoc project;
            ASSERT_TRUE(project.OnNewDocument());
            project.InitFromDocModel(*layout->GetDocModel(), false);
            InsertLayoutAsTemplate(project, nullptr, layout);
            ASSERT_EQ(ContentOf(project).frames, expected.frames);

            auto flow = MakePtr<CCmdAutoFlow>(&project);
            for (int i = 0; i < expected.frames; ++i) {
                CPtr<OrvexGDI::BitmapResource> photo = MakePtr<CAssetPhoto>(photoPath)->GetResource(false);
                ASSERT_NE(photo, nullptr);
                flow->m_givenPhotos.push_back(photo);
            }
            {
                // As the Photos tab runs it: the flow's fills are one step.
                CCmdGroupScope group(&project);
                ASSERT_TRUE(group.DoCommand(CPtr<OCCmd>(flow.get())));
            }
            EXPECT_EQ(ContentOf(project).filledFrames, expected.frames);
            ASSERT_TRUE(project.DoSave(path, true));
        }
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        const TemplateContent found = ContentOf(reopened);
        EXPECT_EQ(found.frames, expected.frames);
        EXPECT_EQ(found.filledFrames, expected.frames);
        EXPECT_EQ(found.words, expected.words);
        EXPECT_EQ(reopened.GetPageCount(), layout->GetPageCount());
    }
    EXPECT_EQ(kindsTried, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}
