// The font-feature menu's group entries lay out one item per alternate of the text's font (DejaVu Sans:
// stylistic alternates, discretionary ligatures and case forms; no swashes).
#include "controls/XtpOpenTypeFeatureListButton.h"
#include "platform/textengine/GlyphAttsFlat.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

XtpOpenTypeFeatureListButton* AddGroup(CXTPPopupBar& bar, int id)
{
    auto group = std::make_unique<XtpOpenTypeFeatureListButton>();
    group->SetID(id);
    return static_cast<XtpOpenTypeFeatureListButton*>(bar.GetControls()->Add(std::move(group)));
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

} // namespace
