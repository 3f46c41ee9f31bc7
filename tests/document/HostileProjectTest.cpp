// Crafted projects that once overflowed the stack, ran out of time and memory, or mixed up pictures, and the
// pictures a project stores: each opens, keeps what is sound and drops the rest.
#include "ProjectBytesTestSupport.h"
#include "objects/FilledDoTestSupport.h"
#include "tests/attributes/SharedBitmapTestSupport.h"

#include "attributes/BitmapTableVn.h"
#include "attributes/FillSharedBitmap.h"
#include "attributes/SharedBitmap.h"
#include "attributes/SharedBitmapRef.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/ProjectFile.h"
#include "document/VnDocModel.h"
#include "objects/FilledDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using ProjectBytesTest::writeAll;
using ProjectBytesTest::zipOf;
using Entries = std::vector<std::pair<QString, QByteArray>>;

constexpr int kHostileProjectSide = 720000;

// A one-page project with one box on its layer; the box gets the fill when one is given.
void Build(CVantilDoc& doc, const CFill* fill = nullptr)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kHostileProjectSide, kHostileProjectSide));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
    CPtr<CPolyCurveDo> box = FilledTest::Curve(FilledTest::Rect(CRect(10000, 10000, 60000, 60000)));
    if (fill)
        box->SetBrushFill(fill, false, false);
    doc.AddObject(CPtr<CBaseDo>(box.get()), 0);
}

// Reads the archive's entries in index order, an order one test later reverses. An archive that
// cannot be opened is recorded as a failure, and an entry that cannot be found or extracted is
// left out.
Entries EntriesOf(const QString& path)
{
    Entries entries;
    OCCompressionArchive archive;
    EXPECT_TRUE(archive.OpenArchive(path));
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        QString name;
        QByteArray content;
        if (archive.FindFile(i, &name) && archive.Extract(content, name))
            entries.emplace_back(name, content);
    }
    return entries;
}

// Whether one of the project's entries is exactly these bytes.
bool HoldsEntry(const QString& path, const QByteArray& bytes)
{
    for (const auto& [name, content] : EntriesOf(path)) {
        if (content == bytes)
            return true;
    }
    return false;
}

// Gives a reference into the list, so callers can change an entry in place; it is good only until
// the list grows. A missing name records a failure and yields a shared empty array in its place.
QByteArray& EntryNamed(Entries& entries, const QString& name)
{
    for (auto& [entryName, content] : entries) {
        if (entryName == name)
            return content;
    }
    static QByteArray none;
    ADD_FAILURE() << "no entry " << name.toStdString();
    return none;
}

// The objects on the spread's layers, counted.
int ObjectCount(const CVantilDoc& doc)
{
    int count = 0;
    const CPtr<CSpread> spread = doc.GetSpread(0);
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l)
        count += spread->GetLayer(l)->GetObjectCount();
    return count;
}

CPtr<CFilledDo> FirstFilled(const CVantilDoc& doc)
{
    const CPtr<CSpread> spread = doc.GetSpread(0);
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; i < layer->GetObjectCount(); ++i) {
            if (auto* filled = dynamic_cast<CFilledDo*>(layer->GetObject(i).get()))
                return CPtr<CFilledDo>(filled);
        }
    }
    return nullptr;
}

// Null both when there is no filled shape and when its fill is of another class, so callers assert
// before use. The pointer is borrowed from the shape, so the document must outlive it.
const CFillSharedBitmap* PictureFill(const CVantilDoc& doc)
{
    const CPtr<CFilledDo> filled = FirstFilled(doc);
    return filled ? dynamic_cast<const CFillSharedBitmap*>(filled->GetBrushFill(false, false)) : nullptr;
}

// The photos on the layers of spread `index`.
std::vector<CPtr<CNewBitmapDo>> Photos(const CVantilDoc& doc, int index = 0)
{
    // Spreads count from 0, while their entries are named from 1: index 2 is Spreads/3.xml.
    std::vector<CPtr<CNewBitmapDo>> photos;
    const CPtr<CSpread> spread = doc.GetSpread(index);
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; i < layer->GetObjectCount(); ++i) {
            if (auto* photo = dynamic_cast<CNewBitmapDo*>(layer->GetObject(i).get()))
                photos.emplace_back(photo);
        }
    }
    return photos;
}

// While it lives, pictures over `pixels` are not decoded, as a 96-megapixel photo is over the usual limit.
class ScopedDecodeLimit {
public:
    // Uses the installed manager when there is one and its own fallback otherwise, and installs
    // the one in use, so the limit takes effect even where no manager was set up.
    explicit ScopedDecodeLimit(long long pixels)
        : m_installed(OrvexGDI::FilterManager::GetInstance()), m_filters(m_installed ? *m_installed : m_fallback)
    {
        OrvexGDI::FilterManager::SetInstance(&m_filters);
        // The old limit is read before the new one is set, or the destructor would restore the
        // wrong value.
        m_limit = m_filters.GetImageSizeLimit();
        m_filters.SetImageSizeLimit(pixels);
    }
    // Puts back the limit on the manager that was in use, then the instance pointer, which returns
    // to null if none was installed. This must happen before m_fallback is destroyed, as the
    // installed pointer may refer to it.
    ~ScopedDecodeLimit()
    {
        m_filters.SetImageSizeLimit(m_limit);
        OrvexGDI::FilterManager::SetInstance(m_installed);
    }
    // A copy would put the limit back a second time, and its reference could point into the
    // fallback of another object.
    ScopedDecodeLimit(const ScopedDecodeLimit&) = delete;
    ScopedDecodeLimit& operator=(const ScopedDecodeLimit&) = delete;

private:
    // The order of these members matters: they are initialised as declared, and m_filters is bound
    // from m_installed and m_fallback, so it must come after both.
    OrvexGDI::FilterManager m_fallback;
    OrvexGDI::FilterManager* m_installed;
    OrvexGDI::FilterManager& m_filters;
    long long m_limit = 0;
};

// Wraps an object as the content of a resource entry. A slash may not stand in an XML element
// name, so the root for number 7 is spelt resources_x002F_7, with the slash written as its code.
QByteArray Resource(int number, const QByteArray& object)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources_x002F_" + QByteArray::number(number) + ">"
           + object + "</resources_x002F_" + QByteArray::number(number) + ">\n";
}

// Saves one sound project in SetUp and keeps its entries in memory; a test alters a copy of them,
// zips it and opens the result. A difference in outcome then comes from the alteration alone.
class HostileProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CVantilDoc doc;
        Build(doc);
        const QString good = dir.filePath(QStringLiteral("good.mivo"));
        ASSERT_TRUE(doc.OnSaveDocument(good));
        entries = EntriesOf(good);
        goodObjects = ObjectCount(doc);
        ASSERT_EQ(goodObjects, 1);
    }

    // The project with extra items in the first object list of its spread and extra entries; opened.
    void Open(const QByteArray& items, const Entries& extra, CVantilDoc& opened)
    {
        Entries crafted = entries;
        QByteArray& spread = EntryNamed(crafted, QStringLiteral("Spreads/1.xml"));
        const qsizetype at = spread.indexOf("<Objects>");
        ASSERT_GE(at, 0) << spread.constData();
        // The size of the literal counts its closing zero, so 1 is taken off: the items go in 9
        // characters after the start of the tag, ahead of the sound box.
        spread.insert(at + qsizetype(sizeof "<Objects>" - 1), items);
        // Adding entries can move the list's storage, which would leave the spread reference
        // dangling, so this comes after the last use of it.
        crafted.insert(crafted.end(), extra.begin(), extra.end());
        const QString path = dir.filePath(QStringLiteral("crafted.mivo"));
        writeAll(path, zipOf(crafted));
        ASSERT_TRUE(opened.OnOpenDocument(path));
    }

    QTemporaryDir dir;
    Entries entries;
    int goodObjects = 0;
};

} // namespace

// References that lead back into the resource being made, and forty resources each naming the next twice
// (2^40 objects if each reference built its resource anew): refused, and the rest of the project loads.
TEST_F(HostileProject, ResourceReferencesThatRecurseOrMultiplyAreRefused)
{
    Entries chain;
    // Resource 10 names 11 twice, 11 names 12 twice, and so on to 49, which names 50. No reference
    // leads back, so this chain tests the multiplying alone.
    for (int n = 10; n < 50; ++n) {
        const QByteArray next = QByteArray::number(n + 1);
        chain.emplace_back(QStringLiteral("resources/%1.xml").arg(n),
                           Resource(n, "<_object _class=\"CGroupDo\"><Objects><_item _ref=\"" + next + "\"/><_item _ref=\""
                                           + next + "\"/></Objects></_object>"));
    }
    chain.emplace_back(QStringLiteral("resources/50.xml"), Resource(50, "<_object _class=\"CPolyCurveDo\"/>"));
    struct Case {
        const char* name;
        QByteArray items;
        Entries resources;
    };
    // The item placed in the spread is the way into each set of resources: the first two cases
    // loop after one and two steps, and the third does so through a colour's reference instead of
    // an object list.
    const Case kCases[] = {
        {"a group holding itself", "<_item _ref=\"1\"/>",
         {{"resources/1.xml", Resource(1, "<_object _class=\"CGroupDo\"><Objects><_item _ref=\"1\"/></Objects></_object>")}}},
        {"two resources naming each other", "<_item _ref=\"2\"/>",
         {{"resources/2.xml", Resource(2, "<_object _class=\"CGroupDo\"><Objects><_item _ref=\"3\"/></Objects></_object>")},
          {"resources/3.xml", Resource(3, "<_object _class=\"CGroupDo\"><Objects><_item _ref=\"2\"/></Objects></_object>")}}},
        {"a linked colour naming its own resource", "<_item _ref=\"4\"/>",
         {{"resources/4.xml", Resource(4, "<_object _class=\"CLinkedColour\"><RefColour _ref=\"4\"/></_object>")}}},
        {"forty resources each naming the next twice", "<_item _ref=\"10\"/>", chain},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CVantilDoc opened;
        Open(c.items, c.resources, opened);
        // Neither the item nor anything it names may be added, and the sound box stays, so the
        // count is still 1.
        EXPECT_EQ(ObjectCount(opened), goodObjects);
    }
}

// Projects refused as a whole say why, in the words of their one message: the part that nests too deeply or
// declares entities, a spread part that is not well-formed, a part or the pages missing, a damaged archive, and
// paths that name no regular file.
TEST_F(HostileProject, ARefusedProjectSaysWhyInItsMessage)
{
    // 70 levels are over the limit of 64 named in the message. The tags are closed again, so the
    // part is well-formed and depth is the only thing wrong with it.
    QByteArray nested = "<?xml version=\"1.0\"?>\n";
    for (int i = 0; i < 70; ++i)
        nested += "<a>";
    for (int i = 0; i < 70; ++i)
        nested += "</a>";
    const auto with = [this](const QString& name, const QByteArray& content) {
        Entries crafted = entries;
        EntryNamed(crafted, name) = content;
        return zipOf(crafted);
    };
    // Works by prefix, so that Spreads/ takes out all the spread parts at once.
    const auto without = [this](const QString& prefix) {
        Entries crafted;
        for (const auto& entry : entries) {
            if (!entry.first.startsWith(prefix))
                crafted.push_back(entry);
        }
        return zipOf(crafted);
    };
    // The name doubles as the file name. The reason is text the failure must contain, not the
    // whole of it: for the badly formed spread it stops at the colon, before the details.
    struct Case {
        const char* name;
        QByteArray bytes;   // none: the path is made otherwise
        QString reason;
    };
    // The first 200 bytes leave out the directory that a zip keeps at its end, so damaged.mivo
    // cannot be read as an archive.
    const Case kCases[] = {
        {"deep.mivo", with(QStringLiteral("document.xml"), nested),
         QStringLiteral("Its part \"document.xml\" nests too deeply (more than 64 levels).")},
        {"laughs.mivo",
         with(QStringLiteral("document.xml"), "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aa\">]><d v=\"&a;\"/>"),
         QStringLiteral("Its part \"document.xml\" declares entities, which no project does.")},
        {"spread.mivo", with(QStringLiteral("Spreads/1.xml"), "<a><b></a>"),
         QStringLiteral("Its part \"Spreads/1.xml\" is not well-formed: ")},
        {"nodocument.mivo", without(QStringLiteral("document.xml")), QStringLiteral("It has no document part.")},
        {"nopages.mivo", without(QStringLiteral("Spreads/")), QStringLiteral("It holds no pages.")},
        {"damaged.mivo", zipOf(entries).left(200), QStringLiteral("damaged.mivo")},
        {"folder.mivo", QByteArray(), QStringLiteral("It is a folder.")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        // Empty content stands for the folder case: a directory is made at the path instead of a
        // file.
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(path));
        else
            writeAll(path, c.bytes);
        CVantilDoc opened;
        // The responder answers the message with OK and records it, so no dialog waits for a user
        // and its text can be checked.
        OCScopedResponder responder{IDOK};
        EXPECT_FALSE(opened.OnOpenDocument(path));
        EXPECT_TRUE(opened.GetOpenFailure().Failed());
        EXPECT_TRUE(opened.GetOpenFailure().GetReason().contains(c.reason)) << opened.GetOpenFailure().GetReason().toStdString();
        ASSERT_EQ(responder->Asked().size(), 1u);
        const QString text = responder->Asked()[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("This file:\n\n") + path + QStringLiteral("\n\ncannot be opened as a project.\n\n")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(opened.GetOpenFailure().GetReason())) << text.toStdString();
    }
    // A device is no file to open either; a sound project after a refusal carries no failure.
    if (QFileInfo(QStringLiteral("/dev/null")).exists()) {
        // Both openings use one document, so a failure left over from the refused one would show
        // in the last check.
        CVantilDoc opened;
        OCScopedResponder responder{IDOK};
        EXPECT_FALSE(opened.OnOpenDocument(QStringLiteral("/dev/null")));
        EXPECT_EQ(opened.GetOpenFailure().GetReason(), QStringLiteral("It is not a regular file."));
        EXPECT_TRUE(opened.OnOpenDocument(dir.filePath(QStringLiteral("good.mivo"))));
        EXPECT_FALSE(opened.GetOpenFailure().Failed());
    }
}

// Widths and heights from files are measured in 64 bits: a fit rectangle from INT_MIN to INT_MAX is refused.
TEST_F(HostileProject, AQuickShapeTooWideToMeasureOpensWithoutItsRectangle)
{
    CVantilDoc opened;
    // The width is 2147483647 + 2147483648 = 4294967295, more than a signed 32-bit number holds.
    // The shape itself is kept, so the count goes up by one.
    Open("<_item _class=\"CQShapeDo\" FitRect=\"-2147483648,0,2147483647,10\"/>", {}, opened);
    EXPECT_EQ(ObjectCount(opened), goodObjects + 1);
    const CPtr<CSpread> spread = opened.GetSpread(0);
    // The bounds are asked for only to run the measuring code on what was read; no value is
    // expected of them.
    for (int l = 0; l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; i < layer->GetObjectCount(); ++i)
            (void)layer->GetObject(i)->GetBounds();
    }
}

// A picture is stored as it came (the file's own bytes and its name), and comes back so.
TEST(ProjectPictures, APictureFillKeepsItsFileBytesAndNameThroughSaveAndOpen)
{
    QTemporaryDir dir;
    const QString picture = SharedBitmapTest::UniquePictureFile(dir.path(), "JPG");
    const QByteArray original = ReadAll(picture);
    ASSERT_FALSE(original.isEmpty());
    const QString path = dir.filePath(QStringLiteral("photo.mivo"));
    {
        const CFillSharedBitmap fill{CSharedBitmapRef(picture)};
        CVantilDoc doc;
        Build(doc, &fill);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    EXPECT_TRUE(HoldsEntry(path, original)) << "the JPEG's own bytes are an entry of the project";

    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    const CFillSharedBitmap* fill = PictureFill(opened);
    ASSERT_TRUE(fill);
    // A default bitmap is the placeholder, so this is ruled out before GetBitmap is followed to
    // the resource.
    ASSERT_FALSE(fill->GetSharedBitmap().IsDefault());
    const CPtr<BitmapResource> resource = fill->GetSharedBitmap().GetBitmap()->GetResource();
    ASSERT_TRUE(resource);
    ASSERT_TRUE(resource->GetResourceData());
    EXPECT_EQ(resource->GetResourceData()->GetData(), original);
    EXPECT_EQ(resource->GetFileName(), picture);
    EXPECT_EQ(resource->GetOriginalSize(), CSize(8, 6));
}

// A picture over the size the program decodes opens as the placeholder, says so, and is saved back unchanged.
TEST(ProjectPictures, APictureThatIsNotDecodedIsToldAboutAndSavedUnchanged)
{
    QTemporaryDir dir;
    const QString picture = SharedBitmapTest::UniquePictureFile(dir.path(), "JPG");
    const QByteArray original = ReadAll(picture);
    ASSERT_FALSE(original.isEmpty());
    const QString path = dir.filePath(QStringLiteral("photo.mivo"));
    const QString again = dir.filePath(QStringLiteral("again.mivo"));
    {
        const CFillSharedBitmap fill{CSharedBitmapRef(picture)};
        CVantilDoc doc;
        Build(doc, &fill);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    // Another project's copy of the picture in the table would be shared instead of decoded.
    CBitmapTableVn::Instance().PurgeUnreferenced();
    {
        // Three answers are queued, so the messages of opening and saving are met with OK.
        OCScopedResponder answers{IDOK, IDOK, IDOK};
        CVantilDoc opened;
        // Only the opening runs under the limit of 10 pixels, which the picture's 48 exceed; the
        // saving below runs without it and still has to write the kept bytes.
        bool read = false;
        {
            // The 8 x 6 picture is now over the limit.
            const ScopedDecodeLimit limit(10);
            read = opened.OnOpenDocument(path);
        }
        ASSERT_TRUE(read);
        const CFillSharedBitmap* fill = PictureFill(opened);
        ASSERT_TRUE(fill);
        EXPECT_TRUE(fill->GetSharedBitmap().IsDefault()) << "the placeholder is shown";
        // The undecoded picture stays with the reference beside the placeholder; this is what the
        // save further down writes.
        EXPECT_TRUE(fill->GetSharedBitmap().GetKeptPicture());
        bool told = false;
        for (const OCModalRequest& asked : answers->Asked())
            told = told || asked.text.contains(QStringLiteral("placeholder"));
        EXPECT_TRUE(told) << "the user hears that a placeholder stands in";
        ASSERT_TRUE(opened.OnSaveDocument(again));
    }
    EXPECT_TRUE(HoldsEntry(again, original)) << "the picture's own bytes are saved again, not the placeholder";

    // No limit is set here, so this also shows that the second file holds a picture that can be
    // decoded, not merely the same bytes somewhere.
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(again));
    const CFillSharedBitmap* fill = PictureFill(reopened);
    ASSERT_TRUE(fill);
    EXPECT_FALSE(fill->GetSharedBitmap().IsDefault()) << "within the limit it decodes again";
}

// A photo kept undecoded behind its placeholder is copied with its bytes, duplicated or pasted (a paste clones
// with resources), so that every copy saves them back.
TEST(ProjectPictures, CopiesOfAnUndecodedPhotoKeepItsBytes)
{
    QTemporaryDir dir;
    const QString picture = SharedBitmapTest::UniquePictureFile(dir.path(), "JPG");
    const QByteArray original = ReadAll(picture);
    ASSERT_FALSE(original.isEmpty());
    const QString path = dir.filePath(QStringLiteral("photo.mivo"));
    const QString again = dir.filePath(QStringLiteral("again.mivo"));
    {
        CVantilDoc doc;
        Build(doc);
        const CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
        ASSERT_TRUE(resource->EmbedFile(picture));
        doc.AddObject(CPtr<CBaseDo>(MakePtr<CNewBitmapDo>(resource).get()), 0);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    // Lets go of the decoded copy left by the document just closed, or the opening below could
    // find it in the table and not need to decode.
    CBitmapTableVn::Instance().PurgeUnreferenced();
    {
        OCScopedResponder answers{IDOK, IDOK, IDOK};
        CVantilDoc opened;
        {
            const ScopedDecodeLimit limit(10);
            ASSERT_TRUE(opened.OnOpenDocument(path));
        }
        const std::vector<CPtr<CNewBitmapDo>> photos = Photos(opened);
        ASSERT_EQ(photos.size(), 1u);
        // Having no resource is how the photo shows that it was not decoded; the check makes sure
        // that the copies below are made from that state.
        ASSERT_FALSE(photos[0]->GetBitmapResource()) << "the placeholder stands in";
        opened.AddObject(photos[0]->Duplicate(false), 0);
        opened.AddObject(photos[0]->CloneWithResources(), 0);
        ASSERT_TRUE(opened.OnSaveDocument(again));
    }
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(again));
    const std::vector<CPtr<CNewBitmapDo>> photos = Photos(reopened);
    ASSERT_EQ(photos.size(), 3u);
    for (const CPtr<CNewBitmapDo>& photo : photos) {
        const CPtr<BitmapResource> resource = photo->GetBitmapResource();
        ASSERT_TRUE(resource);
        EXPECT_TRUE(resource->GetLtBitmap()) << "within the limit it decodes again";
        ASSERT_TRUE(resource->GetResourceData());
        EXPECT_EQ(resource->GetResourceData()->GetData(), original);
    }
}

// A picture on the first and the last of three spreads is written with the first spread and named by the last;
// spreads are read one entry at a time, and whichever of the two entries is read first (their contents swapped,
// the archive's entries in reverse order), both photos show the one picture.
TEST(ProjectPictures, APictureTwoSpreadsShareIsOneWhicheverSpreadIsReadFirst)
{
    QTemporaryDir dir;
    const QString picture = SharedBitmapTest::UniquePictureFile(dir.path(), "PNG");
    const QByteArray original = ReadAll(picture);
    ASSERT_FALSE(original.isEmpty());
    const QString path = dir.filePath(QStringLiteral("shared.mivo"));
    {
        CVantilDoc doc;
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kHostileProjectSide, kHostileProjectSide));
        // Each page gets a spread of its own, as the check for three spreads after opening
        // confirms; the photos go on spreads 0 and 2 and leave 1 empty.
        model.SetPageCount(3);
        doc.InitFromDocModel(model, false);
        const CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
        ASSERT_TRUE(resource->EmbedFile(picture));
        doc.AddObject(CPtr<CBaseDo>(MakePtr<CNewBitmapDo>(resource).get()), 0);
        // Both photos hold one resource object, which is what lets the save write it once and
        // refer to it the second time.
        doc.AddObject(CPtr<CBaseDo>(MakePtr<CNewBitmapDo>(resource).get()), 2);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    const Entries saved = EntriesOf(path);
    {
        Entries copy = saved;
        // Confirms the form the cases below rely on: the first spread defines the picture with an
        // id and the last refers to it. Without that, swapping them would test nothing.
        ASSERT_TRUE(EntryNamed(copy, QStringLiteral("Spreads/1.xml")).contains("_id=\""));
        ASSERT_TRUE(EntryNamed(copy, QStringLiteral("Spreads/3.xml")).contains("_ref=\""));
    }
    struct Case {
        const char* name;
        bool swapped;
        bool reversed;
    };
    const Case kCases[] = {{"as saved", false, false}, {"reference first", true, false},
                           {"entries reversed", false, true}, {"both", true, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Entries crafted = saved;
        // Each of the two spreads holds just one photo, so the same counts are expected after the
        // swap, but Spreads/1.xml now has the reference and Spreads/3.xml the picture.
        if (c.swapped)
            std::swap(EntryNamed(crafted, QStringLiteral("Spreads/1.xml")), EntryNamed(crafted, QStringLiteral("Spreads/3.xml")));
        if (c.reversed)
            std::reverse(crafted.begin(), crafted.end());
        const QString craftedPath = dir.filePath(QStringLiteral("crafted.mivo"));
        writeAll(craftedPath, zipOf(crafted));
        // Each case must get the picture from its own archive, not from what the case before left
        // in the table.
        CBitmapTableVn::Instance().PurgeUnreferenced();
        CVantilDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(craftedPath));
        ASSERT_EQ(opened.GetSpreadCount(), 3);
        EXPECT_TRUE(Photos(opened, 1).empty());
        const std::vector<CPtr<CNewBitmapDo>> first = Photos(opened, 0);
        const std::vector<CPtr<CNewBitmapDo>> last = Photos(opened, 2);
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(last.size(), 1u);
        const CPtr<BitmapResource> resource = first[0]->GetBitmapResource();
        ASSERT_TRUE(resource);
        // Pointers are compared, since two equal copies of the picture would pass a comparison by
        // content.
        EXPECT_EQ(last[0]->GetBitmapResource().get(), resource.get());
        EXPECT_TRUE(resource->GetLtBitmap());
        ASSERT_TRUE(resource->GetResourceData());
        EXPECT_EQ(resource->GetResourceData()->GetData(), original);
    }
}

// Two projects whose pictures carry the same id: each shows its own, whichever was opened first.
TEST(ProjectPictures, AProjectNamingAnotherProjectsPictureIdShowsItsOwnPicture)
{
    QTemporaryDir dir;
    const CPtr<CLtBitmap> first = SharedBitmapTest::UniqueBitmap();
    const CPtr<CLtBitmap> second = SharedBitmapTest::UniqueBitmap();
    const QString firstPath = dir.filePath(QStringLiteral("first.mivo"));
    const QString secondPath = dir.filePath(QStringLiteral("second.mivo"));
    QString firstId;
    QString secondId;
    {
        const CFillSharedBitmap firstFill{CSharedBitmapRef(first.get())};
        const CFillSharedBitmap secondFill{CSharedBitmapRef(second.get())};
        firstId = firstFill.GetSharedBitmap().GetBitmap()->GetId();
        secondId = secondFill.GetSharedBitmap().GetBitmap()->GetId();
        CVantilDoc one;
        Build(one, &firstFill);
        ASSERT_TRUE(one.OnSaveDocument(firstPath));
        CVantilDoc two;
        Build(two, &secondFill);
        ASSERT_TRUE(two.OnSaveDocument(secondPath));
    }
    // The second project names the first one's id.
    Entries crafted = EntriesOf(secondPath);
    int renamed = 0;
    for (auto& [name, content] : crafted) {
        // Counted before the replacing, since afterwards the id is gone from the content.
        renamed += int(content.count(secondId.toUtf8()));
        content.replace(secondId.toUtf8(), firstId.toUtf8());
    }
    // If the id were nowhere in the entries, nothing would have been replaced and the test would
    // pass without showing anything.
    ASSERT_GT(renamed, 0);
    writeAll(secondPath, zipOf(crafted));

    CVantilDoc one;
    ASSERT_TRUE(one.OnOpenDocument(firstPath));
    // The first project stays open, so its picture is in use under the id while the second, naming
    // that id, is read.
    CVantilDoc two;
    ASSERT_TRUE(two.OnOpenDocument(secondPath));
    const CFillSharedBitmap* oneFill = PictureFill(one);
    const CFillSharedBitmap* twoFill = PictureFill(two);
    ASSERT_TRUE(oneFill && twoFill);
    const auto* onePicture = dynamic_cast<const CLtBitmap*>(oneFill->GetSharedBitmap().GetImage());
    const auto* twoPicture = dynamic_cast<const CLtBitmap*>(twoFill->GetSharedBitmap().GetImage());
    ASSERT_TRUE(onePicture && twoPicture);
    EXPECT_TRUE(*onePicture == *first);
    EXPECT_TRUE(*twoPicture == *second) << "its own picture, not the first project's";
    // The two documents hold separate bitmaps though their files name one id; the id itself still
    // finds the first project's picture.
    EXPECT_NE(oneFill->GetSharedBitmap().GetBitmap(), twoFill->GetSharedBitmap().GetBitmap());
    EXPECT_EQ(CBitmapTableVn::Instance().Find(firstId), oneFill->GetSharedBitmap().GetBitmap());
}

// Closing a document lets go of the pictures only it used.
TEST(ProjectPictures, ClosingADocumentDropsThePicturesOnlyItUsed)
{
    CBitmapTableVn& table = CBitmapTableVn::Instance();
    // Leftovers of earlier tests go first, or they could be dropped during this test and spoil the
    // count.
    table.PurgeUnreferenced();
    const int before = table.GetCount();
    QString id;
    {
        CVantilDoc doc;
        {
            // The fill is gone before the count is taken, so it is the document alone that keeps
            // the picture in the table.
            const CFillSharedBitmap fill{CSharedBitmapRef(SharedBitmapTest::UniqueBitmap().get())};
            id = fill.GetSharedBitmap().GetBitmap()->GetId();
            Build(doc, &fill);
        }
        EXPECT_EQ(table.GetCount(), before + 1);
        EXPECT_TRUE(table.Find(id));
    }
    // No purge is called in between: destroying the document is what takes the picture out.
    EXPECT_EQ(table.GetCount(), before);
    EXPECT_FALSE(table.Find(id));
}
