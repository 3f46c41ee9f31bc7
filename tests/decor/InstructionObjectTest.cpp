// Instruction buttons: their actions, the highlight under the pointer and what it redraws, their two looks,
// copies, their values in a file and a project with one saved and reopened.
#include "decor/instruction/InstructionDo.h"
#include "document/DocListener.h"
#include "document/CommandRouting.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/Page.h"
#include "document/Selection.h"
#include "exchange/VantilDataSource.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/uicore/CmdTarget.h"
#include "render/ClippedModeView.h"
#include "render/DrawContext.h"
#include "render/ViewRedrawHint.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The looks lie 20000 apart, so a point in one is never in the other. Their centres are (35000,
// 35000) and (105000, 35000), which DrawnLooks reads as pixels (35, 35) and (105, 35).
const CRect kNormalLook(10000, 10000, 60000, 60000);
const CRect kHighlightLook(80000, 10000, 130000, 60000);

CPtr<CBaseDo> FilledSquare(const CRect& r, COLORREF colour)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid brush(colour, QString());
    // With no outline, the fill is all that the square paints.
    const OrvexGDI::CFillNone pen;
    object->SetBrushFill(&brush, false, false);
    object->SetPenFill(&pen);
    return object;
}

// A button whose normal look is a red square and whose highlighted look a blue one beside it.
CPtr<CInstructionDo> MakeButton(int kind = CInstructionDo::KindNothing)
{
    auto button = MakePtr<CInstructionDo>();
    // The order of the children gives them their roles: the first is the normal look and the area
    // that reacts to the pointer, the second is the highlighted look.
    button->Add(FilledSquare(kNormalLook, RGB(255, 0, 0)));
    button->Add(FilledSquare(kHighlightLook, RGB(0, 0, 255)));
    button->SetKind(kind);
    return button;
}

// Takes the menu commands sent to the main window.
class MainWindowProbe : public CCmdTarget {
public:
    // The route is one global setting. The destructor clears it, so no command can reach a probe
    // that is gone, and two probes must not be alive at once.
    MainWindowProbe() { SetMainFrameRoute(this); }
    ~MainWindowProbe() override { SetMainFrameRoute(nullptr); }
    BOOL OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO*) override
    {
        // Other codes are answered as handled too but not recorded, so the list holds executed
        // commands and nothing else.
        if (code == CN_COMMAND)
            sent.push_back(id);
        return TRUE;
    }
    std::vector<UINT> sent;
};

// Keeps the redraw areas the document broadcasts.
class RedrawLog : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        // The payload may be null or of another type; the cast then gives null and nothing is
        // logged. The hint's values are copied, so the log does not depend on the hint's lifetime.
        if (const auto* hint = dynamic_cast<const CViewRedrawHint*>(payload); hint && code == 30)
            redraws.push_back({hint->GetFlags(), hint->GetArea().GetRect(), hint->GetArea().GetSpreadIndex()});
        return 0;
    }
    struct Redraw {
        int flags;
        CRect area;
        int spread;
    };
    std::vector<Redraw> redraws;
};

// What a view's drawing carries: drawing without it is off screen.
class ScreenView : public IClippedModeView {
public:
    // The answers are neutral placeholders. What matters to these tests is whether a view is
    // attached to the drawing context at all.
    bool IsClippedMode() const override { return false; }
    CSpread* GetCurrentSpread() const override { return nullptr; }
    CRect GetCurrentPagesRect() const override { return CRect(); }
    int GetRotation() const override { return 0; }
    O2DLtGeneral GetSpreadToScreenTransform() const override { return {}; }
};

// A document of one spread holding the button, watched by a redraw log.
class ButtonOnSpread : public ::testing::Test {
protected:
    // The spread needs its document, its layers and a current layer before the button can be
    // added. The log is attached last, so updates caused by the set-up are not counted.
    void SetUp() override
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        spread->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(button));
        spread->SetIsInstructionSpread(true);
        doc.AddView(&log);
    }
    // Members are destroyed in reverse order, the log before the document, so the document must
    // let go of the log first.
    void TearDown() override { doc.RemoveView(&log); }

    CSpread& Spread() { return *doc.GetSpread(0); }

    // The colour (0xAARRGGBB) at the centres of the two looks, drawn at 1/1000 for a view (or off screen).
    std::pair<std::uint32_t, std::uint32_t> DrawnLooks(bool forView = true)
    {
        // At 1/1000 the 160 x 80 pixels cover 160000 x 80000 units, enough for both looks.
        CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(CSize(160, 80));
        // An opaque white ground makes a look that was not drawn read as kWhite.
        target->Clear(RGB(255, 255, 255), 255);
        target->SetViewTransform(O2DLtGeneral(0.001, 0, 0, 0, 0.001, 0));
        auto context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr, nullptr);
        context->SetOutputQuality(true);
        // The context is given a plain pointer to this view, so the view is declared outside the
        // if and lives until the drawing is done.
        const ScreenView view;
        if (forView)
            context->SetClippedModeView(&view);
        button->DrawToContext(context.get());
        return {target->GetDevicePixel(35, 35), target->GetDevicePixel(105, 35)};
    }

    CVantilDoc doc;
    RedrawLog log;
    CPtr<CInstructionDo> button = MakeButton();
};

// Pixels read as alpha, red, green, blue from the top byte down, while a COLORREF keeps red in its
// lowest byte. RGB(255, 0, 0) therefore comes back as 0xFFFF0000.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

} // namespace

// ---- Actions ----

TEST(InstructionActions, EachKindSendsItsMenuCommandsInOrder)
{
    // Kinds 0 to 6 form the list, with kind 5 sending two commands in a fixed order. 7 and -1 lie
    // just outside it on either side and must give an empty list, not an error.
    struct Case {
        int kind;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {0, {}},           {1, {32785}}, {2, {32788}}, {3, {57607}}, {4, {2200}},
        {5, {2200, 57607}}, {6, {57603}}, {7, {}},      {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(CInstructionDo::CommandsOf(c.kind), c.commands);
    }
}

TEST_F(ButtonOnSpread, AReleaseRunsTheActionOnlyWhileHighlighted)
{
    MainWindowProbe mainWindow;
    button->SetKind(CInstructionDo::KindPrintAndCut);
    button->OnClick(kNormalLook.CenterPoint());
    EXPECT_TRUE(mainWindow.sent.empty()) << "the pointer never moved over it";

    button->OnHover(kNormalLook.CenterPoint());
    // The point is far away from the button, yet the action runs: the highlight left by the last
    // hover decides, not the place of the click.
    button->OnClick(CPoint(-5000000, -5000000));
    EXPECT_EQ(mainWindow.sent, (std::vector<UINT>{2200, 57607})) << "cut, then print; the point is not used";

    mainWindow.sent.clear();
    // The button is still highlighted from the hover above, so the silence that follows comes from
    // the kind and not from a lost highlight.
    button->SetKind(-1);
    button->OnClick(kNormalLook.CenterPoint());
    EXPECT_TRUE(mainWindow.sent.empty()) << "a kind outside the list does nothing";
}

// ---- Highlight ----

TEST_F(ButtonOnSpread, HoveringTheNormalLookHighlightsAndRedrawsOnlyTheButtonsArea)
{
    button->OnHover(kHighlightLook.CenterPoint());
    EXPECT_FALSE(button->IsHighlighted()) << "only the first child is hit-tested";
    EXPECT_TRUE(log.redraws.empty());

    button->OnHover(kNormalLook.CenterPoint());
    EXPECT_TRUE(button->IsHighlighted());
    ASSERT_EQ(log.redraws.size(), 1u);
    EXPECT_EQ(log.redraws[0].flags, 18);
    // The area takes in both looks, since a change of state removes one and shows the other.
    EXPECT_EQ(log.redraws[0].area, button->GetRenderBounds());
    EXPECT_EQ(log.redraws[0].spread, 0);

    // This point is still inside the normal look, so the state stays the same.
    button->OnHover(kNormalLook.TopLeft() + CSize(1000, 1000));
    EXPECT_EQ(log.redraws.size(), 1u) << "no change, no redraw";

    // Leaving the button needs a redraw as well, to bring the normal look back.
    button->OnHover(CPoint(300000, 300000));
    EXPECT_FALSE(button->IsHighlighted());
    EXPECT_EQ(log.redraws.size(), 2u);
}

TEST_F(ButtonOnSpread, ABoxWithOneChildNeverHighlightsNorDraws)
{
    auto single = MakePtr<CInstructionDo>();
    single->Add(FilledSquare(kNormalLook, RGB(255, 0, 0)));
    // DrawnLooks draws whatever this member points to. The button from the set-up stays in the
    // layer but does not get into the picture.
    button = single;
    Spread().GetCurrentLayer()->AddObject(CPtr<CBaseDo>(single));
    single->OnHover(kNormalLook.CenterPoint());
    EXPECT_FALSE(single->IsHighlighted());
    // Even the one child it has is left out, although the spread records and a view is attached.
    EXPECT_EQ(DrawnLooks(), std::make_pair(kWhite, kWhite));
}

// ---- Looks ----

TEST_F(ButtonOnSpread, TheHighlightedLookReplacesTheNormalOneOnlyOnARecordingSpread)
{
    EXPECT_EQ(DrawnLooks(), std::make_pair(kRed, kWhite)) << "normal look";
    button->OnHover(kNormalLook.CenterPoint());
    EXPECT_EQ(DrawnLooks(), std::make_pair(kWhite, kBlue)) << "highlighted look";
    // The highlight is still on here; leaving out the view is enough to get the normal look.
    EXPECT_EQ(DrawnLooks(false), std::make_pair(kRed, kWhite)) << "off screen: the page as it is";
    // The button stays highlighted and the view is back, so the spread's flag is the one thing
    // that differs from the blue result above.
    Spread().SetIsInstructionSpread(false);
    EXPECT_EQ(DrawnLooks(), std::make_pair(kRed, kWhite)) << "an ordinary group outside recording spreads";
}

// Pictures of the spread (the page's own drawing and the selection's) show the normal look, also while the
// button is highlighted on a recording spread: only a view that records shows the other one.
TEST_F(ButtonOnSpread, AnExportedPictureShowsTheNormalLookOnly)
{
    // The set-up adds no page itself. This one is large enough for both looks, so the highlighted
    // look would show in the picture if it were drawn.
    Spread().InsertPage(0, MakePtr<CPage>(CRect(0, 0, 160000, 80000)));
    doc.SetNotReady(false);
    struct Case {
        bool hovered;
        int area;   // 0: the spread's pages; 2: the selected objects
    };
    for (const Case c : {Case{false, 0}, Case{true, 0}, Case{true, 2}}) {
        // The trace reads as two digits, hover then area: 12 is the hovered button exported as a
        // selection.
        SCOPED_TRACE(c.hovered * 10 + c.area);
        button->OnHover(c.hovered ? kNormalLook.CenterPoint() : CPoint(300000, 300000));
        ASSERT_EQ(button->IsHighlighted(), c.hovered);
        // The selection is emptied in each round, so an earlier case cannot affect a later one.
        doc.GetSelection()->RemoveAll();
        if (c.area == 2)
            doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(button), 0);
        OrvexGDI::Filter::tagExportInfo info;
        info.formatGuid = OrvexGDI::ContainerFormat::Png;
        info.dpi = 72.0;
        info.area = c.area;
        CVantilDataSource source(&doc, 0, info);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = source.RenderBitmap(info);
        ASSERT_TRUE(bitmap);
        const QImage image = bitmap->ToImage();
        const CRect area = source.GetArea();
        // Maps a document point to a pixel by its share of the exported area. With an area from 0
        // to 160000, x = 105000 falls at about 66 % of the width. Subtracting the area's corner
        // matters when the area does not start at 0, and 64-bit products keep large pictures from
        // overflowing.
        auto colourAt = [&](const CPoint& p) {
            return image.pixelColor(int((p.x - area.left) * qint64(image.width()) / area.Width()),
                                    int((p.y - area.top) * qint64(image.height()) / area.Height()));
        };
        const QColor normal = colourAt(kNormalLook.CenterPoint());
        const QColor highlight = colourAt(kHighlightLook.CenterPoint());
        // Limits are used instead of exact colours, so small differences from rendering do not
        // matter. The second check merely rules out blue and accepts anything else at that place.
        EXPECT_TRUE(normal.red() > 200 && normal.blue() < 60) << normal.name().toStdString();
        EXPECT_FALSE(highlight.blue() > 200 && highlight.red() < 60) << highlight.name().toStdString();
    }
}

// ---- Copies ----

TEST(InstructionCopies, AnInstructionCopiesItsActionAndAGroupOnlyItsChildren)
{
    CPtr<CInstructionDo> button = MakeButton(CInstructionDo::KindSave);
    button->SetData(QStringLiteral("extra"));
    // Neither 128 here nor the group's 100 below equals the 255 that a new button has, so a copied
    // opacity can be told from a default one.
    button->SetOpacity(128);
    const CPtr<CInstructionDo> clone = button->Clone().Cast<CInstructionDo>();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetKind(), CInstructionDo::KindSave);
    EXPECT_EQ(clone->GetData(), QStringLiteral("extra"));
    EXPECT_EQ(clone->GetOpacity(), 128);
    EXPECT_EQ(clone->GetCount(), 2);
    EXPECT_EQ(clone->GetTypeName(), QStringLiteral("Instruction Item"));

    auto group = MakePtr<CGroupDo>();
    group->Add(FilledSquare(kNormalLook, RGB(255, 0, 0)));
    group->Add(FilledSquare(kHighlightLook, RGB(0, 0, 255)));
    group->SetOpacity(100);
    auto converted = MakePtr<CInstructionDo>();
    // The source is a plain group with no action to give, so the target keeps its own kind and
    // opacity and takes over the children.
    converted->CopyFrom(group.get());
    EXPECT_EQ(converted->GetCount(), 2);
    EXPECT_EQ(converted->GetBounds(), group->GetBounds());
    EXPECT_EQ(converted->GetKind(), CInstructionDo::KindNothing);
    EXPECT_EQ(converted->GetOpacity(), 255) << "the group's own settings stay behind";
}

// ---- Files ----

TEST(InstructionProperties, TheDataIsLeftOutWhenEmptyUnlessEveryValueIsWritten)
{
    // The data is expected when it is not empty or when every value is written. The kind is
    // expected in each case, even when it is 0.
    struct Case {
        const char* name;
        int kind;
        const char* data;
        bool writesAll;
        bool expectData;
    };
    const Case cases[] = {
        {"defaults", 0, "", false, false},
        {"every value", 0, "", true, true},
        {"data", 4, "cutter", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CInstructionDo> button = MakeButton(c.kind);
        button->SetData(QString::fromLatin1(c.data));
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        // Has to be set before GetProperties, which decides then what to write.
        session->SetWritesDefaults(c.writesAll);
        IClassProperty* node = session->GetFork("document", true);
        ASSERT_TRUE(button->GetProperties(node));
        CVariant value;
        // No case uses -5, so a read that leaves the variable untouched cannot pass as a match.
        qint32 kind = -5;
        ASSERT_TRUE(node->GetValue("InstructionCmd", value)) << "the kind is always written";
        EXPECT_TRUE(value.ToInt32(kind));
        EXPECT_EQ(kind, c.kind);
        // The return value tells whether the name is there at all, so an empty text that was
        // written still counts as present.
        EXPECT_EQ(node->GetValue("InstructionData", value), c.expectData);
        EXPECT_TRUE(node->GetValue("GroupTransparencyOpacity", value)) << "the group's values come too";
    }
}

TEST(InstructionProperties, MissingValuesReadAsTheDefaultsOnlyWhenTheReaderResetsThem)
{
    // A plain group's values: neither instruction value is there.
    auto group = MakePtr<CGroupDo>();
    group->Add(FilledSquare(kNormalLook, RGB(255, 0, 0)));
    group->Add(FilledSquare(kHighlightLook, RGB(0, 0, 255)));
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    // The values are written once and read in both rounds; just the reader's setting changes
    // between them.
    ASSERT_TRUE(group->GetProperties(node));
    for (const bool resets : {false, true}) {
        SCOPED_TRACE(resets);
        session->SetResetsMissing(resets);
        // Each round starts with a new button holding values other than the defaults. That shows
        // whether a missing value was reset or left alone: kind and data stay at KindSave and
        // "kept" in the first round and are cleared in the second.
        CPtr<CInstructionDo> read = MakePtr<CInstructionDo>();
        read->SetKind(CInstructionDo::KindSave);
        read->SetData(QStringLiteral("kept"));
        ASSERT_TRUE(read->SetProperties(node));
        EXPECT_EQ(read->GetKind(), resets ? CInstructionDo::KindNothing : CInstructionDo::KindSave);
        EXPECT_EQ(read->GetData(), resets ? QString() : QStringLiteral("kept"));
        // The children come from the group's values and are read whether or not missing values are
        // reset.
        EXPECT_EQ(read->GetCount(), 2);
    }
}

TEST(InstructionProperties, AProjectWithAButtonOnARecordingSpreadReopensEqual)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("buttons.mivo"));
    CPtr<CInstructionDo> button = MakeButton(CInstructionDo::KindNextPage);
    button->SetData(QStringLiteral("page two"));
    {
        // The inner block destroys the first document before the file is opened, so what is
        // checked below can only come from the file.
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        CVantilDoc doc;
        doc.InitFromDocModel(model, false);
        // The outer pointer keeps the button alive after this document is gone; its bounds are
        // needed for the comparison at the end.
        doc.AddObject(CPtr<CBaseDo>(button.get()), 0);
        doc.GetSpread(0)->SetIsInstructionSpread(true);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_TRUE(opened.GetSpread(0)->IsInstructionSpread());
    // A reference into the opened document's layer, valid while that document lives and the layer
    // is not changed.
    const std::vector<CPtr<CBaseDo>>& objects = opened.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(objects.size(), 1u);
    // The object must come back as an instruction and not as a plain group, in which case the cast
    // would give null.
    const CPtr<CInstructionDo> read = objects[0].Cast<CInstructionDo>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetKind(), CInstructionDo::KindNextPage);
    EXPECT_EQ(read->GetData(), QStringLiteral("page two"));
    EXPECT_EQ(read->GetCount(), 2);
    EXPECT_EQ(read->GetBounds(), button->GetBounds());
    // A reopened button starts in its normal look until the pointer moves over it.
    EXPECT_FALSE(read->IsHighlighted());
}
