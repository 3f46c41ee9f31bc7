// The page model: built-in and stored defaults per document type, its properties, copying a layout, and the
// page arithmetic the document relies on.
#include "support/ConfigurableTestSupport.h"
#include "PageModelTestSupport.h"

#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PageModelTest::MakeSession;

// Builds page models, changes, stores or copies their layout, and compares them with fixed values
// or with each other. Many cases start from MakeUnusualLayout, so a field that a reset, load or
// copy overlooks shows up as a difference. Comparing two models covers the layout but not the
// document type or the owning document, which are checked separately. Two things outlive a single
// test: the switch between inches and metric, which has to be put back, and the default model kept
// for each type.
constexpr int kInch = 72000;
// At 72000 units to the inch, 12 / 25.4 * 72000 is 34015.7, cut to 34015.
constexpr int kTwelveMm = 34015;
// 8.5 by 11 inches: 8.5 * 72000 = 612000 and 11 * 72000 = 792000.
const CSize kLetter(612000, 792000);
// 210 by 297 mm, rounded to the nearest unit: 210 / 25.4 * 72000 = 595275.6 becomes 595276.
const CSize kA4(595276, 841890);

// A layout that differs from the built-in one in every field.
CVnDocModel MakeUnusualLayout(int type)
{
    CVnDocModel model(type);
    model.SetSheetSize(CSize(500000, 300000));
    model.SetPageCount(7);
    model.SetMinPageCount(3);
    model.SetCanAddPages(false);
    model.SetFacingPages(true);
    model.SetOptionalFacingPages(true);
    model.SetLeftStart(true);
    // Four different values, so that swapped sides cannot go unnoticed.
    model.SetMargins(CRect(1000, 2000, 3000, 4000));
    model.SetMirroredMargins(true);
    model.SetBalancedMargins(true);
    model.SetSpreadNames({QStringLiteral("Front"), QStringLiteral("Inside")});
    return model;
}

// Reads a tree written by one model into another through a session of the given modes.
void RoundTrip(CVnDocModel& from, CVnDocModel& to, bool writesDefaults, bool resetsMissing)
{
    CPtr<OCClassPropertySession> session = MakeSession(writesDefaults, resetsMissing);
    // Writer and reader share this node, so the second model sees exactly what the first one
    // wrote. The true asks for the fork to be created, as the session is new.
    IClassProperty* node = session->GetFork("document", true);
    // A failed assertion leaves only this helper, not the test that called it; the test goes on
    // with its own checks.
    ASSERT_TRUE(from.GetProperties(node));
    ASSERT_TRUE(to.SetProperties(node));
}

} // namespace

// ---- Built-in defaults ----

TEST(VnDocModelDefaults, ResetKeepsTheTypeAndGivesItsOwnLayout)
{
    // The unit decides the built-in paper and margins for the ordinary types: Letter with one
    // inch, or A4 with 12 mm.
    struct Case {
        int type;
        bool inches;
        CSize sheet;
        int margin;
    };
    const Case cases[] = {
        {CVnDocModel::TypeNormal, true, kLetter, kInch},
        {CVnDocModel::TypeNormal, false, kA4, kTwelveMm},
        {CVnDocModel::TypeAnimation, false, kA4, kTwelveMm},
        // In-Place models are one inch square without margins, whatever the unit.
        {CVnDocModel::TypeInPlace, true, CSize(kInch, kInch), 0},
        {CVnDocModel::TypeInPlace, false, CSize(kInch, kInch), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.inches ? " inches" : " metric"));
        // The switch is static and holds for all models, so it is set before the reset that reads
        // it.
        CVnDocModel::SetMeasuresInInches(c.inches);
        CVnDocModel model = MakeUnusualLayout(c.type);
        model.ResetToDefaults();
        EXPECT_EQ(model.GetType(), c.type);
        EXPECT_EQ(model.GetSheetSize(), c.sheet);
        EXPECT_TRUE(model.IsPortrait());
        EXPECT_EQ(model.GetMargins(), CRect(c.margin, c.margin, c.margin, c.margin));
        EXPECT_FALSE(model.IsOptionalFacingPages());
        EXPECT_FALSE(model.IsBalancedMargins());
        EXPECT_FALSE(model.IsMirroredMargins());
        EXPECT_FALSE(model.IsLeftStart());
    }
    // The checks in the loop do not return early, so this line is reached even after a failure and
    // later tests see metric defaults again.
    CVnDocModel::SetMeasuresInInches(false);
}

// ---- Stored defaults ----

class VnDocModelSettings : public FreshSettings {
protected:
    // The base class sets up first. Metric is then fixed, because the tests below expect A4 as the
    // built-in sheet.
    void SetUp() override
    {
        FreshSettings::SetUp();
        CVnDocModel::SetMeasuresInInches(false);
    }
};

// Type 2 has no value of its own and shares "Normal" with TypeNormal. Those two cases overwrite
// each other, which does no harm because each pass loads straight after saving.
TEST_F(VnDocModelSettings, EachTypeIsStoredUnderItsKeyAndValue)
{
    struct Case {
        int type;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {CVnDocModel::TypeNormal, "Document Preferences", "Normal"},
        {2, "Document Preferences", "Normal"},
        {CVnDocModel::TypeAnimation, "Document Preferences", "Animation"},
        {CVnDocModel::TypeInPlace, "Document Preferences In-Place", "In Place"},
        {CVnDocModel::TypeKeyframeAnimation, "Document Preferences", "Keyframe Animation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CVnDocModel saved = MakeUnusualLayout(c.type);
        EXPECT_EQ(saved.GetDefaultKey(), QString::fromLatin1(c.key));
        EXPECT_TRUE(saved.SaveDefaultConfiguration());
        EXPECT_FALSE(StoredBytes(QString::fromLatin1(c.key), QString::fromLatin1(c.value)).isEmpty());

        // Starts from a plain model of the same type, so equality with the saved one can only come
        // from the stored value.
        CVnDocModel loaded(c.type);
        EXPECT_TRUE(loaded.LoadDefaultConfiguration());
        EXPECT_TRUE(loaded == saved);
    }
}

TEST_F(VnDocModelSettings, NothingStoredGivesTheBuiltInLayoutAndWritesNothing)
{
    CVnDocModel inPlace(CVnDocModel::TypeInPlace);
    // False means that nothing was loaded, yet the model is still usable: it keeps its type and
    // has the built-in layout.
    EXPECT_FALSE(inPlace.LoadDefaultConfiguration());
    EXPECT_EQ(inPlace.GetType(), CVnDocModel::TypeInPlace);
    EXPECT_EQ(inPlace.GetSheetSize(), CSize(kInch, kInch));
    EXPECT_TRUE(StoredBytes(QStringLiteral("Document Preferences In-Place"), QStringLiteral("In Place")).isEmpty());

    CVnDocModel normal(CVnDocModel::TypeNormal);
    EXPECT_FALSE(normal.LoadDefaultConfiguration());
    EXPECT_EQ(normal.GetSheetSize(), kA4);
    // Loading must not store the defaults it fell back on, or a later change of the built-in
    // layout would never be seen.
    EXPECT_TRUE(StoredBytes(QStringLiteral("Document Preferences"), QStringLiteral("Normal")).isEmpty());
}

TEST_F(VnDocModelSettings, AValueThatCannotBeReadGivesTheBuiltInLayout)
{
    // An archive's signature followed by junk, and plain junk that is no legacy stream either.
    for (const QByteArray& bytes : {QByteArray("PK\x03\x04garbage", 11), QByteArray("not a model")}) {
        User().Set(QStringLiteral("Document Preferences"), QStringLiteral("Animation"), bytes);
        // Begins with an unusual layout, so the test notices if a failed load leaves the old
        // fields in place instead of resetting them.
        CVnDocModel model = MakeUnusualLayout(CVnDocModel::TypeAnimation);
        EXPECT_FALSE(model.LoadDefaultConfiguration());
        EXPECT_EQ(model.GetType(), CVnDocModel::TypeAnimation);
        EXPECT_EQ(model.GetSheetSize(), kA4);
        EXPECT_EQ(model.GetMargins(), CRect(kTwelveMm, kTwelveMm, kTwelveMm, kTwelveMm));
        // The unreadable bytes stay exactly as they were: a failed load neither deletes nor
        // replaces the stored value.
        EXPECT_EQ(StoredBytes(QStringLiteral("Document Preferences"), QStringLiteral("Animation")), bytes);
    }
}

// The process-wide models are made once per type: these tests use types nothing else asks for.
TEST_F(VnDocModelSettings, TheDefaultModelIsLoadedOnFirstUseAndKept)
{
    const int type = 2;   // stored under "Normal"
    CVnDocModel stored = MakeUnusualLayout(CVnDocModel::TypeNormal);
    ASSERT_TRUE(stored.SaveConfiguration(QStringLiteral("Document Preferences")));

    // The first request for a type creates its model, so the layout has to be stored before this
    // call.
    CVnDocModel* model = CVnDocModel::GetDefaultModel(type);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetType(), type);
    EXPECT_EQ(model->GetSheetSize(), stored.GetSheetSize());
    EXPECT_EQ(model->GetDocument(), nullptr);

    User().DeleteKey(QStringLiteral("Document Preferences"));
    // With the key gone, a second load would give the built-in A4 sheet. The same pointer and the
    // same sheet show that the model was kept and not loaded again.
    EXPECT_EQ(CVnDocModel::GetDefaultModel(type), model);
    EXPECT_EQ(model->GetSheetSize(), stored.GetSheetSize());
}

TEST_F(VnDocModelSettings, SetDefaultModelCopiesTheLayoutWithoutPages)
{
    // The default set here stays for the rest of the process, so the type must be one that no
    // other test relies on.
    const int type = 9;
    CVnDocModel source = MakeUnusualLayout(CVnDocModel::TypeNormal);
    source.SetDocumentType(42);
    CVnDocModel::SetDefaultModel(type, source);

    const CVnDocModel* model = CVnDocModel::GetDefaultModel(type);
    EXPECT_EQ(model->GetType(), type);
    // The source has 7 pages and document type 42; the default takes neither, and both read 0.
    EXPECT_EQ(model->GetPageCount(), 0);
    EXPECT_EQ(model->GetSheetSize(), source.GetSheetSize());
    EXPECT_EQ(model->GetMargins(), source.GetMargins());
    EXPECT_TRUE(model->IsFacingPages());
    EXPECT_EQ(model->GetDocumentType(), 0);
}

// ---- Properties ----

TEST(VnDocModelProperties, TheLayoutAndDocumentTypeReadBackAsWritten)
{
    for (const bool writesDefaults : {false, true}) {
        SCOPED_TRACE(writesDefaults);
        CVnDocModel written = MakeUnusualLayout(CVnDocModel::TypeKeyframeAnimation);
        // The sheet is already wider than it is high, so landscape leaves it at 500000 by 300000,
        // as the last check confirms.
        written.SetIsPortrait(false);
        written.SetDocumentType(17);
        CVnDocModel read(CVnDocModel::TypeNormal);
        RoundTrip(written, read, writesDefaults, true);
        EXPECT_TRUE(read == written);
        EXPECT_EQ(read.GetDocumentType(), 17);
        EXPECT_EQ(read.GetSheetSize(), CSize(500000, 300000));
    }
}

TEST(VnDocModelProperties, AKnownPaperKeepsItsCodeAndOrientation)
{
    CVnDocModel written(CVnDocModel::TypeNormal);
    written.SetPaperSize(OCPaperSize::FromCode(OCPaperSize::kLetter));
    // Landscape swaps the sides of the known paper, 612000 by 792000 to 792000 by 612000, while
    // its code stays Letter.
    written.SetIsPortrait(false);
    CVnDocModel read(CVnDocModel::TypeNormal);
    RoundTrip(written, read, false, true);
    EXPECT_EQ(read.GetPaperSize().GetCode(), OCPaperSize::kLetter);
    EXPECT_EQ(read.GetSheetSize(), CSize(792000, 612000));
    EXPECT_TRUE(read.IsLandscape());
}

TEST(VnDocModelProperties, DocumentTypeIsWrittenWhenSetOrWhenAllValuesAre)
{
    struct Case {
        int documentType;
        bool writesDefaults;
        bool written;
    };
    // 0 is the default document type. It is left out unless the session writes defaults too, while
    // 5 is written even when it does not.
    const Case cases[] = {{0, false, false}, {0, true, true}, {5, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.documentType << " " << c.writesDefaults);
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetDocumentType(c.documentType);
        CPtr<OCClassPropertySession> session = MakeSession(c.writesDefaults, true);
        IClassProperty* node = session->GetFork("document", true);
        model.GetProperties(node);
        CVariant value;
        // GetValue tells whether the entry exists, which is what counts here; the value itself is
        // not examined.
        EXPECT_EQ(node->GetValue("DocumentType", value), c.written);
    }
}

TEST(VnDocModelProperties, AMissingDocumentTypeIsKeptUnlessTheReaderResets)
{
    for (const bool resets : {false, true}) {
        SCOPED_TRACE(resets);
        CVnDocModel written(CVnDocModel::TypeNormal);   // document type 0: not written
        CVnDocModel read(CVnDocModel::TypeNormal);
        read.SetDocumentType(9);
        RoundTrip(written, read, false, resets);
        // The tree has no document type, so a reader that resets missing values falls back to 0
        // and one that does not keeps its 9.
        EXPECT_EQ(read.GetDocumentType(), resets ? 0 : 9);
    }
}

// ---- Copying ----

TEST(VnDocModelCopy, SwapAndAssignExchangeOnlyTheLayout)
{
    // The documents are declared before the models that point at them, so they are destroyed
    // later.
    CVantilDoc first;
    CVantilDoc second;
    CVnDocModel a(CVnDocModel::TypeNormal);
    a.SetDocumentType(3);
    a.SetDocument(&first);
    CVnDocModel b = MakeUnusualLayout(CVnDocModel::TypeAnimation);
    b.SetDocumentType(8);
    b.SetDocument(&second);
    // Copies taken before the swap, since afterwards neither model holds its old layout to compare
    // with.
    const CVnDocModel layoutOfA = a;
    const CVnDocModel layoutOfB = b;

    a.swap(b);
    EXPECT_TRUE(a == layoutOfB);
    EXPECT_TRUE(b == layoutOfA);
    // The model type travels with the layout, whereas the document type and the owning document
    // stay where they were.
    EXPECT_EQ(a.GetType(), CVnDocModel::TypeAnimation);
    EXPECT_EQ(a.GetDocumentType(), 3);
    EXPECT_EQ(a.GetDocument(), &first);
    EXPECT_EQ(b.GetDocumentType(), 8);
    EXPECT_EQ(b.GetDocument(), &second);

    CVnDocModel target(CVnDocModel::TypeNormal);
    target.SetDocumentType(11);
    target.SetDocument(&first);
    target.AssignLayout(layoutOfB);
    EXPECT_TRUE(target == layoutOfB);
    EXPECT_EQ(target.GetDocumentType(), 11);
    EXPECT_EQ(target.GetDocument(), &first);
}

TEST(VnDocModelCopy, ACloneIsAPageModelWithEverything)
{
    CVantilDoc document;
    CVnDocModel model = MakeUnusualLayout(CVnDocModel::TypeInPlace);
    model.SetDocumentType(6);
    model.SetDocument(&document);
    // Clone returns a new object that the caller owns. The pointer cast from it below is only a
    // view and must not be deleted.
    std::unique_ptr<ICloneable> clone(model.Clone());
    const auto* copy = dynamic_cast<const CVnDocModel*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(*copy == model);
    // Unlike AssignLayout, a clone also takes over the document type and the owning document.
    EXPECT_EQ(copy->GetDocumentType(), 6);
    EXPECT_EQ(copy->GetDocument(), &document);
}

// ---- Arithmetic ----

TEST(VnDocModelPages, PagesFallIntoSpreads)
{
    struct Case {
        bool facing;
        bool leftStart;
        int pages;
        int spreads;
        std::vector<int> spreadOfPage;   // for pages 0 .. pages (one past the last)
    };
    // With facing pages and a right-hand start, page 0 stands alone: four pages form 0, then 1 and
    // 2, then 3. A left start pairs from the beginning, so three pages form 0 and 1, then 2. The
    // final entry of each list is where one more page would go.
    const Case cases[] = {
        {false, false, 3, 3, {0, 1, 2, 3}},
        {true, false, 4, 3, {0, 1, 1, 2, 2}},
        {true, false, 3, 2, {0, 1, 1, 2}},
        {true, true, 3, 2, {0, 0, 1, 1}},
        {true, true, 4, 2, {0, 0, 1, 1, 2}},
        {true, false, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << c.leftStart << " " << c.pages);
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetFacingPages(c.facing);
        model.SetLeftStart(c.leftStart);
        model.SetPageCount(c.pages);
        EXPECT_EQ(model.GetSpreadCount(), c.spreads);
        int total = 0;
        for (int s = 0; s < c.spreads; ++s) {
            // The first page of a spread equals the number of pages in the spreads before it, so
            // the running total checks both functions together and ends at the page count.
            EXPECT_EQ(model.GetFirstPageIdOfSpread(s), total);
            total += model.GetPageCountOfSpread(s);
        }
        EXPECT_EQ(total, c.pages);
        for (int p = 0; p <= c.pages; ++p)
            EXPECT_EQ(model.GetSpreadIdForPageId(p), c.spreadOfPage[static_cast<size_t>(p)]) << "page " << p;
        EXPECT_EQ(model.GetSpreadIdForPageId(-1), -1);
    }
}

TEST(VnDocModelPages, PagesLieSideBySideWithMirroredMarginsOnTheLeft)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(1000, 2000));
    model.SetFacingPages(true);
    model.SetPageCount(3);
    model.SetMargins(CRect(10, 20, 30, 40));
    model.SetMirroredMargins(true);
    EXPECT_EQ(model.GetPageRect(0), CRect(0, 0, 1000, 2000));
    // Coordinates start again at 0 in each spread. Page 1 opens the second spread and lies at the
    // same place as page 0, while page 2 follows to its right from 1000.
    EXPECT_EQ(model.GetPageRect(1), CRect(0, 0, 1000, 2000));
    EXPECT_EQ(model.GetPageRect(2), CRect(1000, 0, 2000, 2000));
    EXPECT_EQ(model.GetMargins(0), CRect(10, 20, 30, 40));
    // Page 1 is a left-hand page, so its left and right margins change places, 10 and 30 becoming
    // 30 and 10. Top and bottom are not affected.
    EXPECT_EQ(model.GetMargins(1), CRect(30, 20, 10, 40));
    EXPECT_EQ(model.GetMargins(2), CRect(10, 20, 30, 40));
    EXPECT_EQ(model.GetLastPageIdOfSpread(1), 2);
    // A spread past the last has no pages: its last page is its first.
    EXPECT_EQ(model.GetLastPageIdOfSpread(5), model.GetFirstPageIdOfSpread(5));
}

TEST(VnDocModelPages, LookupsAnswerNullOutsideTheDocument)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetPageCount(1);
    // A page count of 1 is not enough: spreads and pages are looked up in the owning document, and
    // there is none yet.
    EXPECT_EQ(model.GetSpreadObject(0), nullptr);   // no owning document
    EXPECT_EQ(model.GetPage(0), nullptr);

    CVantilDoc document;
    model.SetDocument(&document);
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 100, 100)));
    document.InsertSpread(0, spread);
    EXPECT_EQ(model.GetSpreadObject(0), spread.get());
    EXPECT_EQ(model.GetSpreadObject(-1), nullptr);
    EXPECT_EQ(model.GetSpreadObject(1), nullptr);
    EXPECT_EQ(model.GetPage(0), spread->GetPage(0).get());
    EXPECT_EQ(model.GetPage(1), nullptr);
    EXPECT_EQ(model.GetPage(-1), nullptr);

    std::vector<CVnDocModel::Placement> placements;
    // The document has only page 0, so asking for page 1 fails and leaves the list empty.
    EXPECT_FALSE(model.GetPagePlacement(placements, 1, 0));
    EXPECT_TRUE(placements.empty());
    EXPECT_TRUE(model.GetSheetPlacements(placements, 0, 4));
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].spread, spread.get());
    // The 4 passed in comes back unchanged in the placement made for the only spread.
    EXPECT_EQ(placements[0].value, 4);
}
