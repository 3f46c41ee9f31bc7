/*
 * Checks how a document is saved, reopened and turned away, using real files in a temporary
 * directory. The fixture builds a project of two spreads, which the tests send through DoSave,
 * OnSaveDocument or OnOpenDocument before looking at the document's state or the archive's
 * entries. When DoSave gets no name, a ChooserScope answers the file question, while messages go
 * to a scripted responder. The fork test unpacks a saved project, adds entries and zips it again
 * to get its input. The last tests feed in other kinds of file and check their classification and
 * the message an open gives.
 */
#include "LayerPictureSupport.h"
#include "ProjectBytesTestSupport.h"
#include "VantilDocTestSupport.h"

#include "document/Layer.h"
#include "document/SavePrompts.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlForks.h"
#include "platform/common/OCFileName.h"
#include "platform/uicore/DocTemplate.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using ProjectBytesTest::writeAll;
using ProjectBytesTest::zipOf;
// At 96 pixels an inch a pixel is 72000 / 96 = 750 units, so a square of half this side covers 48
// pixels.
constexpr int kVantilDocImportSide = 72000;   // one inch: 96 pixels in a layer picture

// Gives an empty array for an archive that does not open, for an entry that is not there and for
// an entry without data, so a caller cannot tell these apart.
QByteArray entryOf(const QString& path, const QString& name)
{
    OCCompressionArchive archive;
    QByteArray data;
    if (!archive.OpenArchive(path) || !archive.Extract(data, name))
        return {};
    return data;
}

// Lists the entries in archive order, leaving out any whose name or data cannot be read. An
// archive that does not open gives an empty list.
std::vector<std::pair<QString, QByteArray>> entriesOf(const QString& path)
{
    std::vector<std::pair<QString, QByteArray>> entries;
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path))
        return entries;
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        QString name;
        QByteArray data;
        if (archive.FindFile(i, &name) && archive.Extract(data, name))
            entries.emplace_back(name, data);
    }
    return entries;
}

// Answers the Save As file question for the life of a test: it records the question and answers with a path, or
// cancels when the path is empty.
class ChooserScope {
public:
    explicit ChooserScope(QString answer) : m_answer(std::move(answer))
    {
        // The installed function holds the address of this object and writes the request into its
        // fields, so it must not stay installed after the object is gone.
        SavePrompts::SetSaveName([this](const SavePrompts::SaveNameRequest& request) {
            ++shown;
            title = request.title;
            defaultFile = request.fileName;
            defaultExt = request.defaultExt;
            filter = request.filter;
            return m_answer;
        });
    }
    // Clears the hook whoever set it last, so two scopes must not overlap: the end of the first
    // would also remove the second.
    ~ChooserScope() { SavePrompts::SetSaveName({}); }
    // A copy would not be the object the hook writes to, yet its destructor would clear the hook.
    ChooserScope(const ChooserScope&) = delete;
    ChooserScope& operator=(const ChooserScope&) = delete;

    int shown = 0;
    QString title;
    QString defaultFile;
    QString defaultExt;
    QString filter;

private:
    QString m_answer;
};

// A project of two one-inch pages: a red square on the first spread's base layer, a blue one on its second
// layer "Top", a red one on the second spread.
class ImportFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Build(doc);
    }

    // Static and given its target, so tests can fill documents other than the fixture's own. It
    // returns nothing because ASSERT_EQ needs a void function; a failure there leaves Build but
    // not the calling test.
    static void Build(CVantilDoc& target)
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kVantilDocImportSide, kVantilDocImportSide));
        model.SetPageCount(2);
        target.InitFromDocModel(model, false);
        ASSERT_EQ(target.GetSpreadCount(), 2);
        CPtr<CLayer> top = MakePtr<CLayer>(QStringLiteral("Top"));
        target.GetSpread(0)->AddLayer(top, false);
        // The squares are placed from the corner of the pages rect, as the pages need not start at
        // the origin of the spread.
        const CRect pages = target.GetSpread(0)->GetPagesRect();
        // Despite the names, each rect is a quarter of the page: this one the top left, the next
        // the bottom right. In a 96 pixel picture they cover 0 to 48 and 48 to 96 both ways, so
        // (24, 24) and (72, 72) are their centres.
        const CRect leftHalf(pages.left, pages.top, pages.left + kVantilDocImportSide / 2, pages.top + kVantilDocImportSide / 2);
        const CRect rightHalf(pages.left + kVantilDocImportSide / 2, pages.top + kVantilDocImportSide / 2, pages.left + kVantilDocImportSide, pages.top + kVantilDocImportSide);
        target.AddObject(LayerPicture::Square(leftHalf, RGB(255, 0, 0)), 0, target.GetSpread(0)->GetLayer(0));
        target.AddObject(LayerPicture::Square(rightHalf, RGB(0, 0, 255)), 0, top);
        const CRect second = target.GetSpread(1)->GetPagesRect();
        target.AddObject(LayerPicture::Square(CRect(second.left, second.top, second.left + kVantilDocImportSide / 2,
                                                    second.top + kVantilDocImportSide / 2),
                                              RGB(255, 0, 0)),
                         1);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Declared before the document, so the document is destroyed first and the directory with its
    // files is removed after it.
    QTemporaryDir dir;
    CVantilDoc doc;
};

} // namespace

// ---- The save dialog ----

TEST_F(ImportFile, SaveWithoutANameAsksAndSavesToTheChosenName)
{
    // Ids other than 0 on the document and on a spread, so that their return to 0 after the save
    // can be seen.
    doc.SetServerId(41);
    doc.GetSpread(1)->SetServerId(42);
    doc.SetModifiedFlag(true);
    ChooserScope chooser(Path(QStringLiteral("chosen.mivo")));
    // The empty name makes DoSave ask for one. The second argument decides whether the document
    // takes over the chosen file, as here, or just writes a copy to it.
    ASSERT_TRUE(doc.DoSave(QString(), true));

    EXPECT_EQ(chooser.shown, 1);
    EXPECT_EQ(chooser.title, QStringLiteral("Save As"));
    EXPECT_EQ(chooser.defaultFile, QStringLiteral("Project1.mivo"));
    EXPECT_EQ(chooser.defaultExt, QStringLiteral(".mivo"));
    EXPECT_TRUE(chooser.filter.contains(QStringLiteral("|*.mivo|"))) << chooser.filter.toStdString();
    EXPECT_TRUE(chooser.filter.endsWith(QStringLiteral("|*.vnx||"))) << chooser.filter.toStdString();
    // The document takes the file.
    const QString saved = Path(QStringLiteral("chosen.mivo"));
    EXPECT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(doc.GetPathName(), saved);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetServerId(), 0);
    EXPECT_EQ(doc.GetSpread(1)->GetServerId(), 0);
    CVantilDoc reopened;
    EXPECT_TRUE(reopened.OnOpenDocument(saved));
}

// A template that notes what a document asks of it while it is saved: frame title updates and recent files.
class SaveAsNotingTemplate final : public CMultiDocTemplate {
public:
    // The overrides note the call and do not pass it on to the base class, so the lists hold
    // exactly what the document asked for.
    SaveAsNotingTemplate() : CMultiDocTemplate(1, [] { return std::make_unique<CVantilDoc>(); }) {}

    void UpdateFrameTitles(CDocument& document) override { titlesShown << document.GetTitle(); }
    void AddToRecentFileList(const QString& path) override { recent << path; }

    QStringList titlesShown;
    QStringList recent;
};

TEST_F(ImportFile, SaveAsProposesTheTitleAndTheProjectTakesTheFilesNameInItsWindowsAndRecentFiles)
{
    SaveAsNotingTemplate projects;
    // The template takes over the document, and the pointer kept here is for use while the
    // template lives.
    auto* project = static_cast<CVantilDoc*>(projects.AddDocument(std::make_unique<CVantilDoc>()));
    Build(*project);
    project->SetTitle(QStringLiteral("Mivo Project 2"));
    // Setting the title may itself have updated the frame titles, so the list is emptied before
    // the saves are watched.
    projects.titlesShown.clear();

    // A copy is only a copy: the project keeps its name.
    {
        // The block ends this chooser before the next one is installed, since its destructor
        // clears the hook for all.
        ChooserScope chooser(Path(QStringLiteral("copy.mivo")));
        ASSERT_TRUE(project->DoSave(QString(), false));
        EXPECT_EQ(chooser.defaultFile, QStringLiteral("Mivo Project 2.mivo"));
    }
    EXPECT_EQ(project->GetTitle(), QStringLiteral("Mivo Project 2"));
    EXPECT_TRUE(projects.titlesShown.isEmpty());
    EXPECT_TRUE(projects.recent.isEmpty());

    const QString saved = Path(QStringLiteral("card.mivo"));
    {
        ChooserScope chooser(saved);
        ASSERT_TRUE(project->DoSave(QString(), true));
        EXPECT_EQ(chooser.defaultFile, QStringLiteral("Mivo Project 2.mivo"));
    }
    // The expected title is worked out from the path by OCFileName, so the test does not fix how a
    // title is formed from a file name.
    const QString title = OCFileName(saved).GetTitle();
    EXPECT_EQ(project->GetPathName(), saved);
    EXPECT_EQ(project->GetTitle(), title);
    EXPECT_EQ(projects.titlesShown, QStringList{title});
    EXPECT_EQ(projects.recent, QStringList{saved});

    // Saving again under the same name proposes that name.
    ChooserScope again(saved);
    ASSERT_TRUE(project->DoSave(QString(), true));
    // The proposal is now the title as it stands, while the two earlier saves proposed the title
    // with .mivo added.
    EXPECT_EQ(again.defaultFile, title);
}

TEST_F(ImportFile, SaveCopyWithoutANameKeepsTheDocumentsFileAndState)
{
    doc.SetPathName(Path(QStringLiteral("own.mivo")));
    doc.SetModifiedFlag(true);
    ChooserScope chooser(Path(QStringLiteral("copy.mivo")));
    ASSERT_TRUE(doc.DoSave(QString(), false));
    EXPECT_EQ(chooser.title, QStringLiteral("Save Copy As"));
    // A document with a file proposes the name of that file without its directory.
    EXPECT_EQ(chooser.defaultFile, QStringLiteral("own.mivo"));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("copy.mivo"))).isFile());
    EXPECT_EQ(doc.GetPathName(), Path(QStringLiteral("own.mivo")));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ImportFile, CancelledSaveDialogWritesNothingAndChangesNothing)
{
    doc.SetServerId(41);
    doc.SetModifiedFlag(true);
    // Braces are needed: with round brackets this line would declare a function that returns a
    // ChooserScope.
    ChooserScope chooser{QString()};
    EXPECT_FALSE(doc.DoSave(QString(), true));
    EXPECT_EQ(chooser.shown, 1);
    // An empty directory shows that not even a temporary file was left behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetServerId(), 41);
    // The proposed name does not stick to the untitled document, so a later save still asks.
    EXPECT_TRUE(doc.GetPathName().isEmpty());
}

TEST_F(ImportFile, WithoutAnInstalledChooserTheResponderIsAskedAndNothingIsChosen)
{
    doc.SetModifiedFlag(true);
    // No ChooserScope is alive here, so the question goes to the responder. Its IDOK brings no
    // file name with it, and the save must end as if cancelled.
    OCScopedResponder responder{IDOK};
    EXPECT_FALSE(doc.DoSave(QString(), true));
    ASSERT_FALSE(responder->Asked().empty());
    EXPECT_EQ(responder->Asked()[0].kind, QStringLiteral("file"));
    EXPECT_EQ(responder->Asked()[0].caption, QStringLiteral("Save As"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(doc.IsModified());
}

// ---- Forks kept for later subsystems ----

namespace {

// A fork's bytes as this program writes them: values of several kinds and nested children.
QByteArray forkBytes(const char* name, bool classNamed)
{
    // The fork and its children are plain pointers got through this session, so it is kept until
    // the bytes have been written.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* fork = session->GetFork(name, true);
    if (classNamed)
        fork->PutValue("_class", CVariant(QStringLiteral("Lettrix::CRoot")));
    IClassProperty* child = fork->PutChild(classNamed ? "Stories" : "Brushes");
    child->PutValue("Count", CVariant(qint32(2)));
    // Holds an ampersand, both kinds of quote, angle brackets and characters outside ASCII, so a
    // slip in escaping or encoding would change the bytes.
    child->PutValue("Name", CVariant(QStringLiteral("Tom & Jerry's <\"brush\"> \u00e9\u4e2d")));
    child->PutValue("On", CVariant(true));
    IClassProperty* item = child->PutChild(IClassProperty::ITEM_TAG);
    item->PutValue("Width", CVariant(qint32(-7000)));
    // A child with no values of its own, which must be kept through a round trip just like the
    // filled ones.
    item->PutChild("Empty");
    QByteArray data;
    OCXmlErrorInfo error;
    // EXPECT and not ASSERT, because this function returns a value and ASSERT can be used in void
    // functions only.
    EXPECT_TRUE(WriteProperties(fork, data, error));
    return data;
}

} // namespace

TEST_F(ImportFile, TheStoryForkSurvivesOpenAndSaveByteForByteAndTheBrushesForkHoldsOnlyBrushesInUse)
{
    const QString plain = Path(QStringLiteral("plain.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(plain));
    // A new document has no brushes fork; its story fork holds its empty text root.
    EXPECT_TRUE(entryOf(plain, QStringLiteral("brushes.xml")).isEmpty());
    const QByteArray emptyRoot = entryOf(plain, QStringLiteral("story.xml"));
    EXPECT_FALSE(emptyRoot.isEmpty());

    const QByteArray brushes = forkBytes("brushes", false);
    const QByteArray story = forkBytes("story", true);
    auto entries = entriesOf(plain);
    entries.emplace_back(QStringLiteral("brushes.xml"), brushes);
    // The plain project already has a story.xml, so the list now holds two entries of that name.
    // The checks below expect the bytes appended here to be the ones that come back.
    entries.emplace_back(QStringLiteral("story.xml"), story);
    const QString withForks = Path(QStringLiteral("forks.mivo"));
    writeAll(withForks, zipOf(entries));

    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(withForks));
    const QString again = Path(QStringLiteral("again.mivo"));
    ASSERT_TRUE(opened.OnSaveDocument(again));
    // No line of the project uses a brush, so the fork is not written again.
    EXPECT_TRUE(entryOf(again, QStringLiteral("brushes.xml")).isEmpty());
    EXPECT_EQ(entryOf(again, QStringLiteral("story.xml")), story);
    // Saving once more over the same file keeps them still.
    ASSERT_TRUE(opened.OnSaveDocument(again));
    EXPECT_EQ(entryOf(again, QStringLiteral("story.xml")), story);

    // Opening another project drops them: they belong to the file they came from.
    ASSERT_TRUE(opened.OnOpenDocument(plain));
    const QString other = Path(QStringLiteral("other.mivo"));
    ASSERT_TRUE(opened.OnSaveDocument(other));
    EXPECT_TRUE(entryOf(other, QStringLiteral("brushes.xml")).isEmpty());
    // The story fork returns to the empty text root of the plain project, which shows that nothing
    // of the earlier file was carried along.
    EXPECT_EQ(entryOf(other, QStringLiteral("story.xml")), emptyRoot);
}

// ---- Layer pictures ----

TEST_F(ImportFile, LayerPicturesAreWrittenOnlyWhenAsked)
{
    const QString without = Path(QStringLiteral("without.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(without));
    for (const auto& [name, data] : entriesOf(without))
        EXPECT_TRUE(!name.endsWith(QStringLiteral(".png")) || name == QStringLiteral("preview.png")) << name.toStdString();

    doc.SetSaveLayerBitmaps(true);
    const QString with = Path(QStringLiteral("with.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(with));
    // The layer of each spread that holds objects of that colour, numbered from 1 as in the entry names.
    const auto layerWith = [this](int spread, bool named) {
        // Goes by name and content instead of a fixed index, so the test does not depend on where
        // AddLayer put the new layer. The result is the index plus 1, or 0 if no layer fits, a
        // number no entry has.
        const CPtr<CSpread> s = doc.GetSpread(spread);
        for (int l = 0; l < s->GetLayerCount(); ++l) {
            const bool top = s->GetLayer(l)->GetName() == QStringLiteral("Top");
            if (top == named && !s->GetLayer(l)->IsEmpty())
                return l + 1;
        }
        return 0;
    };
    // Both numbers start at 1 and the separators are backslashes: entry(1, 2) gives
    // Spreads\1\Layer2.png.
    const auto entry = [](int spread, int layer) { return QStringLiteral("Spreads\\%1\\Layer%2.png").arg(spread).arg(layer); };
    struct Case { QString entry; QPoint inside; QRgb colour; QPoint outside; };
    const Case kCases[] = {
        {entry(1, layerWith(0, false)), {24, 24}, qRgb(255, 0, 0), {72, 72}},
        {entry(1, layerWith(0, true)), {72, 72}, qRgb(0, 0, 255), {24, 24}},
        {entry(2, layerWith(1, false)), {24, 24}, qRgb(255, 0, 0), {72, 72}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.entry.toStdString());
        const QImage picture = QImage::fromData(entryOf(with, c.entry), "PNG");
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(96, 96));
        EXPECT_EQ(picture.pixel(c.inside), c.colour);
        // On the first spread the outside point of each picture lies in the other layer's square,
        // so a clear pixel there shows that the picture holds one layer and no page paper.
        EXPECT_EQ(qAlpha(picture.pixel(c.outside)), 0);
    }
    // One picture for every layer, and none beyond.
    for (int s = 0; s < doc.GetSpreadCount(); ++s) {
        const int layers = doc.GetSpread(s)->GetLayerCount();
        // Entry numbers run from 1 to the layer count, so the last one must exist and the next
        // must not.
        EXPECT_FALSE(entryOf(with, entry(s + 1, layers)).isEmpty());
        EXPECT_TRUE(entryOf(with, entry(s + 1, layers + 1)).isEmpty());
    }

    // The pictures lie beside the spread entries without disturbing them.
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(with));
    EXPECT_EQ(reopened.GetSpreadCount(), 2);
    EXPECT_EQ(reopened.GetSpread(0)->GetLayerCount(), doc.GetSpread(0)->GetLayerCount());
}

// ---- Other kinds of file ----

namespace {

// Makes a real picture of 4 by 4 pixels in memory, so the plain picture case does not rest on a
// file name alone.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(ImportFile, FilesAreToldApartByContentAndPicturesByExtension)
{
    using Kind = CVantilDoc::OpenKind;
    struct Case { const char* name; QByteArray content; Kind expected; };
    // Near misses sit beside the hits: a PDF mark after 500 spaces still counts, while a .pdf name
    // without the mark does not. An empty file counts as Empty with a project extension in either
    // case, and as Other with the rest, even .png.
    const Case kCases[] = {
        {"missing.mivo", QByteArray(), Kind::Missing},
        {"empty.mivo", QByteArray(""), Kind::Empty},
        {"EMPTY.VNX", QByteArray(""), Kind::Empty},
        {"empty.txt", QByteArray(""), Kind::Other},
        {"empty", QByteArray(""), Kind::Other},
        {"empty.png", QByteArray(""), Kind::Other},
        {"pack.zip", zipOf({{QStringLiteral("a.txt"), "x"}}), Kind::Archive},
        {"doc.pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj", Kind::Pdf},
        {"late.pdf", QByteArray(500, ' ') + "%PDF-1.4", Kind::Pdf},
        {"drawing.ai", "%PDF-1.5\n", Kind::Pdf},
        {"named.pdf", "not a pdf at all", Kind::Other},
        {"plain.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", Kind::Vector},
        {"prolog.svg", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made by hand -->\n"
                       "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" [ <!ENTITY x \"y\"> ]>\n<svg>", Kind::Vector},
        {"prefixed.xml", "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\">", Kind::Vector},
        {"page.svg", "<html><svg/></html>", Kind::Other},
        {"svgfont.svg", "<svgfont/>", Kind::Other},
        {"figure.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n", Kind::Vector},
        {"dos.eps", "\xC5\xD0\xD3\xC6 binary", Kind::Vector},
        {"print.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n", Kind::Other},
        {"photo.png", pngBytes(), Kind::Picture},
        {"PHOTO.PNG", "whatever", Kind::Picture},
        {"clip.wmf", "\xD7\xCD\xC6\x9A", Kind::Picture},
        {"notes.txt", "just text", Kind::Other},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromLatin1(c.name));
        // The missing case is never written, so the path really has no file; an empty one would be
        // classified differently.
        if (c.expected != Kind::Missing)
            writeAll(path, c.content);
        EXPECT_EQ(CVantilDoc::ClassifyOpenFile(path), c.expected);
    }
    // A regular file of size 0 that is no project: it must not open as a new one.
    if (QFileInfo(QStringLiteral("/proc/self/mem")).isFile())
        EXPECT_EQ(CVantilDoc::ClassifyOpenFile(QStringLiteral("/proc/self/mem")), Kind::Other);
}

TEST_F(ImportFile, FilesThatCannotBeOpenedGiveOneMessageAndLeaveTheDocumentEmpty)
{
    // The message is the start of the expected text, not the whole of it, since the rest can hold
    // the path.
    struct Case { const char* name; QByteArray content; const char* message; };
    const Case kCases[] = {
        {"doc.pdf", "%PDF-1.7\n1 0 obj", "Unable to import PDF"},
        {"drawing.ai", "%PDF-1.5\n", "Mivora can only import Adobe Illustrator Files"},
        {"old.ai", "%!PS-Adobe-2.0\n", "Mivora can only import Adobe Illustrator Files"},
        {"image.svg", "<svg/>", ""},
        {"figure.eps", "%!PS-Adobe-3.0 EPSF-3.0\n", "This file:"},
        {"photo.png", "\x89PNG\r\n\x1a\n broken", "This file:"},
        {"clip.emf", "\x01\x00\x00\x00", "This file:"},
        {"pack.zip", zipOf({{QStringLiteral("a.txt"), "x"}}), "This file:"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromLatin1(c.name));
        writeAll(path, c.content);
        CVantilDoc target;
        // The document is filled with two spreads first, so a count of 0 after the failed open
        // shows that the old contents were dropped.
        Build(target);
        OCScopedResponder responder{IDOK};
        EXPECT_FALSE(target.OnOpenDocument(path));
        EXPECT_EQ(target.GetSpreadCount(), 0);
        // Exactly one message: a second one from a deeper level of the open would fail here.
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_TRUE(responder->Asked()[0].text.startsWith(QString::fromLatin1(c.message)))
            << responder->Asked()[0].text.toStdString();
        // The text must tell the user something about the file, either the .ai extension or the
        // full path.
        EXPECT_TRUE(responder->Asked()[0].text.contains(QStringLiteral(".ai")) ||
                    responder->Asked()[0].text.contains(path));
    }
}

TEST_F(ImportFile, QuietOpenOfAnUnsupportedKindShowsNothing)
{
    const QString path = Path(QStringLiteral("doc.pdf"));
    writeAll(path, "%PDF-1.7\n");
    doc.SetQuietLoad(true);
    OCScopedResponder responder;
    // A quiet load holds back the message but not the failure: the result is still false, and the
    // two spreads from SetUp are gone.
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_TRUE(responder->Asked().empty());
    EXPECT_EQ(doc.GetSpreadCount(), 0);
}
