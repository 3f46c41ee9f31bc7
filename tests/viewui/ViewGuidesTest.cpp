// The drawing view and the composition guides: selection notices tell the guides whether they are selected and
// note the guide selected alone, the first deselection of each kind shows a hint, and a guide's new look
// redraws only the overlay layer.
#include "RenderedViewFixture.h"

#include "document/BroadcastCodes.h"
#include "document/DesignGuideLayer.h"
#include "document/Preferences.h"
#include "document/VnDocModel.h"
#include "objects/DivineDo.h"
#include "objects/GuideLines.h"
#include "objects/PolyCurveDo.h"
#include "objects/ThirdsDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/NotificationWindowManager.h"
#include "document/Selection.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct GuidesViewFixture : CRenderedViewFixture {
    // The work is done in a constructor because the tests create the fixture as a local variable.
    // Both guides are members with initialisers, so they exist by the time they are added here.
    // The check is a non-fatal one, since fatal checks cannot be used in a constructor.
    GuidesViewFixture()
    {
        doc.GetDocModel()->SetPageCount(1);
        Spread().GetDesignLayer()->SetVisible(true);
        Spread().GetDesignLayer()->AddObject(Divine());
        Spread().GetDesignLayer()->AddObject(Thirds());
        EXPECT_TRUE(WaitUntilRendered());
    }
    CSpread& Spread() const { return *doc.GetSpread(0); }
    CPtr<CBaseDo> Divine() const { return CPtr<CBaseDo>(divine.get()); }
    CPtr<CBaseDo> Thirds() const { return CPtr<CBaseDo>(thirds.get()); }
    // A selection of the objects on the spread, as a notice carries it.
    std::unique_ptr<CSelection> Hint(std::initializer_list<CPtr<CBaseDo>> objects)
    {
        // A selection apart from the document's own, so a test can send a notice without changing
        // what is selected. Where a test passes the result straight into a call, it lives until
        // that call has returned.
        auto selection = std::make_unique<CSelection>(&doc);
        for (const CPtr<CBaseDo>& object : objects)
            selection->AddObjectOnSpread(object, 0);
        return selection;
    }
    // The document's selection holds the object alone; then the selection is about to change.
    void DeselectAlone(const CPtr<CBaseDo>& object)
    {
        // This uses the document's real selection, not a copy. The object is still in it when the
        // first notice arrives, and the second notice, without objects, completes the change.
        CSelection* selection = view->GetSelection();
        selection->RemoveAll();
        selection->AddObjectOnSpread(object, 0);
        view->OnDocumentHint(Broadcast::SelectionChanging, selection);
        view->OnDocumentHint(Broadcast::SelectionChanged, nullptr);
    }
    std::vector<QWidget*> Toasts() const { return view->GetNotificationManager()->GetToasts(); }

    // Static, so a test can build another guide without touching the fixture's own. Both boxes
    // passed in this file are 161800 by 100000, a ratio of 1.618.
    static CPtr<CDivineDo> MakeDivine(const CRect& page)
    {
        const DivineCurves curves = BuildDivineCurves(page);
        return MakePtr<CDivineDo>(curves.spiral, curves.rectangles, curves.tangents);
    }

    CPtr<CDivineDo> divine = MakeDivine(CRect(100000, 100000, 261800, 200000));
    CPtr<CThirdsDo> thirds = MakePtr<CThirdsDo>(BuildThirdsCurve(CRect(300000, 300000, 600000, 500000)));
};

// Whether a pixel within one of the point has the colour (lines are one or two pixels wide, smoothed).
bool GuidesColourNear(const QImage& picture, const QPoint& at, const QColor& colour)
{
    // Looks at nine pixels and wants an exact match, so a pixel blended at a smoothed edge does
    // not count. One fully covered pixel is enough.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (picture.pixelColor(at + QPoint(dx, dy)) == colour)
                return true;
        }
    }
    return false;
}

// Searches labels at any depth below the window and compares the whole text, so a title matches
// only a label that holds nothing else.
bool ShowsText(const QWidget& toast, const QString& text)
{
    for (const QLabel* label : toast.findChildren<QLabel*>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}

TEST(ViewGuidesTest, TheThirdsGuideDrawsItsLinesOverThePageWithoutFillingItsCells)
{
    GuidesViewFixture fixture;
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
    fixture.thirds->SetPenFill(&red);
    // Selected, the lines are two pixels wide: one of them is covered whole.
    fixture.thirds->SetEmphasis(true);
    // Fill and emphasis were set on the guide directly, so the redraw is asked for here. The
    // picture is taken only once rendering is done.
    fixture.view->RedrawAll();
    ASSERT_TRUE(fixture.WaitUntilRendered());
    const QImage picture = fixture.view->GetViewport()->grab().toImage();
    // The box 300000..600000 by 300000..500000: third lines run along x = 400000 and y = 366666.
    EXPECT_TRUE(GuidesColourNear(picture, fixture.ScreenPointOf(CPoint(400000, 340000)), QColor(255, 0, 0)));
    // A third of the height is 200000 / 3 = 66666, which puts the line at 366666. Both points
    // sampled for lines lie well away from where the lines cross, so each tests one line.
    EXPECT_TRUE(GuidesColourNear(picture, fixture.ScreenPointOf(CPoint(350000, 366666)), QColor(255, 0, 0)));
    // This point is in the first cell, 300000..400000 by 300000..366666, away from its borders. A
    // single pixel is read, and it must be pure white.
    EXPECT_EQ(picture.pixelColor(fixture.ScreenPointOf(CPoint(350000, 330000))), QColor(Qt::white))
        << "the cell inside stays clear";
}

TEST(ViewGuidesTest, SelectionNoticesTellTheGuidesAndNoteOnlyAGuideSelectedAloneByCode2)
{
    enum Pick { DivineOnly, ThirdsOnly, Both };
    // Separates two effects. Emphasis follows any notice that selects or deselects the guide,
    // while the noting needs SelectionChanged, a guide on its own, and one that was not emphasised
    // before: the last case differs from the first only in that start.
    const struct {
        const char* name;
        int code;
        Pick pick;
        bool startSelected;
        bool selected;
        bool notesDivine;
        bool notesThirds;
    } cases[] = {
        {"selected alone", Broadcast::SelectionChanged, DivineOnly, false, true, true, false},
        {"thirds selected alone", Broadcast::SelectionChanged, ThirdsOnly, false, true, false, true},
        {"selected together", Broadcast::SelectionChanged, Both, false, true, false, false},
        {"added", Broadcast::ObjectsAdded, DivineOnly, false, true, false, false},
        {"about to be deselected", Broadcast::SelectionChanging, DivineOnly, true, false, false, false},
        {"already selected", Broadcast::SelectionChanged, DivineOnly, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, because a noted guide stays noted and would carry over into
        // the next.
        GuidesViewFixture fixture;
        fixture.divine->SetEmphasis(c.startSelected);
        fixture.thirds->SetEmphasis(c.startSelected);
        const auto hint = c.pick == DivineOnly   ? fixture.Hint({fixture.Divine()})
                          : c.pick == ThirdsOnly ? fixture.Hint({fixture.Thirds()})
                                                 : fixture.Hint({fixture.Divine(), fixture.Thirds()});
        fixture.view->OnDocumentHint(c.code, hint.get());
        // Only the guides named in the notice are checked for emphasis. The noted guides are
        // checked in every case, so one noted by mistake would show.
        if (c.pick != ThirdsOnly)
            EXPECT_EQ(fixture.divine->HasEmphasis(), c.selected);
        if (c.pick != DivineOnly)
            EXPECT_EQ(fixture.thirds->HasEmphasis(), c.selected);
        EXPECT_EQ(fixture.view->GetSelectedDivineGuide().get(), c.notesDivine ? fixture.divine.get() : nullptr);
        EXPECT_EQ(fixture.view->GetSelectedThirdsGuide().get(), c.notesThirds ? fixture.thirds.get() : nullptr);
        // Completes the change that the first notice announced before the fixture goes away.
        if (c.code == Broadcast::SelectionChanging)
            fixture.view->OnDocumentHint(Broadcast::SelectionChanged, nullptr);
    }
}

// Each kind has a slot of its own: selecting the thirds guide leaves the noted divine guide alone,
// and a second divine guide replaces the first without touching the thirds.
TEST(ViewGuidesTest, ANotedGuideStaysUntilAnotherOfItsKindIsSelectedAlone)
{
    GuidesViewFixture fixture;
    fixture.view->OnDocumentHint(Broadcast::SelectionChanged, fixture.Hint({fixture.Divine()}).get());
    fixture.view->OnDocumentHint(Broadcast::SelectionChanging, fixture.Hint({fixture.Divine()}).get());
    fixture.view->OnDocumentHint(Broadcast::SelectionChanged, fixture.Hint({fixture.Thirds()}).get());
    EXPECT_EQ(fixture.view->GetSelectedDivineGuide().get(), fixture.divine.get()) << "kept while deselected";
    EXPECT_EQ(fixture.view->GetSelectedThirdsGuide().get(), fixture.thirds.get());

    // A second guide of the same kind but a different object, so the check below tells them apart
    // by address.
    CPtr<CDivineDo> second = GuidesViewFixture::MakeDivine(CRect(0, 0, 161800, 100000));
    fixture.Spread().GetDesignLayer()->AddObject(CPtr<CBaseDo>(second.get()));
    fixture.view->OnDocumentHint(Broadcast::SelectionChanging, fixture.Hint({fixture.Thirds()}).get());
    fixture.view->OnDocumentHint(Broadcast::SelectionChanged, fixture.Hint({CPtr<CBaseDo>(second.get())}).get());
    EXPECT_EQ(fixture.view->GetSelectedDivineGuide().get(), second.get());
    EXPECT_EQ(fixture.view->GetSelectedThirdsGuide().get(), fixture.thirds.get());
}

TEST(ViewGuidesTest, TheFirstDeselectionOfEachKindOfGuideShowsItsHintOnce)
{
    GuidesViewFixture fixture;
    // The hints depend on this preference. If it were off, the counts below would fail for a
    // reason that has nothing to do with the guides.
    ASSERT_TRUE(CPreferences::Instance()->GetShowNotificationWindows());
    CNotificationWindowManager& toasts = *fixture.view->GetNotificationManager();

    fixture.DeselectAlone(fixture.Divine());
    ASSERT_EQ(fixture.Toasts().size(), 1u);
    const QWidget* divineToast = fixture.Toasts().back();
    EXPECT_TRUE(ShowsText(*divineToast, QStringLiteral("Divine Proportions unselected. To reselect it, use the "
                                                       "Overlays drop down menu.")));
    EXPECT_TRUE(ShowsText(*divineToast, QStringLiteral("Divine Proportions")));
    EXPECT_EQ(divineToast->size(), QSize(220, 80));
    // The 220 by 80 size is for this one window. The manager has to be back at its default, or
    // later notifications would take that size too.
    EXPECT_EQ(toasts.GetNotificationSize(), CNotificationWindowManager::kDefaultSize) << "size reset afterwards";

    fixture.DeselectAlone(fixture.Divine());
    EXPECT_EQ(fixture.Toasts().size(), 1u) << "shown once only";

    fixture.DeselectAlone(fixture.Thirds());
    // The first window is still in the list, so the second hint makes two and is the last entry.
    ASSERT_EQ(fixture.Toasts().size(), 2u);
    const QWidget* thirdsToast = fixture.Toasts().back();
    EXPECT_TRUE(ShowsText(*thirdsToast, QStringLiteral("Rule of Thirds unselected. To reselect it, toggle off and "
                                                       "on or use layers tab.")));
    EXPECT_TRUE(ShowsText(*thirdsToast, QStringLiteral("Rule of Thirds")));
    EXPECT_EQ(thirdsToast->size(), QSize(220, 80));
    EXPECT_EQ(toasts.GetNotificationSize(), CNotificationWindowManager::kDefaultSize);

    // Both kinds have had their hint by now, so deselecting them again, in the other order, leaves
    // the count at two.
    fixture.DeselectAlone(fixture.Thirds());
    fixture.DeselectAlone(fixture.Divine());
    EXPECT_EQ(fixture.Toasts().size(), 2u);
}

TEST(ViewGuidesTest, NoHintWhileTheGuideIsNotTheSoleSelectedObject)
{
    GuidesViewFixture fixture;
    CSelection* selection = fixture.view->GetSelection();
    // Both guides are in the document's selection, so neither is deselected alone and no hint may
    // appear.
    selection->AddObjectOnSpread(fixture.Divine(), 0);
    selection->AddObjectOnSpread(fixture.Thirds(), 0);
    fixture.view->OnDocumentHint(Broadcast::SelectionChanging, selection);
    fixture.view->OnDocumentHint(Broadcast::SelectionChanged, nullptr);
    EXPECT_TRUE(fixture.Toasts().empty());
    // The hint is still to come for a guide deselected alone later.
    fixture.DeselectAlone(fixture.Divine());
    // Shows that the deselection of both together did not use up the single showing.
    EXPECT_EQ(fixture.Toasts().size(), 1u);
}

TEST(ViewGuidesTest, ADeselectedGuideRedrawsTheOverlayLayerOnly)
{
    GuidesViewFixture fixture;
    // The guide starts out emphasised so that the notice has a look to take away; without a change
    // there would be nothing to redraw.
    fixture.divine->SetEmphasis(true);
    const QRect whole = fixture.Renderer().GetClientViewRect();
    // Both layers must be fully drawn before the notice, otherwise the checks below could not tell
    // an area that was kept from one that was never valid.
    ASSERT_EQ(fixture.Schedule().GetValidArea(), whole);
    ASSERT_FALSE(fixture.Schedule().GetOverlayValidArea().isEmpty());

    fixture.view->OnDocumentHint(Broadcast::SelectionChanging, fixture.Hint({fixture.Divine()}).get());
    EXPECT_FALSE(fixture.divine->HasEmphasis());
    EXPECT_EQ(fixture.Schedule().GetValidArea(), whole) << "the document layer is kept";
    EXPECT_TRUE(fixture.Schedule().GetQueuedRects(CRenderSchedule::Layer::Document).empty());
    // Either sign will do: the overlay's valid area has been emptied, or the schedule is already
    // at work on it.
    EXPECT_TRUE(fixture.Schedule().GetOverlayValidArea().isEmpty() ||
                fixture.Schedule().GetState() != CRenderSchedule::State::Idle)
        << "the overlay is drawn again";
    fixture.view->OnDocumentHint(Broadcast::SelectionChanged, nullptr);
    ASSERT_TRUE(fixture.WaitUntilRendered());
    EXPECT_EQ(fixture.Schedule().GetValidArea(), whole);

    // An ordinary object has no selected look: its notice leaves both layers as they are.
    O2DPolyCurve square;
    square.AddRect(CRect(0, 0, 100000, 100000));
    CPtr<CPolyCurveDo> box = MakePtr<CPolyCurveDo>(square);
    // This object goes on the current layer, not the design layer that holds the guides.
    fixture.Spread().GetCurrentLayer()->AddObject(CPtr<CBaseDo>(box.get()));
    fixture.view->RedrawAll();
    ASSERT_TRUE(fixture.WaitUntilRendered());
    // Taken once everything is drawn, so the notice can be shown to change nothing: the overlay
    // area stays equal and the schedule stays idle.
    const QRect overlay = fixture.Schedule().GetOverlayValidArea();
    fixture.view->OnDocumentHint(Broadcast::SelectionChanging, fixture.Hint({CPtr<CBaseDo>(box.get())}).get());
    EXPECT_EQ(fixture.Schedule().GetOverlayValidArea(), overlay);
    EXPECT_EQ(fixture.Schedule().GetState(), CRenderSchedule::State::Idle);
    fixture.view->OnDocumentHint(Broadcast::SelectionChanged, nullptr);
}

} // namespace
