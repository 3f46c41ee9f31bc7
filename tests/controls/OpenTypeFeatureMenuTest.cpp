// The font-feature menu's group entries lay out one item per alternate of the text's font (DejaVu Sans:
// stylistic alternates, discretionary ligatures and case forms; no swashes).
#include "controls/StoryPreviewChar.h"
#include "controls/XtpOpenTypeFeatureButton.h"
#include "controls/XtpOpenTypeFeatureListButton.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "support/GoldenPicture.h"

#include <QAction>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

XtpOpenTypeFeatureListButton* AddGroup(CXTPPopupBar& bar, int id)
{
    auto group = std::make_unique<XtpOpenTypeFeatureListButton>();
    group->SetID(id);
    return static_cast<XtpOpenTypeFeatureListButton*>(bar.GetControls()->Add(std::move(group)));
}

Lettrix::CGlyphAttsFlat DejaVuAtts()
{
    Lettrix::CGlyphAttsFlat atts;
    atts.Set(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Sans"));
    atts.Set(Lettrix::GlyphIntSize, 12000);
    atts.Set(Lettrix::GlyphIntLanguage, 1033);
    return atts;
}

std::vector<int> ItemIds(const XtpOpenTypeFeatureListButton& group)
{
    std::vector<int> ids;
    for (const CXTPControl* item : group.GetItems())
        ids.push_back(item->GetID());
    return ids;
}

TEST(OpenTypeFeatureMenu, GroupsListTheFontsAlternatesAndHideEmptyOnesWhileOthersHaveAny)
{
    CXTPPopupBar bar;
    XtpOpenTypeFeatureListButton* swashes = AddGroup(bar, 30003);
    XtpOpenTypeFeatureListButton* alternates = AddGroup(bar, 30002);
    XtpOpenTypeFeatureListButton* others = AddGroup(bar, 30005);
    Lettrix::CGlyphAttsFlat atts;
    atts.Set(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Sans"));
    atts.Set(Lettrix::GlyphIntSize, 12000);
    atts.Set(Lettrix::GlyphIntLanguage, 1033);
    for (XtpOpenTypeFeatureListButton* group : {swashes, alternates, others})
        group->Rebuild(&atts);

    EXPECT_TRUE(ItemIds(*swashes).empty());
    EXPECT_EQ(ItemIds(*alternates), (std::vector<int> {30026}));
    EXPECT_EQ(ItemIds(*others), (std::vector<int> {30036, 30038}));
    EXPECT_EQ(others->GetItems()[0]->GetCaption(), QStringLiteral("Discretionary Ligatures"));
    EXPECT_EQ(alternates->GetItems()[0]->GetCaption(), QStringLiteral("Stylistic Alternate 1"));
    EXPECT_FALSE(swashes->IsVisible());
    EXPECT_TRUE(alternates->IsVisible());
    EXPECT_EQ(bar.GetControls()->GetCount(), 6);

    // Rebuilding for the same font changes nothing; without text every group shows, disabled and empty.
    alternates->Rebuild(&atts);
    EXPECT_EQ(bar.GetControls()->GetCount(), 6);
    for (XtpOpenTypeFeatureListButton* group : {swashes, alternates, others})
        group->Rebuild(nullptr);
    EXPECT_EQ(bar.GetControls()->GetCount(), 3);
    for (XtpOpenTypeFeatureListButton* group : {swashes, alternates, others}) {
        EXPECT_TRUE(group->IsVisible());
        EXPECT_FALSE(group->GetEnabled());
    }
}

TEST(OpenTypeFeatureMenu, PopupItemsOfSampleGroupsShowTheTextsFontWithTheirAlternateOn)
{
    CXTPPopupBar bar;
    XtpOpenTypeFeatureListButton* alternates = AddGroup(bar, 30002);
    XtpOpenTypeFeatureListButton* others = AddGroup(bar, 30005);
    const Lettrix::CGlyphAttsFlat atts = DejaVuAtts();
    alternates->Rebuild(&atts);
    others->Rebuild(&atts);

    ASSERT_EQ(alternates->GetItems().size(), 1u);
    const auto* item = dynamic_cast<const XtpOpenTypeFeatureButton*>(alternates->GetItems()[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->ShowsSample());
    const QImage sample = item->GetSample();
    ASSERT_FALSE(sample.isNull());
    EXPECT_LE(sample.height(), XtpOpenTypeFeatureButton::kSampleHeight);
    EXPECT_GT(sample.width(), sample.height()) << "a line of text, cut to its width";
    EXPECT_EQ(item->GetCaption(), QStringLiteral("Stylistic Alternate 1")) << "kept as the tooltip";
    for (const CXTPControl* other : others->GetItems())
        EXPECT_EQ(dynamic_cast<const XtpOpenTypeFeatureButton*>(other), nullptr) << "other features show captions";

    // The sample is the feature's own: the same text without the alternate draws otherwise, and an alternate
    // the font lacks says so.
    const std::unique_ptr<StoryPreviewChar> sampler = XtpOpenTypeFeatureButton::MakeSampler();
    const QImage again = XtpOpenTypeFeatureButton::RenderSample(*sampler, atts, Lettrix::OpenTypeFeature::kSalt, 0,
                                                               XtpOpenTypeFeatureButton::kSampleHeight, RGB(0, 0, 0));
    const QImage missing = XtpOpenTypeFeatureButton::RenderSample(
        *sampler, atts, Lettrix::OpenTypeFeature::kSwsh, 0, XtpOpenTypeFeatureButton::kSampleHeight, RGB(0, 0, 0));
    ASSERT_FALSE(missing.isNull());
    EXPECT_GT(missing.width(), again.width()) << "\"(Not in this font)\" is longer than the font's sample";
    EXPECT_TRUE(XtpOpenTypeFeatureButton::RenderSample(*sampler, atts, Lettrix::OpenTypeFeature::kSalt, 0, 2,
                                                       RGB(0, 0, 0))
                    .isNull());

    // Another face with the same alternates draws its samples anew.
    Lettrix::CGlyphAttsFlat bold = atts;
    bold.Set(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Sans Mono"));
    alternates->Rebuild(&bold);
    if (!alternates->GetItems().empty()) {
        const auto* mono = dynamic_cast<const XtpOpenTypeFeatureButton*>(alternates->GetItems()[0]);
        ASSERT_NE(mono, nullptr);
        EXPECT_NE(mono->GetSample(), sample);
    }
}

// The samples of DejaVu Sans's stylistic alternate and of a swash it lacks, one above the other, in black on
// white.
TEST(OpenTypeFeatureMenu, SamplesDrawAsBefore)
{
    const std::unique_ptr<StoryPreviewChar> sampler = XtpOpenTypeFeatureButton::MakeSampler();
    const Lettrix::CGlyphAttsFlat atts = DejaVuAtts();
    const int height = XtpOpenTypeFeatureButton::kSampleHeight;
    const QImage rows[] = {
        XtpOpenTypeFeatureButton::RenderSample(*sampler, atts, Lettrix::OpenTypeFeature::kSalt, 0, height, 0),
        XtpOpenTypeFeatureButton::RenderSample(*sampler, atts, Lettrix::OpenTypeFeature::kSwsh, 0, height, 0)};
    QImage sheet(200, 2 * height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        for (int i = 0; i < 2; ++i)
            painter.drawImage(QPoint(2, i * height), rows[i]);
    }
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(sheet), QStringLiteral("golden/controls/feature-menu-samples.png"),
                        48);
}

} // namespace
