// Font features of a glyph set: settings, the merging delta, what reaches the shaper, and what a file keeps.
#include "LayoutFixture.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/OpenTypeAtt.h"
#include "platform/textengine/StyleSheet.h"

#include <gtest/gtest.h>

namespace opentypeatt_test {

using namespace Lettrix;
using namespace Lettrix::OpenTypeFeature;
using textengine_test::LaidStory;
using textengine_test::MakeLaidStory;

// Calls SetValue in the order given, so a feature named twice keeps its later value. The list
// comes back unfrozen, ready for further changes.
CPtr<COpenTypeAtt> Features(std::initializer_list<COpenTypeSetting> settings)
{
    auto att = MakePtr<COpenTypeAtt>();
    for (const COpenTypeSetting& s : settings)
        att->SetValue(s.feature, s.value);
    return att;
}

// Builds a change rather than a whole list. Applied to a set, it touches the features it names,
// whereas a list from Features replaces what was there.
CPtr<COpenTypeAttDelta> Change(std::initializer_list<COpenTypeSetting> settings)
{
    auto delta = MakePtr<COpenTypeAttDelta>();
    for (const COpenTypeSetting& s : settings)
        delta->Set(s.feature, s.value);
    return delta;
}

TEST(OpenTypeAttTest, SettingsKeepTheirValuesAndAFrozenListRefusesChanges)
{
    // kDlig appears twice, and the second entry overwrites the first instead of adding another, so
    // three entries leave two settings. The -1 passed to GetValue below is the answer for a
    // feature with no setting.
    auto att = Features({{kDlig, 1}, {kSalt, 3}, {kDlig, 0}});
    EXPECT_EQ(att->GetValue(kDlig, -1), 0) << "an explicit 0 is a setting, not an absent one";
    EXPECT_EQ(att->GetValue(kSalt, -1), 3);
    EXPECT_EQ(att->GetValue(kSmcp, -1), -1);
    EXPECT_EQ(att->GetSettings().size(), 2u);
    EXPECT_TRUE(att->AnyOn());
    // kDlig is already 0, so this clears the last nonzero value. AnyOn looks at values, not at
    // whether settings exist: both entries are still in the list.
    att->SetValue(kSalt, 0);
    EXPECT_FALSE(att->AnyOn());

    // The same settings made in another order are one value.
    EXPECT_TRUE(Features({{kDlig, 1}, {kSalt, 2}})->IsEqual(*Features({{kSalt, 2}, {kDlig, 1}})));
    // Lists that compare equal must also hash equal, so the hash may not depend on the order in
    // which settings were made.
    EXPECT_EQ(Features({{kDlig, 1}, {kSalt, 2}})->Hash(), Features({{kSalt, 2}, {kDlig, 1}})->Hash());
    EXPECT_FALSE(Features({{kDlig, 1}})->IsEqual(*Features({{kDlig, 2}})));

    att->MakeImmutable();
    // The count is taken before the two refused calls, so the check measures just what they add:
    // one assertion failure each, with both settings left in place.
    const long failures = OCAssertFailureCount();
    att->SetValue(kSalt, 1);
    att->UnsetAll();
    EXPECT_EQ(OCAssertFailureCount(), failures + 2);
    EXPECT_EQ(att->GetSettings().size(), 2u);
    // A frozen list is changed through GetMutable, whose result accepts the UnsetAll that att
    // refused.
    const CPtr<COpenTypeAtt> copy = att->GetMutable();
    copy->UnsetAll();
    EXPECT_TRUE(copy->GetSettings().empty());
}

// A delta of features merges into what the text has: other features stay as they were.
TEST(OpenTypeAttTest, AFeatureDeltaMergesIntoTheSetsFeatures)
{
    CGlyphAttsFlat flat = DetachedStyleSheet().GetDefaultGlyphAtts()->GetFlat();
    // A whole list gives the set its starting features, dlig 1 and salt 1, for the change below to
    // merge into.
    Delta(GlyphAttFeatures, Features({{kDlig, 1}, {kSalt, 1}}).get())->ApplyTo(flat);

    // Salt goes from 1 to 0, zero is added, and dlig, which the change does not name, stays 1.
    Delta(GlyphAttFeatures, Change({{kSalt, 0}, {kZero, 1}}).get())->ApplyTo(flat);
    const COpenTypeAtt* merged = GetOpenTypeAtt(flat);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetValue(kDlig, -1), 1);
    EXPECT_EQ(merged->GetValue(kSalt, -1), 0);
    EXPECT_EQ(merged->GetValue(kZero, -1), 1);
    // The merged list is frozen, so further edits have to go through another delta or a mutable
    // copy.
    EXPECT_TRUE(merged->IsImmutable());

    // Onto a set without features the change becomes the whole list.
    CGlyphAttsFlat bare = DetachedStyleSheet().GetDefaultGlyphAtts()->GetFlat();
    Delta(GlyphAttFeatures, Change({{kOnum, 1}}).get())->ApplyTo(bare);
    ASSERT_TRUE(GetOpenTypeAtt(bare));
    EXPECT_EQ(GetOpenTypeAtt(bare)->GetValue(kOnum, 0), 1);

    // Two deltas combined keep both, the later winning; a whole list replaces.
    auto first = Delta(GlyphAttFeatures, Change({{kLnum, 1}, {kTnum, 1}}).get());
    // The receiver holds the older change and the added one wins: lnum goes from 1 to 0 while tnum
    // stays 1.
    Delta(GlyphAttFeatures, Change({{kLnum, 0}}).get())->AddTo(*first);
    // The cast also checks the kind of the result: two combined changes must stay a change, or
    // applying it would wipe the features it does not name.
    const auto* both = dynamic_cast<const COpenTypeAttDelta*>(first->Get(GlyphAttFeatures, nullptr));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->Get(kLnum, -1), 0);
    EXPECT_EQ(both->Get(kTnum, -1), 1);
    Delta(GlyphAttFeatures, Features({{kSmcp, 1}}).get())->ApplyTo(flat);
    EXPECT_EQ(GetOpenTypeAtt(flat)->GetValue(kDlig, -1), -1);
}

// The settings reach the shaper: discretionary ligatures join "st" in DejaVu Sans, and turning them off again
// parts it.
TEST(OpenTypeAttTest, TheShaperAppliesTheTextsFeatures)
{
    // The glyph counts below hold for DejaVu Sans, so the test stops here if the private fonts
    // cannot be set up.
    ASSERT_FALSE(UsePrivateFontConfig().isEmpty());
    const CLayRect wide(0, 0, 1000000, 1000000);
    LaidStory laid = MakeLaidStory(QStringLiteral("st"), wide);
    laid.layout->Compose();
    ASSERT_EQ(laid.Lines()[0].Shown().size(), 2u);

    // Dlig joins the two letters into one shown glyph. Compose has to run after each change before
    // the lines are read again.
    laid.story->ApplyGlyphDelta(0, 3, *Delta(GlyphAttFeatures, Change({{kDlig, 1}}).get()));
    laid.layout->Compose();
    EXPECT_EQ(laid.Lines()[0].Shown().size(), 1u);

    laid.story->ApplyGlyphDelta(0, 3, *Delta(GlyphAttFeatures, Change({{kDlig, 0}}).get()));
    laid.layout->Compose();
    EXPECT_EQ(laid.Lines()[0].Shown().size(), 2u);
}

TEST(OpenTypeAttTest, FeaturesWriteAndReadBackAndDamagedEntriesAreDropped)
{
    auto delta = CGlyphAttsDelta::Make();
    // The values include an explicit 0 and a 2, so a reader that dropped zeros or reduced values
    // to on and off would fail the comparison.
    delta->Add(GlyphAttFeatures, Features({{kSs01, 2}, {kLiga, 0}, {kDlig, 1}}).get());
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetRoot()->PutChild("Delta");
    node->PutObject(delta.get(), delta->GetOutputRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(node->CreateObject(handler, error)) << error;
    const CPtr<CGlyphAttsDelta> back(dynamic_cast<CGlyphAttsDelta*>(handler));
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == *delta);

    // A change of features is kept as a change.
    auto change = CGlyphAttsDelta::Make();
    // Read back as a whole list, this would replace all features of a text instead of setting swsh
    // alone.
    change->Add(GlyphAttFeatures, Change({{kSwsh, 2}}).get());
    IClassProperty* changeNode = session->GetRoot()->PutChild("Change");
    changeNode->PutObject(change.get(), change->GetOutputRuntimeClassName());
    handler = nullptr;
    ASSERT_TRUE(changeNode->CreateObject(handler, error));
    const CPtr<CGlyphAttsDelta> changeBack(dynamic_cast<CGlyphAttsDelta*>(handler));
    ASSERT_TRUE(changeBack);
    EXPECT_TRUE(*changeBack == *change);

    // A tag that is not four characters, and a value beyond any font, in a file.
    auto read = MakePtr<COpenTypeAtt>();
    IClassProperty* att = session->GetRoot()->PutChild("Att");
    att->PutValue("Schema", CVariant(qint32(1)));
    // Three entries leave two settings: smcp is read as it stands, the seven-character tag is
    // dropped, and salt is kept but limited to kMaxValue.
    const struct { const char* tag; qint32 value; } kEntries[] = {{"smcp", 1}, {"toolong", 1}, {"salt", 1000000}};
    for (const auto& e : kEntries) {
        IClassProperty* item = att->PutChild("Feature");
        item->PutValue("Tag", CVariant(QString::fromLatin1(e.tag)));
        item->PutValue("Value", CVariant(e.value));
    }
    // The false result reports the damage, yet the usable entries are still read, so a caller may
    // get false together with a filled list.
    EXPECT_FALSE(read->SetProperties(att));
    EXPECT_EQ(read->GetSettings().size(), 2u);
    EXPECT_EQ(read->GetValue(kSmcp, 0), 1);
    EXPECT_EQ(read->GetValue(kSalt, 0), COpenTypeAtt::kMaxValue);
}

} // namespace opentypeatt_test
