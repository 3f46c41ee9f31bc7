// Every asset kind with content of its own written into a pack archive as its table, read back field by field,
// in full and as the pack's summary.
#include "ContentAssetSupport.h"
#include "support/SolidPng.h"
#include "assets/AssetBrushTable.h"
#include "assets/AssetLetterTable.h"
#include "assets/AssetPaletteTable.h"
#include "assets/ContentAssetTables.h"
#include "document/InstantEffect.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/IClassProperty.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace {

// Writes the table as the pack entry of its kind into an archive in memory and reads it back into a fresh table.
template <class Table>
void ThroughArchive(Table& table, Table& back, bool summary)
{
    // The entry name comes from the table's kind and serves both directions, so the reader looks
    // for the very fork that was written.
    const QString entry = GetAssetTypePackEntry(table.GetAssetType());
    QByteArray bytes;
    {
        // The writing session and archive end with this block, so the byte array is all that
        // passes to the reading half and no live object can stand in for a stored one.
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        // The mode belongs to the session, not to the table, so it has to be set before the table
        // writes itself; the reading session below needs it again for the same reason.
        CAsset::SetSummaryMode(*session, summary);
        ASSERT_TRUE(table.GetProperties(session->GetFork(entry, true)));
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.NewArchive(&bytes));
        // A negative result means failure. The fork filled above is what becomes an entry of the
        // archive.
        ASSERT_GE(XMLSaveAllUsedForksToArchive(session.get(), &archive), 0);
        // Closed before the bytes are opened again, since an archive is complete only once it is
        // closed.
        ASSERT_TRUE(archive.CloseArchive());
    }
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(bytes));
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    CAsset::SetSummaryMode(*session, summary);
    IClassProperty* fork = GetFromXMLInArchive(session.get(), entry, &archive);
    ASSERT_TRUE(fork);
    ASSERT_TRUE(back.SetProperties(fork));
    // The callers take assets by position after this, so the count is settled first.
    ASSERT_EQ(back.GetCount(), table.GetCount());
    EXPECT_EQ(back.IsSummary(), summary);
}

// The common properties every kind carries.
void NameAsset(CAsset& asset, const char* name)
{
    asset.SetName(QString::fromLatin1(name));
    asset.SetCategoryPath(QStringLiteral("Seasons/Winter"));
    asset.SetPaperSize(CSize(612000, 792000));
    // SetTags sorts, so the asset holds ice before snow. Text keeps its order when read, so the
    // lists compared after the round trip agree in order too.
    asset.SetTags({QStringLiteral("snow"), QStringLiteral("ice")});
}

// Compares with the asset that was written instead of fixed texts, so it serves every kind and
// name.
void ExpectSameCommon(const CAsset& back, const CAsset& asset)
{
    EXPECT_EQ(back.GetName(), asset.GetName());
    EXPECT_EQ(back.GetCategoryPath(), asset.GetCategoryPath());
    EXPECT_EQ(back.GetPaperSize(), asset.GetPaperSize());
    EXPECT_EQ(back.GetTags(), asset.GetTags());
}

// Objects read back are new instances and can't be compared by pointer, so their bounds stand for
// them. A null object adds an empty rectangle instead of being skipped, which keeps count and
// positions comparable.
std::vector<CRect> BoundsOf(const std::vector<CPtr<CBaseDo>>& objects)
{
    std::vector<CRect> bounds;
    for (const CPtr<CBaseDo>& object : objects)
        bounds.push_back(object ? object->GetBounds() : CRect());
    return bounds;
}

} // namespace

TEST(ContentAssetArchive, ObjectListKindsKeepTheirFieldsAndObjects)
{
    // Everything is built anew for each mode, so the summary pass starts from assets that the full
    // pass has not touched.
    for (const bool summary : {false, true}) {
        SCOPED_TRACE(summary ? "summary" : "full");
        CAssetBackgroundTable backgrounds;
        CAssetScrapTable scraps;
        CAssetLetterTable letters;
        CPtr<CAssetBackground> background = MakePtr<CAssetBackground>();
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>(u'W');
        const std::vector<CPtr<CBaseDo>> objects = {CountedSquare(0, 0, 72000), CountedSquare(90000, 0, 36000, 800)};
        // The three kinds are cast to their shared base so that one loop can fill them all alike.
        for (CObjectListAsset* asset : {static_cast<CObjectListAsset*>(background.get()),
                                        static_cast<CObjectListAsset*>(scrap.get()),
                                        static_cast<CObjectListAsset*>(letter.get())}) {
            NameAsset(*asset, "Frost");
            asset->SetObjects(objects, true);
        }
        // Only letters have this field; a negative value shows that the sign survives as well.
        letter->SetYOffset(OCUnit(-1500.0, OCUnit::kInternal));
        backgrounds.Add(background);
        scraps.Add(scrap);
        letters.Add(letter);

        CAssetBackgroundTable backgroundsBack;
        CAssetScrapTable scrapsBack;
        CAssetLetterTable lettersBack;
        ThroughArchive(backgrounds, backgroundsBack, summary);
        ThroughArchive(scraps, scrapsBack, summary);
        ThroughArchive(letters, lettersBack, summary);
        // These are plain pointers: the tables and the smart pointers above keep the assets alive
        // until the end of this pass.
        const std::pair<CObjectListAsset*, CObjectListAsset*> pairs[] = {
            {background.get(), backgroundsBack.GetAt(0).get()},
            {scrap.get(), scrapsBack.GetAt(0).get()},
            {letter.get(), lettersBack.GetAt(0).get()}};
        for (const auto& [asset, back] : pairs) {
            SCOPED_TRACE(asset->GetRuntimeClassName().toStdString());
            ExpectSameCommon(*back, *asset);
            ASSERT_TRUE(back->GetPreviewBitmap());
            EXPECT_EQ(back->GetPreviewBitmap()->GetSize(), asset->GetPreviewBitmap()->GetSize());
            // A summary leaves the objects out and gives an empty list, not a list of null
            // entries, while the preview checked above is there in both modes.
            EXPECT_EQ(BoundsOf(back->GetObjects(false)),
                      summary ? std::vector<CRect>{} : BoundsOf(asset->GetObjects(false)));
        }
        // The letter's character, widths and offset are checked in both modes, so a summary has to
        // carry them without the objects. The C width of 400 equals half the second square's line
        // of 800.
        const CAssetLetter& letterBack = *lettersBack.GetAt(0);
        EXPECT_EQ(letterBack.GetChar(), u'W');
        EXPECT_DOUBLE_EQ(letterBack.GetAWidth().GetValue(), letter->GetAWidth().GetValue());
        EXPECT_DOUBLE_EQ(letterBack.GetCWidth().GetValue(), 400.0);
        EXPECT_DOUBLE_EQ(letterBack.GetYOffset().GetValue(), -1500.0);
    }
}

TEST(ContentAssetArchive, SingleObjectKindsKeepTheirFieldsAndObject)
{
    for (const bool summary : {false, true}) {
        SCOPED_TRACE(summary ? "summary" : "full");
        CAssetFrameTable frames;
        CAssetMaterialTable materials;
        CPtr<CAssetFrame> frame = MakePtr<CAssetFrame>();
        frame->SetFrame(CountedSquare(0, 0, 50000, 2000));
        // Placed away from the origin, so the bounds show that the position is kept and not just
        // the size.
        CPtr<CAssetMaterial> material = MakePtr<CAssetMaterial>(CountedSquare(10000, 20000, 300000));
        NameAsset(*frame, "Oak");
        NameAsset(*material, "Linen");
        frames.Add(frame);
        materials.Add(material);

        CAssetFrameTable framesBack;
        CAssetMaterialTable materialsBack;
        ThroughArchive(frames, framesBack, summary);
        ThroughArchive(materials, materialsBack, summary);
        const CPtr<CAssetFrame> frameBack = framesBack.GetAt(0);
        const CPtr<CAssetMaterial> materialBack = materialsBack.GetAt(0);
        ExpectSameCommon(*frameBack, *frame);
        ExpectSameCommon(*materialBack, *material);
        EXPECT_TRUE(frameBack->GetPreviewBitmap());
        EXPECT_TRUE(materialBack->GetPreviewBitmap());
        // In a summary the previews have come back but the objects have not, so there are no
        // bounds to compare in this pass.
        if (summary) {
            EXPECT_FALSE(frameBack->GetFrame(false));
            EXPECT_FALSE(materialBack->GetObject(false));
            continue;
        }
        ASSERT_TRUE(frameBack->GetFrame(false));
        EXPECT_EQ(frameBack->GetFrame(false)->GetBounds(), frame->GetFrame(false)->GetBounds());
        ASSERT_TRUE(materialBack->GetObject(false));
        // The square has no line, so its bounds are its own edges: 10000 + 300000 = 310000 and
        // 20000 + 300000 = 320000.
        EXPECT_EQ(materialBack->GetObject(false)->GetBounds(), CRect(10000, 20000, 310000, 320000));
    }
}

TEST(ContentAssetArchive, BrushEffectAndPhotoKeepTheirFields)
{
    // Declared outside the loop because both passes make their photo from the file; the folder
    // goes away with this object at the end of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lake.png"));
    {
        // The block closes the file, which puts all its bytes on disk before a photo is made from
        // the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SolidPng(64, 48, 0, qRgb(30, 60, 90)));
    }
    for (const bool summary : {false, true}) {
        SCOPED_TRACE(summary ? "summary" : "full");
        CPtr<CStroke_Brush> stroke = MakePtr<CStroke_Brush>();
        stroke->SetLabel(QStringLiteral("Watercolour"));
        // The brush brings its own small preview, whose size of 12 by 12 is looked for after the
        // round trip in both modes.
        stroke->SetPreview(OrvexGDI::CLtBitmap::CreateNoFill(CSize(12, 12), 32));
        CAssetBrushTable brushes;
        brushes.Add(MakePtr<CAssetBrush>(stroke));
        // Named through the table, which hands out the asset it holds.
        NameAsset(*brushes.GetAt(0), "Wash");

        CAssetEffectTable effects;
        CPtr<CAssetEffect> effect = MakePtr<CAssetEffect>();
        // The effect gets its setting by being read from a small tree with one value in it. It is
        // named only afterwards, so that the read has no say in its name.
        AssetTree preset;
        preset.item->PutValue("PreviewAsSphere", CVariant(true));
        effect->SetProperties(preset.item);
        NameAsset(*effect, "Glow");
        effects.Add(effect);

        CAssetPhotoTable photos;
        CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(path);
        NameAsset(*photo, "Lake");
        photos.Add(photo);

        CAssetBrushTable brushesBack;
        CAssetEffectTable effectsBack;
        CAssetPhotoTable photosBack;
        ThroughArchive(brushes, brushesBack, summary);
        ThroughArchive(effects, effectsBack, summary);
        ThroughArchive(photos, photosBack, summary);

        const CPtr<CAssetBrush> brushBack = brushesBack.GetAt(0);
        ExpectSameCommon(*brushBack, *brushes.GetAt(0));
        ASSERT_TRUE(brushBack->GetPreview());
        EXPECT_EQ(brushBack->GetPreview()->GetSize(), CSize(12, 12));
        // The stroke itself is content and comes back only in full; its id and label can be
        // compared only then.
        EXPECT_EQ(bool(brushBack->GetBrush()), !summary);
        if (!summary) {
            EXPECT_EQ(brushBack->GetBrush()->GetID(), stroke->GetID());
            EXPECT_EQ(brushBack->GetBrush()->GetLabel(), "Watercolour");
        }

        const CPtr<CAssetEffect> effectBack = effectsBack.GetAt(0);
        ASSERT_TRUE(effectBack->GetEffect());
        // The effect object exists in both modes, but a summary lacks its settings, so the flag
        // set above reads false there.
        EXPECT_EQ(effectBack->GetEffect()->GetPreviewAsSphere(), !summary);
        EXPECT_EQ(effectBack->GetCategoryPath(), effect->GetCategoryPath());

        const CPtr<CAssetPhoto> photoBack = photosBack.GetAt(0);
        ExpectSameCommon(*photoBack, *photo);
        EXPECT_EQ(photoBack->GetLink(), path);
        ASSERT_TRUE(photoBack->GetPreviewBitmap());
        EXPECT_EQ(photoBack->GetPreviewBitmap()->GetSize(), CSize(64, 48));
        // A summary of a photo keeps the link and a preview of the picture's full 64 by 48, and
        // leaves out only the resource.
        EXPECT_EQ(photoBack->FindProperty(QStringLiteral("Resource")) != nullptr, !summary);
    }
}

// A palette's fill is all its content, so a summary carries it as the full table does; a palette without a fill
// comes back without one.
TEST(ContentAssetArchive, PalettesKeepTheirFillsAndFields)
{
    for (const bool summary : {false, true}) {
        SCOPED_TRACE(summary ? "summary" : "full");
        CAssetPaletteTable palettes;
        // One solid fill, one linear fill and none at all, so both the type of a fill and its
        // absence pass through the archive.
        palettes.Add(MakePtr<CAssetPalette>(OrvexGDI::CFillSolid(RGB(200, 40, 10), QString())));
        palettes.Add(MakePtr<CAssetPalette>(OrvexGDI::CFillLinear()));
        palettes.Add(MakePtr<CAssetPalette>());
        const std::vector<const char*> names{"Brick", "Dusk", "Plain"};
        for (size_t i = 0; i < names.size(); ++i)
            NameAsset(*palettes.GetAt(i), names[i]);

        CAssetPaletteTable back;
        ThroughArchive(palettes, back, summary);
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            ExpectSameCommon(*back.GetAt(i), *palettes.GetAt(i));
            EXPECT_TRUE(back.GetAt(i)->IsSameAsset(*palettes.GetAt(i)));
            // Compares presence on both sides, so the palette without a fill must not gain one on
            // the way.
            EXPECT_EQ(back.GetAt(i)->GetFill() != nullptr, palettes.GetAt(i)->GetFill() != nullptr);
        }
        // None of these palettes was given a key, so their sameness can't rest on keys alone;
        // without this line the comparison above would also pass if it called every pair the same.
        EXPECT_FALSE(back.GetAt(0)->IsSameAsset(*palettes.GetAt(1)));
    }
}
