// The import manager: which formats it takes and in which order, where pasted and dropped things go, and the
// data it refuses (broken or oversized pictures, native data that does not read) without touching the document.
#include "document/Layer.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "exchange/DroppedFiles.h"
#include "exchange/ImportMan.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/Root.h"
#include "text/TextAtt.h"
#include "platform/gdi/FilterManager.h"
#include "support/SolidPng.h"

#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Makes a PNG of one colour. With dpi at 0 or below it carries no resolution, so that the importer
// has to fall back on its own.
QByteArray ImportManPng(int w, int h, int dpi = 0)
{
    QByteArray bytes = SolidPng(w, h, dpi, qRgb(0, 128, 255));
    if (dpi <= 0) {
        // No resolution at all: the pHYs chunk (length, type, 9 bytes, CRC) goes.
        const qsizetype at = bytes.indexOf("pHYs");
        // The search finds the chunk's type, which follows a 4-byte length; starting 4 earlier and
        // taking 4 + 4 + 9 + 4 = 21 bytes removes the whole chunk. Each PNG chunk has its own CRC,
        // so the others stay valid. The test also covers a result of -1, when there is no such
        // chunk.
        if (at >= 4)
            bytes.remove(at - 4, 21);
    }
    return bytes;
}

const QByteArray kImportManSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20' fill='red'/></svg>";

// Stands in for the view side of the import manager. It records what it is asked to place or to
// paste into text, so a test can tell the two ways apart by their counters.
class FakeImportHost : public CImportManHost {
public:
    CVantilView* GetView() override { return nullptr; }
    void StartPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size) override
    {
        // The host owns the placeable and the next placement destroys it, so raw pointers taken
        // from placed last only until then.
        placed = std::move(placeable);
        placedSize = size;
        ++placements;
    }
    int GetSpreadUnderCursor() override { return 0; }
    CRect TileToSpread(const CRect& tileRect, int) override { return tileRect; }
    CPoint GetViewCentreOrigin(const CSize& size) override { return CPoint(-size.cx / 2, -size.cy / 2); }
    bool IsTextEditing() override { return editing; }
    // Counts the call and reports success without looking at the data.
    bool PasteIntoText(const QMimeData&, int, int) override
    {
        ++textPastes;
        return true;
    }

    bool editing = false;
    int placements = 0;
    int textPastes = 0;
    CSize placedSize;
    std::unique_ptr<CPlaceable> placed;
};

// Counts the pictures refused for their size, which lets a test tell them from pictures that do
// not decode.
class CountingFilterManager : public FilterManager {
public:
    void OnImageTooLarge(const OrvexGDI::ImageTooLargeInfo&, const OrvexGDI::tagImportInfo*) override { ++refused; }
    int refused = 0;
};

// Gives each test a one-page document, a filter manager and an insert hook of its own. Objects
// inserted directly end up in both the document and inserted; those waiting to be placed go to the
// host.
class ImportManTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CVnDocModel model(CVnDocModel::TypeNormal);
        // Lengths are in 1/72000 inch, so the sheet is 8.5 x 11 inches.
        model.SetSheetSize(CSize(612000, 792000));
        model.SetPageCount(1);
        doc.InitFromDocModel(model, false);
        // The instance and the hooks are shared by the whole process and point into this fixture,
        // so TearDown has to take them back.
        FilterManager::SetInstance(&filters);
        CPlaceableBaseDo::SetInsertHook([this](CVantilView*, const CPtr<CBaseDo>& object, int spread, int,
                                               const QString&) {
            doc.AddObject(object, spread);
            inserted.push_back(object);
            return true;
        });
    }
    // Runs even when a test stops at an ASSERT. That matters for the native paste hooks, whose
    // lambdas hold references to locals of the test that set them.
    void TearDown() override
    {
        CPlaceableBaseDo::SetInsertHook({});
        CImportMan::SetNativePasteHook({});
        FilterManager::SetInstance(nullptr);
    }

    // The file is closed when the function returns, so its bytes are on disk before a caller hands
    // the path on. A second call with the same name overwrites the first file.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    int ObjectCount() const { return int(doc.GetSpread(0)->GetCurrentLayer()->GetObjects().size()); }

    QTemporaryDir dir;
    CVantilDoc doc;
    CountingFilterManager filters;
    FakeImportHost host;
    // Declared after doc and host because it is given their addresses; being destroyed in reverse
    // order, it goes before them.
    CImportMan manager{&doc, &host};
    // Objects in the order they were inserted. Tests that paste several times clear it first, so
    // that front() is the newest paste.
    std::vector<CPtr<CBaseDo>> inserted;
};

} // namespace

TEST_F(ImportManTest, CanPasteWhatItHasAReaderFor)
{
    const QString picture = WriteFile(QStringLiteral("a.png"), ImportManPng(4, 4));
    struct Case {
        const char* name;
        // A function and not a ready object, because QMimeData cannot be copied; each case fills a
        // new one.
        std::function<void(QMimeData&)> fill;
        unsigned flags;
        bool editing;
        bool expected;
    };
    // The flags 4 and 5 differ in bit 1, the link flag, which is enough to refuse plain text. A
    // picture is refused while text is edited, and an address only counts when it is a local file.
    // The last case holds just "x", so the answer for native objects comes from the format's
    // presence and not from its contents.
    const Case kCases[] = {
        {"nothing", [](QMimeData&) {}, 4, false, false},
        {"text", [](QMimeData& d) { d.setText(QStringLiteral("hi")); }, 4, false, true},
        {"text with the link flag", [](QMimeData& d) { d.setText(QStringLiteral("hi")); }, 5, false, false},
        {"a picture", [](QMimeData& d) { d.setData(QStringLiteral("image/png"), ImportManPng(2, 2)); }, 4, false, true},
        {"a picture while text is edited",
         [](QMimeData& d) { d.setData(QStringLiteral("image/png"), ImportManPng(2, 2)); }, 4, true, false},
        {"a drawing", [](QMimeData& d) { d.setData(QStringLiteral("image/svg+xml"), kImportManSvg); }, 4, false, true},
        {"a local file", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(picture)}); }, 4, false, true},
        {"a remote address", [](QMimeData& d) { d.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))}); },
         4, false, false},
        {"our own objects",
         [](QMimeData& d) { d.setData(CImportMan::FormatMimeType(CImportMan::kSelectionFormat), "x"); }, 4, false,
         true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        c.fill(data);
        host.editing = c.editing;
        EXPECT_EQ(manager.CanPaste(&data, c.flags), c.expected);
    }
    EXPECT_FALSE(manager.CanPaste(nullptr, 4));
}

// The same data holds both forms. With any format allowed, the drawing wins and arrives as a curve
// object; asking for the bitmap format picks the PNG instead.
TEST_F(ImportManTest, ADrawingIsPreferredToAPictureUnlessThePictureIsAskedFor)
{
    QMimeData data;
    data.setData(QStringLiteral("image/svg+xml"), kImportManSvg);
    data.setData(QStringLiteral("image/png"), ImportManPng(8, 8));
    ASSERT_TRUE(manager.Paste(&data, CImportMan::kPaste, CPoint(), CImportMan::kAnyFormat, -1));
    ASSERT_EQ(host.placements, 1);
    auto* drawing = dynamic_cast<CPlaceableBaseDo*>(host.placed.get());
    ASSERT_TRUE(drawing);
    EXPECT_TRUE(dynamic_cast<CPolyCurveDo*>(drawing->GetObjects().front().get()));
    // The drawing is 40 x 20 pixels at 96 to the inch, and a pixel is 72000 / 96 = 750 units,
    // which gives 30000 x 15000.
    EXPECT_EQ(host.placedSize, CSize(30000, 15000));

    // This placement replaces the first one in the host, so drawing must not be used from here on.
    ASSERT_TRUE(manager.Paste(&data, CImportMan::kPaste, CPoint(), CImportMan::kDeviceIndependentBitmap, -1));
    auto* picture = dynamic_cast<CPlaceableBaseDo*>(host.placed.get());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(dynamic_cast<CNewBitmapDo*>(picture->GetObjects().front().get()));
}

TEST_F(ImportManTest, PicturesWithoutAResolutionArePlacedAt96DotsPerInch)
{
    struct Case {
        int dpi;
        CSize expected;
    };
    // 96 pixels at the assumed 96 dpi are one inch, 72000 units. At a stated 192 dpi they are half
    // an inch, 36000, so a resolution in the file takes precedence.
    const Case kCases[] = {{0, CSize(72000, 36000)}, {192, CSize(36000, 18000)}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dpi);
        QMimeData data;
        data.setData(QStringLiteral("image/png"), ImportManPng(96, 48, c.dpi));
        inserted.clear();
        // With flags 0 the object goes straight in through the insert hook, its top left corner at
        // the given point, and the host is not asked to place it.
        ASSERT_TRUE(manager.Paste(&data, 0, CPoint(1000, 2000), CImportMan::kAnyFormat, -1));
        ASSERT_EQ(inserted.size(), 1u);
        const CRect bounds = inserted[0]->GetRenderBounds();
        EXPECT_EQ(bounds.TopLeft(), CPoint(1000, 2000));
        EXPECT_EQ(CSize(bounds.Width(), bounds.Height()), c.expected);
    }
}

TEST_F(ImportManTest, BrokenOrOversizedPicturesInsertNothing)
{
    const QByteArray png = ImportManPng(40, 40);
    struct Case {
        const char* name;
        QByteArray bytes;
        long long limit;
        int refusals;
    };
    // The corrupt case has a valid PNG signature followed by junk, so it is recognised as a PNG
    // and fails later. The last one is intact, but its 40 x 40 = 1600 pixels are over the limit of
    // 1000. Only that one counts as a refusal for size.
    const Case kCases[] = {
        {"corrupt", QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(64, '\x5a'), FilterManager::kDefaultImageSizeLimit, 0},
        {"truncated", png.left(png.size() / 2), FilterManager::kDefaultImageSizeLimit, 0},
        {"over the limit", png, 1000, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        filters.SetImageSizeLimit(c.limit);
        // The filter manager serves all the cases, so the count has to start again for each.
        filters.refused = 0;
        const int before = ObjectCount();
        QMimeData clipboard;
        clipboard.setData(QStringLiteral("image/png"), c.bytes);
        EXPECT_FALSE(manager.Paste(&clipboard, 0, CPoint(), CImportMan::kAnyFormat, -1));
        QMimeData drop;
        drop.setUrls({QUrl::fromLocalFile(WriteFile(QStringLiteral("bad.png"), c.bytes))});
        // The same bytes again as a dropped file, since clipboard data and files must fail alike.
        EXPECT_FALSE(manager.Paste(&drop, 0, CPoint(), CImportMan::kAnyFormat, -1));
        EXPECT_EQ(ObjectCount(), before);
        EXPECT_EQ(host.placements, 0);
        // Twice the case's number, because the picture was offered once as data and once as a
        // file.
        EXPECT_EQ(filters.refused, 2 * c.refusals);
    }
    filters.SetImageSizeLimit(FilterManager::kDefaultImageSizeLimit);
}

TEST_F(ImportManTest, AFileListPastesOnlyItsFirstFile)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(WriteFile(QStringLiteral("first.png"), ImportManPng(96, 96))),
                  QUrl::fromLocalFile(WriteFile(QStringLiteral("second.png"), ImportManPng(48, 48)))});
    ASSERT_TRUE(manager.Paste(&data, 0, CPoint(0, 0), CImportMan::kAnyFormat, -1));
    ASSERT_EQ(inserted.size(), 1u);
    // The width tells the files apart: 96 pixels give 72000 units, while the second file's 48
    // would give 36000.
    EXPECT_EQ(inserted[0]->GetRenderBounds().Width(), 72000);
    EXPECT_EQ(CImportMan::GetDroppedFileName(&data), dir.filePath(QStringLiteral("first.png")));
}

TEST_F(ImportManTest, NativeDataThatDoesNotReadPastesNothing)
{
    // The clipboard side reads the data; here it finds nothing in it.
    int asked = 0;
    // The hook receives the native data and reports whether it pasted something. Returning false
    // here must make the whole paste fail.
    CImportMan::SetNativePasteHook([&asked](const QMimeData&, CVantilDoc&, int, unsigned, const CPoint&) {
        ++asked;
        return false;
    });
    const int before = ObjectCount();
    QMimeData data;
    data.setData(CImportMan::FormatMimeType(CImportMan::kPositionalFormat), "not an archive");
    EXPECT_FALSE(manager.Paste(&data, CImportMan::kPaste, CPoint(), CImportMan::kAnyFormat, -1));
    // Exactly one call: the data did reach the hook, and a failure is not tried again.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(host.placements, 0);
}

TEST_F(ImportManTest, ATextFormChosenInPasteSpecialMakesNewTextInThatFormWhateverElseTheDataHolds)
{
    int nativeAsked = 0;
    // Returns true so that, if it were asked, it would claim the paste and no text would appear in
    // inserted.
    CImportMan::SetNativePasteHook([&nativeAsked](const QMimeData&, CVantilDoc&, int, unsigned, const CPoint&) {
        ++nativeAsked;
        return true;
    });
    QMimeData data;
    data.setData(CImportMan::FormatMimeType(CImportMan::kPositionalFormat), "our own objects");
    data.setData(QStringLiteral("text/plain"), "Plain words");
    data.setData(QStringLiteral("text/rtf"), "{\\rtf1 Rich words}");
    const auto& forms = doc.GetTextRoot()->GetImporter().GetFormats();
    // The position of a form depends on the importer's own list, so the test looks it up by MIME
    // type and gets -1 when it is not there.
    const auto indexOf = [&forms](const char* mime) {
        for (size_t i = 0; i < forms.size(); ++i) {
            if (forms[i]->GetMimeType() == QLatin1String(mime))
                return int(i);
        }
        return -1;
    };
    struct Case {
        const char* form;
        const char* text;
    };
    // The two forms carry different words, so the text shows which was read. For RTF it also shows
    // that the markup was parsed and not pasted as it stands.
    for (const Case c : {Case{"text/rtf", "Rich words"}, Case{"text/plain", "Plain words"}}) {
        SCOPED_TRACE(c.form);
        const int index = indexOf(c.form);
        ASSERT_GE(index, 0);
        inserted.clear();
        // The last argument is the index of the chosen text form; the other tests pass -1 there,
        // as they choose none.
        ASSERT_TRUE(manager.Paste(&data, 0, CPoint(1000, 2000), 0, index));
        ASSERT_EQ(inserted.size(), 1u);
        CTextAtt* text = inserted.front()->GetTextAtts();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->GetText(), QString::fromLatin1(c.text));
        // The new text must belong to the document's own text root.
        EXPECT_EQ(text->GetRoot(), doc.GetTextRoot());
    }
    EXPECT_EQ(nativeAsked, 0) << "the objects on the clipboard were not what was chosen";

    // A form the data does not hold pastes nothing.
    QMimeData plainOnly;
    plainOnly.setText(QStringLiteral("words"));
    inserted.clear();
    // The loop above has already made sure that this index is not -1, so a form really is chosen
    // here and only the data lacks it.
    EXPECT_FALSE(manager.Paste(&plainOnly, 0, CPoint(), 0, indexOf("text/rtf")));
    EXPECT_TRUE(inserted.empty());
}

// While text is edited, plain text goes to the host's text and makes no object. The link flag
// turns this round: the text count stays at 1 and one placement appears.
TEST_F(ImportManTest, TextGoesIntoEditedTextUnlessLinked)
{
    QMimeData data;
    data.setText(QStringLiteral("Hello"));
    host.editing = true;
    EXPECT_TRUE(manager.Paste(&data, CImportMan::kPaste, CPoint(), CImportMan::kAnyFormat, -1));
    EXPECT_EQ(host.textPastes, 1);
    EXPECT_EQ(host.placements, 0);
    // Linked: a new text object to place instead.
    EXPECT_TRUE(manager.Paste(&data, CImportMan::kPaste | CImportMan::kLink, CPoint(), CImportMan::kAnyFormat, -1));
    EXPECT_EQ(host.textPastes, 1);
    EXPECT_EQ(host.placements, 1);
}

TEST(DroppedFiles, FoldersOnlyWhenAskedAndOnlyLocalFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("one"));
    QDir(dir.path()).mkdir(QStringLiteral("two"));
    // Written in a block of its own so that the file is closed before anything reads it.
    const QString picture = dir.filePath(QStringLiteral("p.png"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ImportManPng(2, 2));
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("one"))), QUrl::fromLocalFile(picture),
                  QUrl(QStringLiteral("https://example.org/x.png")), QUrl::fromLocalFile(dir.filePath(QStringLiteral("two")))});
    // Four addresses go in: two folders, a picture and a web address. Without folders only the
    // picture is left; with them there are three, as the web address is dropped both times.
    EXPECT_EQ(GetDroppedFilePaths(&data, false), std::vector<QString>{picture});
    EXPECT_EQ(GetDroppedFilePaths(&data, true).size(), 3u);
    FilterManager filters;
    // This test does not use the fixture, so it sets up a filter manager itself. The object is
    // local, and the pointer to it is taken back at the end.
    FilterManager::SetInstance(&filters);
    EXPECT_TRUE(CanImportDroppedFiles(&data));

    QMimeData none;
    none.setText(QStringLiteral("no files"));
    EXPECT_TRUE(GetDroppedFilePaths(&none, true).empty());
    // Data without files and a null pointer both simply answer no.
    EXPECT_FALSE(CanImportDroppedFiles(&none));
    EXPECT_FALSE(CanImportDroppedFiles(nullptr));
    FilterManager::SetInstance(nullptr);
}
