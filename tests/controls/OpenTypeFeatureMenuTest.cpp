// The font-feature menu's group entries lay out one item per alternate of the text's font (DejaVu Sans:
// stylistic alternates, discretionary ligatures and case forms; no swashes).
#include "controls/StoryPreviewChar.h"
#include "controls/XtpOpenTypeFeatureButton.h"
#include "controls/XtpOpenTypeFeatureListButton.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/XTPPaintManager.h"
#include "support/GoldenPicture.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QWidget>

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
    for (const CXTPControl* other : others->GetItems()) {
        const auto* plain = dynamic_cast<const XtpOpenTypeFeatureButton*>(other);
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(plain->ShowsSample()) << "other features show captions";
        EXPECT_TRUE(plain->GetSample().isNull());
    }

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

// The bars' site: what the feature items told it, in order (notice, item id).
class FeatureMenuSite : public CWnd {
public:
    std::vector<std::pair<UINT, int>> heard;

protected:
    void OnHot(UINT id, NMHDR*, LRESULT*) { heard.emplace_back(XtpOpenTypeFeatureButton::kHotNotice, int(id)); }
    void OnCold(UINT id, NMHDR*, LRESULT*) { heard.emplace_back(XtpOpenTypeFeatureButton::kColdNotice, int(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FeatureMenuSite, CWnd)
    ON_NOTIFY_RANGE(XtpOpenTypeFeatureButton::kHotNotice, 30007, 30044, &FeatureMenuSite::OnHot)
    ON_NOTIFY_RANGE(XtpOpenTypeFeatureButton::kColdNotice, 30007, 30044, &FeatureMenuSite::OnCold)
END_MESSAGE_MAP()

// The row the menu shows for an item (its tooltip is the item's caption).
QWidget* FeatureRowOf(CXTPPopupBar& bar, const CXTPControl& item)
{
    for (QWidget* row : bar.GetMenu()->findChildren<QWidget*>()) {
        if (row->toolTip() == item.GetCaption())
            return row;
    }
    return nullptr;
}

void PointerEnters(QWidget& row)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&row, &enter);
}

void PointerLeaves(QWidget& row)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&row, &leave);
}

// The pixels of a picture that are dark in every channel.
int DarkPixels(const QImage& image)
{
    int dark = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            dark += qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
        }
    }
    return dark;
}

// Amiri's eight Arabic stylistic sets: eight sample rows. The item under the pointer is hot: it tells the site, it
// draws its sample in the highlighted-text colour, and the menu does not change under it; moving on to the next
// item tells the site of that one only, and leaving the menu's items tells it the hot one went cold.
TEST(OpenTypeFeatureMenu, TheItemUnderThePointerIsHotTellsTheSiteAndKeepsTheMenuAsItIs)
{
    QMainWindow window;
    FeatureMenuSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
    CXTPCommandBars bars(&window, &site);
    CXTPPopupBar bar;
    bars.AdoptPopupBar(bar);
    QPalette palette = bar.GetMenu()->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    bar.GetMenu()->setPalette(palette);
    XtpOpenTypeFeatureListButton* sets = AddGroup(bar, 30001);
    Lettrix::CGlyphAttsFlat arabic;
    arabic.Set(Lettrix::GlyphStringFace, QStringLiteral("Amiri"));
    arabic.Set(Lettrix::GlyphIntSize, 12000);
    arabic.Set(Lettrix::GlyphIntLanguage, 1025);
    sets->Rebuild(&arabic);
    const std::vector<CXTPControl*> items = sets->GetItems();
    ASSERT_GE(items.size(), 2u);
    auto* first = dynamic_cast<XtpOpenTypeFeatureButton*>(items[0]);
    auto* second = dynamic_cast<XtpOpenTypeFeatureButton*>(items[1]);
    ASSERT_TRUE(first && second);
    QWidget* firstRow = FeatureRowOf(bar, *first);
    QWidget* secondRow = FeatureRowOf(bar, *second);
    ASSERT_TRUE(firstRow && secondRow);
    firstRow->resize(firstRow->sizeHint());
    secondRow->resize(secondRow->sizeHint());

    PointerEnters(*firstRow);
    EXPECT_TRUE(first->IsHot());
    PointerLeaves(*firstRow);
    PointerEnters(*secondRow);
    QCoreApplication::processEvents();
    EXPECT_FALSE(first->IsHot());
    EXPECT_TRUE(second->IsHot());
    const std::vector<std::pair<UINT, int>> moved = {{256, first->GetID()}, {256, second->GetID()}};
    EXPECT_EQ(site.heard, moved) << "moving on between items tells only of the new one";
    EXPECT_EQ(DarkPixels(secondRow->grab().toImage()), 0) << "the hot sample takes the highlighted-text colour";

    // The text changes while the pointer is on an item: the menu stays as it is.
    const Lettrix::CGlyphAttsFlat latin = DejaVuAtts();
    sets->Rebuild(&latin);
    EXPECT_EQ(sets->GetItems(), items);

    PointerLeaves(*secondRow);
    QCoreApplication::processEvents();
    EXPECT_FALSE(second->IsHot());
    ASSERT_EQ(site.heard.size(), 3u);
    EXPECT_EQ(site.heard.back(), std::make_pair(UINT(257), second->GetID()));
    sets->Rebuild(&latin);
    EXPECT_NE(sets->GetItems(), items) << "with no item hot the menu follows the text again";
}

// Items without samples are plain menu actions: they are hot under the pointer as sample rows are, tell the site,
// and a move to an item of another kind tells it the hot one went cold.
TEST(OpenTypeFeatureMenu, PlainItemsAreHotUnderThePointerToo)
{
    QMainWindow window;
    FeatureMenuSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
    CXTPCommandBars bars(&window, &site);
    CXTPPopupBar bar;
    bars.AdoptPopupBar(bar);
    XtpOpenTypeFeatureListButton* others = AddGroup(bar, 30005);
    const Lettrix::CGlyphAttsFlat atts = DejaVuAtts();
    others->Rebuild(&atts);
    const std::vector<CXTPControl*> items = others->GetItems();
    ASSERT_EQ(items.size(), 2u);
    auto* first = dynamic_cast<XtpOpenTypeFeatureButton*>(items[0]);
    auto* second = dynamic_cast<XtpOpenTypeFeatureButton*>(items[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    first->GetAction()->hover();
    EXPECT_TRUE(first->IsHot());
    second->GetAction()->hover();
    emit bar.GetMenu()->hovered(second->GetAction());
    EXPECT_FALSE(first->IsHot());
    EXPECT_TRUE(second->IsHot());
    const std::vector<std::pair<UINT, int>> moved = {{256, first->GetID()}, {256, second->GetID()}};
    EXPECT_EQ(site.heard, moved);

    QAction* elsewhere = bar.GetMenu()->addAction(QStringLiteral("Other"));
    emit bar.GetMenu()->hovered(elsewhere);
    EXPECT_FALSE(second->IsHot());
    ASSERT_EQ(site.heard.size(), 3u);
    EXPECT_EQ(site.heard.back(), std::make_pair(UINT(257), second->GetID()));
}

// On a tool bar the items are buttons: the one under the pointer is hot, a move on to the next tells the site of
// that one only, and leaving the buttons tells it the hot one went cold (else the group would never lay out
// again).
TEST(OpenTypeFeatureMenu, OnAToolBarLeavingAHotItemTellsTheSite)
{
    QMainWindow window;
    FeatureMenuSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
    CXTPCommandBars bars(&window, &site);
    CXTPToolBar* bar = bars.Add(QStringLiteral("Text"), 59401);
    ASSERT_NE(bar, nullptr);
    auto made = std::make_unique<XtpOpenTypeFeatureListButton>();
    made->SetID(30005);
    auto* others = static_cast<XtpOpenTypeFeatureListButton*>(bar->GetControls()->Add(std::move(made)));
    const Lettrix::CGlyphAttsFlat atts = DejaVuAtts();
    others->Rebuild(&atts);
    const std::vector<CXTPControl*> items = others->GetItems();
    ASSERT_EQ(items.size(), 2u);
    auto* first = dynamic_cast<XtpOpenTypeFeatureButton*>(items[0]);
    auto* second = dynamic_cast<XtpOpenTypeFeatureButton*>(items[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->PopupGap(), 0) << "no gap off a popup";
    QWidget* firstButton = bar->GetToolBar()->widgetForAction(first->GetAction());
    QWidget* secondButton = bar->GetToolBar()->widgetForAction(second->GetAction());
    ASSERT_TRUE(firstButton && secondButton);

    PointerEnters(*firstButton);
    PointerLeaves(*firstButton);
    PointerEnters(*secondButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(first->IsHot());
    EXPECT_TRUE(second->IsHot());
    const std::vector<std::pair<UINT, int>> moved = {{256, first->GetID()}, {256, second->GetID()}};
    EXPECT_EQ(site.heard, moved);

    PointerLeaves(*secondButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(second->IsHot());
    ASSERT_EQ(site.heard.size(), 3u);
    EXPECT_EQ(site.heard.back(), std::make_pair(UINT(257), second->GetID()));

    // Leaving and coming back before the leave is handled keeps the item hot, without a word.
    PointerEnters(*firstButton);
    PointerLeaves(*firstButton);
    PointerEnters(*firstButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(first->IsHot());
    EXPECT_EQ(site.heard.size(), 4u);
}

// While the bars are customised a group stands alone under its whole caption, shown whatever the font offers;
// afterwards its items come back.
TEST(OpenTypeFeatureMenu, WhileCustomisingAGroupStandsAloneUnderItsWholeCaption)
{
    QMainWindow window;
    FeatureMenuSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
    CXTPCommandBars bars(&window, &site);
    CXTPToolBar* bar = bars.Add(QStringLiteral("Text"), 59402);
    ASSERT_NE(bar, nullptr);
    auto made = std::make_unique<XtpOpenTypeFeatureListButton>();
    made->SetID(30005);
    auto* others = static_cast<XtpOpenTypeFeatureListButton*>(bar->GetControls()->Add(std::move(made)));
    const Lettrix::CGlyphAttsFlat atts = DejaVuAtts();
    others->Rebuild(&atts);
    ASSERT_EQ(ItemIds(*others), (std::vector<int> {30036, 30038}));
    EXPECT_FALSE(others->IsVisible()) << "on a tool bar the items stand in for a group with alternates";

    bars.SetCustomizeMode(true);
    others->Rebuild(&atts);
    EXPECT_TRUE(ItemIds(*others).empty());
    EXPECT_EQ(bar->GetControls()->GetCount(), 1);
    EXPECT_TRUE(others->IsVisible());
    EXPECT_EQ(others->GetCaption(), QStringLiteral("Miscellaneous  OpenType"));

    bars.SetCustomizeMode(false);
    others->Rebuild(&atts);
    EXPECT_EQ(ItemIds(*others), (std::vector<int> {30036, 30038})) << "the same text lays the items out again";
    EXPECT_FALSE(others->IsVisible());
}

// The leftmost column of part that holds black ink (the text; frames and gutters are lighter), from part's left
// edge, or -1.
int FirstInkColumn(const QImage& image, const QRect& part)
{
    for (int x = part.left(); x <= part.right(); ++x) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 80)
                return x - part.left();
        }
    }
    return -1;
}

// Samples and group headings line up with the popup's plain captions: a sample row is 25 pixels high and as wide
// as the gap, the sample and 4 pixels; a heading is as tall as a plain item and as wide as its caption, the gap
// and the text offset.
TEST(OpenTypeFeatureMenu, SamplesAndHeadingsStartWhereThePopupsCaptionsDo)
{
    CXTPPopupBar bar;
    QMenu* menu = bar.GetMenu();
    QPalette palette = menu->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    menu->setPalette(palette);
    QAction* plain = menu->addAction(QStringLiteral("MMMM"));
    plain->setCheckable(true);
    XtpOpenTypeFeatureListButton* alternates = AddGroup(bar, 30002);
    alternates->SetCaption(QStringLiteral("Stylistic Alternates"));
    const Lettrix::CGlyphAttsFlat atts = DejaVuAtts();
    alternates->Rebuild(&atts);
    ASSERT_EQ(alternates->GetItems().size(), 1u);
    auto* item = dynamic_cast<XtpOpenTypeFeatureButton*>(alternates->GetItems()[0]);
    ASSERT_TRUE(item && item->ShowsSample());
    menu->resize(menu->sizeHint());
    const QImage shot = menu->grab().toImage();

    const int gap = item->PopupGap();
    EXPECT_GT(gap, 4);
    const int captionAt = FirstInkColumn(shot, menu->actionGeometry(plain));
    const int sampleAt = FirstInkColumn(shot, menu->actionGeometry(item->GetAction()));
    EXPECT_NEAR(captionAt, gap, 2) << "the plain caption starts after the gap";
    EXPECT_NEAR(sampleAt, gap, 2) << "the sample starts where captions do";

    QWidget* row = FeatureRowOf(bar, *item);
    ASSERT_NE(row, nullptr);
    const QImage& sample = item->GetSample();
    EXPECT_EQ(row->sizeHint(), QSize(gap + int(sample.width() / sample.devicePixelRatio()) + 4, 25));

    QWidget* heading = nullptr;
    for (QWidget* widget : menu->findChildren<QWidget*>()) {
        if (widget->accessibleName() == QStringLiteral("Stylistic Alternates"))
            heading = widget;
    }
    ASSERT_NE(heading, nullptr);
    const int caption = QFontMetrics(heading->font()).horizontalAdvance(QStringLiteral("Stylistic Alternates"));
    EXPECT_EQ(heading->sizeHint().width(), caption + gap + CXTPPaintManager::GetPopupBarTextOffset(*menu));
    EXPECT_EQ(heading->sizeHint().height(), menu->actionGeometry(plain).height());
}

// In a popup a group with alternates heads its items with a band in the highlight colour; without alternates it
// shows as a greyed item.
TEST(OpenTypeFeatureMenu, InAPopupAnEnabledGroupHeadsItsItemsWithABand)
{
    CXTPPopupBar bar;
    QPalette palette = bar.GetMenu()->palette();
    palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
    palette.setColor(QPalette::Button, QColor(200, 200, 200));
    bar.GetMenu()->setPalette(palette);
    XtpOpenTypeFeatureListButton* alternates = AddGroup(bar, 30002);
    alternates->SetCaption(QStringLiteral("Stylistic &Alternates"));
    QWidget* heading = nullptr;
    for (QWidget* widget : bar.GetMenu()->findChildren<QWidget*>()) {
        if (widget->accessibleName() == QStringLiteral("Stylistic Alternates"))
            heading = widget;
    }
    ASSERT_NE(heading, nullptr);
    const auto bandAt = [heading](int y) {
        heading->resize(heading->sizeHint());
        const QRgb pixel = heading->grab().toImage().pixel(2, y);
        return qBlue(pixel) > qRed(pixel) + 40;
    };
    const Lettrix::CGlyphAttsFlat atts = DejaVuAtts();
    alternates->Rebuild(&atts);
    ASSERT_TRUE(alternates->GetEnabled());
    EXPECT_TRUE(bandAt(2));
    EXPECT_TRUE(bandAt(heading->sizeHint().height() - 3));
    alternates->Rebuild(nullptr);
    ASSERT_FALSE(alternates->GetEnabled());
    EXPECT_FALSE(bandAt(2));
}

// The samples follow the text's other attributes: the same alternates in bold draw again.
TEST(OpenTypeFeatureMenu, SamplesAreDrawnAgainWhenTheTextsOtherAttributesChange)
{
    CXTPPopupBar bar;
    XtpOpenTypeFeatureListButton* alternates = AddGroup(bar, 30002);
    const Lettrix::CGlyphAttsFlat atts = DejaVuAtts();
    alternates->Rebuild(&atts);
    ASSERT_EQ(alternates->GetItems().size(), 1u);
    const auto* item = dynamic_cast<const XtpOpenTypeFeatureButton*>(alternates->GetItems()[0]);
    ASSERT_NE(item, nullptr);
    const QImage plain = item->GetSample();

    Lettrix::CGlyphAttsFlat bold = atts;
    bold.Set(Lettrix::GlyphBoolBold, true);
    alternates->Rebuild(&bold);
    ASSERT_EQ(alternates->GetItems().size(), 1u);
    EXPECT_EQ(alternates->GetItems()[0], item) << "the same alternates keep their items";
    EXPECT_NE(item->GetSample(), plain);

    Lettrix::CGlyphAttsFlat checked = bold;
    checked.Set(Lettrix::GlyphIntSpellStatus, 2);
    const QImage boldSample = item->GetSample();
    alternates->Rebuild(&checked);
    EXPECT_EQ(item->GetSample().cacheKey(), boldSample.cacheKey()) << "a spelling mark changes nothing in a sample";
}

} // namespace
