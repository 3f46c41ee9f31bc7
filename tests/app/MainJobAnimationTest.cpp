// A key-frame animation made in the real main window with the mouse and keyboard only: a drawn square, File >
// Convert to Animation, Animation > Insert Keyframes for four frames after it, the square moved on the last
// frame so that the frames between show it on its way, and the move undone as one step; then the run reversed
// and deleted from Animation > Run, each one step that Ctrl+Z takes back. A key frame inserted after the
// current one takes the click and the colour given to its square, while the frame before keeps its own.
// Then the animation exported from File > Export as SWF Movie and Export as Mobile SWF, read back, and previewed
// in the browser, after a frame script is written in Animation > Frame Actions, and played in the movie player
// with a frame sound, whose samples keep step with the frames shown.
#include "MainJobGestures.h"
#include "MainJobDirectEdit.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/MainFrame.h"
#include "app/VNTemplate.h"
#include "app/VantilStatusBar.h"
#include "attributes/FillTableBase.h"
#include "attributes/ObjectLook.h"
#include "dialogs/BrowserPreviewDlg.h"
#include "dialogs/FrameScriptEditor.h"
#include "dialogs/MoviePlayerDlg.h"
#include "dialogs/ScriptSnippetDlg.h"
#include "dialogs/InsertKeyframesDlg.h"
#include "document/KeyCamera.h"
#include "document/AnimationOptions.h"
#include "document/DocumentExternalFile.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "exchange/HtmlPage.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/ColourPane.h"
#include "platform/ui/DockFarm.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/Fill.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/SWFFormat.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/gdi/SWFReader.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/ui/Dialog.h"
#include "platform/video/MovieSound.h"
#include "render/ObjectKinds.h"
#include "tools/BaseMt.h"
#include "support/GridClick.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The frame's one object that is not the key camera, or null.
CPtr<CBaseDo> SquareOn(CVantilDoc& project, int frame)
{
    const CPtr<CSpread> spread = project.GetSpread(frame);
    CPtr<CBaseDo> found;
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; i < layer->GetObjectCount(); ++i) {
            if (!ObjectKind::Is(layer->GetObject(i).get(), ObjectKind::KeyCamera))
                found = layer->GetObject(i);
        }
    }
    return found;
}

// One second of a 440 Hz tone, 16-bit mono at 22050 Hz.
bool WriteToneWav(const QString& path)
{
    constexpr int rate = 22050;
    QByteArray samples;
    for (int i = 0; i < rate; ++i) {
        const auto v = static_cast<qint16>(12000 * std::sin(i * 440.0 * 6.2831853 / rate));
        samples.append(static_cast<char>(v & 0xFF));
        samples.append(static_cast<char>((v >> 8) & 0xFF));
    }
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        for (int b = 0; b < 4; ++b)
            wav.append(static_cast<char>((v >> (8 * b)) & 0xFF));
    };
    const auto u16 = [&wav](quint16 v) {
        wav.append(static_cast<char>(v & 0xFF));
        wav.append(static_cast<char>(v >> 8));
    };
    wav.append("RIFF");
    u32(static_cast<quint32>(36 + samples.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(static_cast<quint32>(samples.size()));
    wav.append(samples);
    return OCFileName::Save(path, wav);
}

// What the player hands its audio output: counted, and the loudest sample kept.
struct HeardSound {
    qint64 frames = 0;
    int peak = 0;
    bool running = false;
};

class CountingOutput : public IOCAudioOutput {
public:
    explicit CountingOutput(std::shared_ptr<HeardSound> heard) : m_heard(std::move(heard)) {}
    bool Start(int, int) override
    {
        m_heard->running = true;
        return true;
    }
    void Write(const qint16* samples, qint64 frames) override
    {
        m_heard->frames += frames;
        for (qint64 i = 0; i < frames * 2; ++i)
            m_heard->peak = std::max(m_heard->peak, std::abs(int(samples[i])));
    }
    void Stop() override { m_heard->running = false; }

private:
    std::shared_ptr<HeardSound> m_heard;
};

CPoint CentreOf(const CPtr<CBaseDo>& object)
{
    const CRect r = object->GetBounds();
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace

TEST(MainJob, ASquareTweenedAcrossInsertedKeyFramesOfAnAnimation)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.4), person.OnPage(0.2, 0.5));
    ASSERT_TRUE(SquareOn(project, 0));
    EXPECT_FALSE(person.MenuItemEnabled({"Animation", "Insert Keyframes..."})) << "only key-frame animations";

    {
        // The drawn square makes the project modified: the conversion offers to save it first.
        OCScopedResponder answers({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Convert to Animation"}));
    }
    ASSERT_TRUE(project.IsKeyframeAnimation());
    EXPECT_TRUE(GetKeyCamera(project.GetSpread(0).get()));
    EXPECT_FALSE(project.GetCmdStack()->CanUndo());

    bool asked = false;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* insert = dynamic_cast<CInsertKeyframesDlg*>(&dialog);
        ASSERT_NE(insert, nullptr);
        auto* count = qobject_cast<QSpinBox*>(insert->GetDlgItem(CInsertKeyframesDlg::kCountId));
        ASSERT_NE(count, nullptr);
        count->selectAll();
        mainjob::TypeText(count, QStringLiteral("4"));
        asked = true;
        insert->OnOK();
    });
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Insert Keyframes..."}));
    CDialog::SetModalHook(previous);
    ASSERT_TRUE(asked);
    ASSERT_EQ(project.GetSpreadCount(), 5);
    EXPECT_EQ(person.View()->GetCurrentSpreadIndex(), 4) << "the view follows to the last new frame";
    const CPtr<CBaseDo> last = SquareOn(project, 4);
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->IsGhost());
    EXPECT_TRUE(SquareOn(project, 2)->IsGhost());

    // The square selected on the last frame and nudged right: the frames between follow it, in one step back.
    const int steps = project.GetCmdStack()->UndoSize();
    const CPoint start = CentreOf(last);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    // Clicked beside the centre: the markers of the run's other frames stand on it once the square is selected.
    const CRect box = last->GetBounds();
    person.ClickOnPage(person.OnSpread(CPoint(box.left + box.Width() / 4, start.y)));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetChild(0), last);
    person.PressKeyInView(Qt::Key_Right, Qt::ShiftModifier);
    const CPoint moved = CentreOf(last);
    ASSERT_GT(moved.x, start.x) << "the key moved";
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const CPoint between = CentreOf(SquareOn(project, 2));
    EXPECT_NEAR(between.x, (start.x + moved.x) / 2, 2) << "frame 2 of 0..4 shows the square halfway";
    EXPECT_NEAR(CentreOf(SquareOn(project, 1)).x, start.x + (moved.x - start.x) / 4, 2);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CentreOf(last), start);
    EXPECT_EQ(CentreOf(SquareOn(project, 2)), start) << "the frames between went back with the key";

    // The run played backwards from the Run menu, one step: the first frame now shows the moved key.
    person.PressKeyInView(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(CentreOf(last), moved);
    EXPECT_FALSE(person.MenuItemEnabled({"Animation", "Run", "Slide Forward..."})) << "the run ends on the last frame";
    const CPtr<CBaseDo> first = SquareOn(project, 0);
    const int beforeReverse = project.GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Run", "Reverse"}));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), beforeReverse + 1);
    EXPECT_EQ(SquareOn(project, 0), last);
    EXPECT_EQ(SquareOn(project, 4), first);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SquareOn(project, 0), first);
    EXPECT_EQ(SquareOn(project, 4), last);

    // Delete All takes the square off every frame and leaves nothing selected; Ctrl+Z brings every frame back.
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Run", "Delete All"}));
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_FALSE(SquareOn(project, frame)) << frame;
    EXPECT_TRUE(project.GetSelection()->IsEmpty());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SquareOn(project, 4), last);
    EXPECT_NEAR(CentreOf(SquareOn(project, 2)).x, between.x, 2);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// Animation > Insert Keyframes..., count frames after the current one.
bool InsertKeyframesAfterCurrent(mainjob::Gestures& person, int count)
{
    bool asked = false;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* insert = dynamic_cast<CInsertKeyframesDlg*>(&dialog);
        auto* field = insert ? qobject_cast<QSpinBox*>(insert->GetDlgItem(CInsertKeyframesDlg::kCountId)) : nullptr;
        if (!field)
            return;
        field->selectAll();
        mainjob::TypeText(field, QString::number(count));
        asked = true;
        insert->OnOK();
    });
    const bool chosen = person.ChooseMenu({"Animation", "Insert Keyframes..."});
    CDialog::SetModalHook(previous);
    return chosen && asked;
}

COLORREF FillColourOf(CBaseDo& object)
{
    const CObjectLook look = object.GetLook(LookPart::BrushFill);
    const OrvexGDI::CColour* colour = look.GetBrushFill() ? look.GetBrushFill()->GetLastColour() : nullptr;
    return colour ? colour->GetRGB() : COLORREF(-1);
}

// A click on the Colour tab's swatch of colour (added to the project's palette first when it lacks it).
bool ClickSwatch(CMainFrame& frame, CVantilDoc& project, COLORREF rgb)
{
    auto* colours = frame.GetDockFarm()->GetPaneAs<ColourPane>(ColourPane::kPaneId);
    CFillTableBase* palette = project.GetFillTable();
    if (!colours || !palette || !colours->GetShed())
        return false;
    colours->GetShed()->BringPaneToFront(colours);
    mainjob::Gestures::Settle();
    const OrvexGDI::CRGBColour colour(rgb, QStringLiteral("Test"));
    if (palette->FindSolidColour(colour) < 0 && !colours->PaletteColourAdd(colour))
        return false;
    mainjob::Gestures::Settle();
    const int index = palette->FindSolidColour(colour);
    const OrvexUiGdi::CGridCategoryCell* swatch = nullptr;
    colours->GetPaletteGrid()->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
        if (!cell.IsCategory() && int(cell.GetData()) == index)
            swatch = &cell;
    });
    if (!swatch)
        return false;
    ClickGridCell(*colours->GetPaletteGrid(), swatch);
    mainjob::Gestures::Settle();
    return true;
}

} // namespace

TEST(MainJob, AKeyFrameInsertedAfterTheCurrentOneTakesTheEditsMadeOnIt)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.4), person.OnPage(0.2, 0.5)));
    {
        OCScopedResponder answers({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Convert to Animation"}));
    }
    ASSERT_TRUE(project->IsKeyframeAnimation());
    ASSERT_TRUE(InsertKeyframesAfterCurrent(person, 2));
    ASSERT_EQ(project->GetSpreadCount(), 3);
    ASSERT_EQ(person.View()->GetCurrentSpreadIndex(), 2);

    // On Keyframe 3 the square is selected by a click on its middle; one more key frame after it.
    const CPtr<CBaseDo> third = SquareOn(*project, 2);
    ASSERT_TRUE(third);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnSpread(CentreOf(third)));
    ASSERT_EQ(person.View()->GetCurrentSpreadIndex(), 2);
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_EQ(project->GetSelection()->GetChild(0), third);
    ASSERT_TRUE(InsertKeyframesAfterCurrent(person, 1));
    ASSERT_EQ(project->GetSpreadCount(), 4);
    ASSERT_EQ(person.View()->GetCurrentSpreadIndex(), 3);
    CVantilStatusBar* status = app.GetMainFrame()->GetStatusBar();
    ASSERT_NE(status, nullptr);
    mainjob::Gestures::Settle();
    EXPECT_TRUE(status->GetPaneText(status->CommandToIndex(1556)).startsWith(QStringLiteral("Keyframe 4")))
        << status->GetPaneText(status->CommandToIndex(1556)).toStdString();
    const CPtr<CBaseDo> fourth = SquareOn(*project, 3);
    ASSERT_TRUE(fourth);
    ASSERT_NE(fourth, third);
    const CRect place = fourth->GetBounds();
    ASSERT_EQ(third->GetBounds(), place) << "the new frame starts as a copy";
    const COLORREF colour = FillColourOf(*fourth);
    const COLORREF chosen = colour == RGB(128, 128, 0) ? RGB(0, 128, 128) : RGB(128, 128, 0);

    // The square clicked beside its middle (the middle itself is the rotation centre's handle), where the frames
    // before have it too, then given a colour from the Colour tab: both on Keyframe 4.
    auto* tool = dynamic_cast<CBaseMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    const int handle = tool->GetHandleSize();
    person.ClickOnPage(person.OnSpread(CentreOf(fourth)) + QPoint(handle / 2, handle / 2));
    EXPECT_EQ(person.View()->GetCurrentSpreadIndex(), 3) << "the click stays on the new frame";
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_EQ(project->GetSelection()->GetChild(0), fourth);
    const int steps = project->GetCmdStack()->UndoSize();
    ASSERT_TRUE(ClickSwatch(*app.GetMainFrame(), *project, chosen));
    EXPECT_EQ(person.View()->GetCurrentSpreadIndex(), 3) << "the view stays on the new frame";
    ASSERT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(FillColourOf(*fourth), chosen);
    EXPECT_EQ(FillColourOf(*third), colour) << "the frame before keeps its colour";
    EXPECT_EQ(third->GetBounds(), place) << "and its square where it was";

    // Undo gives the new frame's square its colour back and leaves the frame before alone.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FillColourOf(*fourth), colour);
    EXPECT_EQ(FillColourOf(*third), colour);
    EXPECT_EQ(third->GetBounds(), place);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// The colour transforms of a movie's placements that shift red, green or blue (not those that only fade).
int ColourShiftingPlacements(const SWFMovie& movie)
{
    using OrvexGDI::SWF::BitReader;
    int shifting = 0;
    for (const SWFTag& tag : movie.TagsWithCode(OrvexGDI::SWF::TagPlaceObject2)) {
        BitReader r(movie.data, tag.offset, tag.offset + tag.length);
        const int flags = r.U8();
        r.U16();
        if (flags & 0x02)
            r.U16();
        if (flags & 0x04) {
            for (int part = 0; part < 2; ++part) {
                if (r.Bits(1)) {
                    const int bits = int(r.Bits(5));
                    r.Bits(bits);
                    r.Bits(bits);
                }
            }
            const int bits = int(r.Bits(5));
            r.Bits(bits);
            r.Bits(bits);
            r.Align();
        }
        if (!(flags & 0x08))
            continue;
        const bool adds = r.Bits(1) != 0;
        const bool multiplies = r.Bits(1) != 0;
        const int bits = int(r.Bits(4));
        if (multiplies) {
            for (int term = 0; term < 4; ++term)
                r.Signed(bits);
        }
        int shift = 0;
        for (int term = 0; adds && term < 3; ++term)
            shift += std::abs(r.Signed(bits));
        if (shift > 0 && !r.Overrun())
            ++shifting;
    }
    return shifting;
}

} // namespace

// A red square whose last key frame is turned green in the Colour tab: the frames between show it on its way in
// the project, and the movie written from File > Export as SWF Movie tweens it too, by a colour transform of the
// placements between the keys, so that the frame half-way plays neither red nor green.
TEST(MainJob, AColourGivenToTheLastKeyFrameTweensInTheSwfMovie)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.3), person.OnPage(0.4, 0.6)));
    constexpr COLORREF red = RGB(220, 0, 0);
    constexpr COLORREF green = RGB(0, 200, 0);
    ASSERT_TRUE(ClickSwatch(*app.GetMainFrame(), *project, red));
    {
        OCScopedResponder answers({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Convert to Animation"}));
    }
    ASSERT_TRUE(project->IsKeyframeAnimation());
    ASSERT_TRUE(InsertKeyframesAfterCurrent(person, 4));
    ASSERT_EQ(project->GetSpreadCount(), 5);
    ASSERT_EQ(person.View()->GetCurrentSpreadIndex(), 4);

    // The last frame's square clicked beside its middle (the middle is the rotation centre's handle) and made green.
    const CPtr<CBaseDo> last = SquareOn(*project, 4);
    ASSERT_TRUE(last);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    auto* tool = dynamic_cast<CBaseMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    const int handle = tool->GetHandleSize();
    person.ClickOnPage(person.OnSpread(CentreOf(last)) + QPoint(handle, handle));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_EQ(project->GetSelection()->GetChild(0), last);
    ASSERT_TRUE(ClickSwatch(*app.GetMainFrame(), *project, green));
    ASSERT_EQ(FillColourOf(*last), green);
    ASSERT_EQ(FillColourOf(*SquareOn(*project, 0)), red);
    const COLORREF between = FillColourOf(*SquareOn(*project, 2));
    EXPECT_GT(GetRValue(between), 40) << "the frame half-way shows the square on its way to green";
    EXPECT_GT(GetGValue(between), 40);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colours.swf"));
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as SWF Movie..."}));
    ASSERT_EQ(answered, 1);
    SWFMovie movie;
    ASSERT_EQ(CSWFReader::ReadFile(path, movie), CSWFReader::Error::None);
    EXPECT_GT(ColourShiftingPlacements(movie), 0) << "the placements between the keys carry the colour change";

    // Played back: red at the start, green at the end, and a colour of both half-way.
    OrvexGDI::CSWFPlayer player;
    ASSERT_EQ(player.OpenFile(path), CSWFReader::Error::None);
    ASSERT_GE(player.GetFrameCount(), 3);
    const CRect pages = project->GetSpread(0)->GetPagesRect();
    const CPoint centre = CentreOf(last);
    const QPoint at((centre.x - pages.left) / OrvexGDI::SWF::kUnitsPerPixel,
                    (centre.y - pages.top) / OrvexGDI::SWF::kUnitsPerPixel);
    const QColor first = player.RenderFrame(0).pixelColor(at);
    const QColor middle = player.RenderFrame(player.GetFrameCount() / 2).pixelColor(at);
    const QColor end = player.RenderFrame(player.GetFrameCount() - 1).pixelColor(at);
    EXPECT_GT(first.red(), 180) << first.name().toStdString();
    EXPECT_LT(first.green(), 60) << first.name().toStdString();
    EXPECT_GT(end.green(), 160) << end.name().toStdString();
    EXPECT_LT(end.red(), 60) << end.name().toStdString();
    EXPECT_GT(middle.red(), 40) << middle.name().toStdString();
    EXPECT_GT(middle.green(), 40) << middle.name().toStdString();
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, AKeyFrameAnimationExportedAsASwfMovieFromTheFileMenu)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.4), person.OnPage(0.2, 0.5));
    EXPECT_FALSE(person.MenuItemEnabled({"File", "Export as SWF Movie..."})) << "only key-frame animations";
    EXPECT_FALSE(person.MenuItemEnabled({"File", "Export as Mobile SWF..."}));
    {
        OCScopedResponder answers({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Convert to Animation"}));
    }
    ASSERT_TRUE(project.IsKeyframeAnimation());
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* insert = dynamic_cast<CInsertKeyframesDlg*>(&dialog);
        ASSERT_NE(insert, nullptr);
        auto* count = qobject_cast<QSpinBox*>(insert->GetDlgItem(CInsertKeyframesDlg::kCountId));
        ASSERT_NE(count, nullptr);
        count->selectAll();
        mainjob::TypeText(count, QStringLiteral("2"));
        insert->OnOK();
    });
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Insert Keyframes..."}));
    CDialog::SetModalHook(previous);
    ASSERT_EQ(project.GetSpreadCount(), 3);

    // Animation > Frame Actions on the last frame: a new block whose code stops the movie, tested, one step.
    const int steps = project.GetCmdStack()->UndoSize();
    QString tested;
    bool askedForFrame = false;
    const CDialog::ModalHook scripts = CDialog::SetModalHook([&](CDialog& dialog) {
        // The snippet's parameters: the frame to go to.
        if (auto* parameters = dynamic_cast<CScriptSnippetDlg*>(&dialog)) {
            auto* frame = qobject_cast<QSpinBox*>(parameters->GetParameterControl(0));
            ASSERT_NE(frame, nullptr);
            askedForFrame = true;
            frame->selectAll();
            mainjob::TypeText(frame, QStringLiteral("2"));
            mainjob::ClickWidget(parameters->GetDlgItem(IDOK));
            return;
        }
        auto* editor = dynamic_cast<CFrameScriptEditor*>(&dialog);
        ASSERT_NE(editor, nullptr);
        // A shipped snippet with a parameter becomes a block of its own.
        auto* snippets = qobject_cast<QTreeWidget*>(editor->GetDlgItem(CFrameScriptEditor::kSnippetsId));
        ASSERT_NE(snippets, nullptr);
        const QList<QTreeWidgetItem*> goTo =
            snippets->findItems(QStringLiteral("Go to Frame and Play"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(goTo.size(), 1) << "the installation's snippets are listed";
        snippets->setCurrentItem(goTo.front());
        mainjob::ClickWidget(editor->GetDlgItem(CFrameScriptEditor::kAddSnippetId));
        EXPECT_TRUE(editor->GetDlgItem(CFrameScriptEditor::kParamsId)->isEnabled()) << "its frame can be set again";
        mainjob::ClickWidget(editor->GetDlgItem(CFrameScriptEditor::kNewId));
        QWidget* code = editor->GetDlgItem(CFrameScriptEditor::kCodeId);
        ASSERT_TRUE(code && code->isEnabled());
        mainjob::TypeText(code, QStringLiteral("stop();"));
        mainjob::ClickWidget(editor->GetDlgItem(CFrameScriptEditor::kTestId));
        if (auto* result = qobject_cast<QLabel*>(editor->GetDlgItem(CFrameScriptEditor::kResultId)))
            tested = result->text();
        editor->OnOK();
    });
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Frame Actions..."}));
    CDialog::SetModalHook(scripts);
    EXPECT_EQ(tested, QStringLiteral("The script holds."));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const int current = person.View()->GetCurrentSpreadIndex();
    EXPECT_TRUE(project.GetSpread(current)->GetFrameActions().contains(QStringLiteral("stop();")));
    EXPECT_TRUE(askedForFrame);
    EXPECT_TRUE(project.GetSpread(current)->GetFrameActions().contains(QStringLiteral("gotoAndPlay(2);")));

    QTemporaryDir dir;
    // Cancelling the file dialog writes nothing.
    const QString path = dir.filePath(QStringLiteral("movie.swf"));
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           dialog.reject();
                                           return true;
                                       },
                                       "fileNameEdit"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as SWF Movie..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(QFile::exists(path));

    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as SWF Movie..."}));
    EXPECT_EQ(answered, 1);
    SWFMovie movie;
    ASSERT_EQ(CSWFReader::ReadFile(path, movie), CSWFReader::Error::None);
    EXPECT_EQ(movie.signature, "CWS");
    const double fps = project.GetAnimationOptions().GetFramesPerSecond();
    int frames = 0;
    for (int f = 0; f < project.GetSpreadCount(); ++f)
        frames += static_cast<int>(project.GetSpread(f)->GetDuration() / (1000.0 / fps));
    EXPECT_EQ(movie.frameCount, frames);
    EXPECT_EQ(movie.shownFrames, frames);
    const CRect pages = project.GetSpread(0)->GetPagesRect();
    EXPECT_EQ(movie.Width(), pages.Width() / 750);
    EXPECT_EQ(movie.Height(), pages.Height() / 750);
    EXPECT_DOUBLE_EQ(movie.frameRate, fps);
    EXPECT_FALSE(movie.TagsWithCode(OrvexGDI::SWF::TagDoAction).empty()) << "the frame's script is in the movie";

    // The mobile movie is a plain one.
    const QString mobile = dir.filePath(QStringLiteral("mobile.swf"));
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(mobile)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as Mobile SWF..."}));
    SWFMovie plain;
    ASSERT_EQ(CSWFReader::ReadFile(mobile, plain), CSWFReader::Error::None);
    EXPECT_EQ(plain.signature, "FWS");
    EXPECT_EQ(plain.version, 6);
    EXPECT_EQ(plain.frameCount, frames);

    // Preview in Browser opens a page that shows the movie, with the frames as a picture in its place.
    QString opened;
    const HtmlPage::Opener before = HtmlPage::SetOpener([&opened](const QString& page) {
        opened = page;
        return 0;
    });
    bool freshOffered = false;
    const CDialog::ModalHook fresh = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* preview = dynamic_cast<CBrowserPreviewDlg*>(&dialog);
        ASSERT_NE(preview, nullptr);
        freshOffered = !preview->IsDlgButtonChecked(CBrowserPreviewDlg::kUseExistingId) &&
                       !preview->GetDlgItem(CBrowserPreviewDlg::kBrowsePageId)->isEnabled();
        mainjob::ClickWidget(preview->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(person.ChooseMenu({"File", "Preview in Browser"}));
    CDialog::SetModalHook(fresh);
    HtmlPage::SetOpener(before);
    EXPECT_TRUE(freshOffered);
    ASSERT_FALSE(opened.isEmpty());
    QFile page(opened);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const QRegularExpression data(QStringLiteral("data=\"([^\"]+)\""));
    const QRegularExpressionMatch found = data.match(html);
    ASSERT_TRUE(found.hasMatch()) << html.toStdString();
    SWFMovie previewed;
    EXPECT_EQ(CSWFReader::ReadFile(QUrl(found.captured(1)).toLocalFile(), previewed), CSWFReader::Error::None);
    EXPECT_EQ(previewed.frameCount, frames);
    EXPECT_TRUE(html.contains(QStringLiteral(".gif\""))) << "the frames stand in for the movie";

    // Into an existing page: both files chosen in the dialog, the movie written where the page wants it and
    // the page opened; Preview with only one of them named stays in the dialog.
    const QString ownPage = dir.filePath(QStringLiteral("own.html"));
    const QString ownMovie = dir.filePath(QStringLiteral("own.swf"));
    ASSERT_TRUE(OCFileName::Save(ownPage, QByteArray("<html><body><object data=\"own.swf\"></object></body></html>")));
    opened.clear();
    int chosen = 0;
    bool stayedWithOneFile = false;
    HtmlPage::SetOpener([&opened](const QString& page) {
        opened = page;
        return 0;
    });
    const CDialog::ModalHook existing = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* preview = dynamic_cast<CBrowserPreviewDlg*>(&dialog);
        ASSERT_NE(preview, nullptr);
        mainjob::ClickWidget(preview->GetDlgItem(CBrowserPreviewDlg::kUseExistingId));
        ASSERT_TRUE(preview->GetDlgItem(CBrowserPreviewDlg::kBrowsePageId)->isEnabled());
        mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(ownPage)}, &chosen);
        mainjob::ClickWidget(preview->GetDlgItem(CBrowserPreviewDlg::kBrowsePageId));
        {
            OCScopedResponder warned({IDOK});
            mainjob::ClickWidget(preview->GetDlgItem(IDOK));
            stayedWithOneFile = warned->Asked().size() == 1 && warned->Asked().front().text.startsWith(QStringLiteral("Please specify"));
        }
        mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(ownMovie)}, &chosen);
        mainjob::ClickWidget(preview->GetDlgItem(CBrowserPreviewDlg::kBrowseMovieId));
        mainjob::ClickWidget(preview->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(person.ChooseMenu({"File", "Preview in Browser"}));
    CDialog::SetModalHook(existing);
    EXPECT_EQ(chosen, 2);
    EXPECT_TRUE(stayedWithOneFile);
    EXPECT_EQ(QFileInfo(opened), QFileInfo(ownPage));
    SWFMovie own;
    EXPECT_EQ(CSWFReader::ReadFile(ownMovie, own), CSWFReader::Error::None);
    EXPECT_EQ(own.frameCount, frames);
    EXPECT_EQ(QFileInfo(project.GetAnimationText(CVantilDoc::FlashExportSwf)), QFileInfo(ownMovie));
    // The next preview offers the same files; declining to replace the movie writes and opens nothing.
    opened.clear();
    QFile::remove(ownMovie);
    ASSERT_TRUE(OCFileName::Save(ownMovie, QByteArray("kept")));
    bool offeredAgain = false;
    const CDialog::ModalHook again = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* preview = dynamic_cast<CBrowserPreviewDlg*>(&dialog);
        ASSERT_NE(preview, nullptr);
        offeredAgain = preview->IsDlgButtonChecked(CBrowserPreviewDlg::kUseExistingId) == 1;
        mainjob::ClickWidget(preview->GetDlgItem(IDOK));
    });
    {
        OCScopedResponder declined({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Preview in Browser"}));
    }
    CDialog::SetModalHook(again);
    HtmlPage::SetOpener(before);
    EXPECT_TRUE(offeredAgain);
    EXPECT_TRUE(opened.isEmpty());
    QFile kept(ownMovie);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));

    // A tone for the frame shown, from Animation > Set Background Sound...: the player plays it with its frame.
    const int soundSpread = person.View()->GetCurrentSpreadIndex();
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(WriteToneWav(tone));
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(tone)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Set Background Sound..."}));
    ASSERT_FALSE(project.GetSpread(soundSpread)->GetSound().GetPath().Get().isEmpty());
    int soundStart = 0;
    for (int f = 0; f < soundSpread; ++f)
        soundStart += static_cast<int>(project.GetSpread(f)->GetDuration() / (1000.0 / fps));
    const auto heard = std::make_shared<HeardSound>();
    OCAudioOutput::SetFactory([heard] { return std::make_unique<CountingOutput>(heard); });

    ASSERT_TRUE(CMoviePlayerDlg::OpenPlayers().empty());
    ASSERT_TRUE(person.MenuItemEnabled({"File", "Preview in Movie Player"}));
    ASSERT_TRUE(person.ChooseMenu({"File", "Preview in Movie Player"}));
    ASSERT_EQ(CMoviePlayerDlg::OpenPlayers().size(), 1u);
    CMoviePlayerDlg* player = CMoviePlayerDlg::OpenPlayers().front();
    ASSERT_TRUE(player->IsMovieOpen());
    EXPECT_EQ(player->GetFrameCount(), frames);
    EXPECT_EQ(player->GetCurrentFrame(), 0);
    EXPECT_FALSE(player->GetFrameImage().isNull());
    mainjob::ClickWidget(player->GetDlgItem(CMoviePlayerDlg::kStepForwardId));
    EXPECT_EQ(player->GetCurrentFrame(), 1);
    EXPECT_EQ(player->GetDlgItemText(CMoviePlayerDlg::kFrameId), QStringLiteral("Frame 2 of %1").arg(frames));
    mainjob::ClickWidget(player->GetDlgItem(CMoviePlayerDlg::kStepBackId));
    mainjob::ClickWidget(player->GetDlgItem(CMoviePlayerDlg::kStepBackId));
    EXPECT_EQ(player->GetCurrentFrame(), 0) << "nothing before the first frame";
    // Played from the tone's frame: each frame shown hands on its stretch of the tone, and Stop stops it.
    ASSERT_TRUE(player->HasSound());
    while (!player->IsSoundReady())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    while (player->GetCurrentFrame() < soundStart)
        mainjob::ClickWidget(player->GetDlgItem(CMoviePlayerDlg::kStepForwardId));
    ASSERT_EQ(player->GetCurrentFrame(), soundStart);
    EXPECT_EQ(heard->frames, 0) << "stepping plays no sound";
    mainjob::ClickWidget(player->GetDlgItem(CMoviePlayerDlg::kPlayId));
    EXPECT_TRUE(heard->running);
    while (player->GetCurrentFrame() < soundStart + 3)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    mainjob::ClickWidget(player->GetDlgItem(CMoviePlayerDlg::kStopId));
    EXPECT_FALSE(heard->running) << "Stop stops the sound";
    const auto sampleAt = [fps](int frame) { return static_cast<qint64>(std::floor(frame * 44100.0 / fps)); };
    EXPECT_EQ(heard->frames, sampleAt(player->GetCurrentFrame() + 1) - sampleAt(soundStart))
        << "the samples handed keep step with the frames shown";
    EXPECT_GT(heard->peak, 2000) << "the tone is in them";
    OCAudioOutput::SetFactory({});
    player->GetWidget()->close();
    mainjob::Gestures::Settle();
    EXPECT_TRUE(CMoviePlayerDlg::OpenPlayers().empty()) << "closed, the window is gone";

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A square whose run rotates on its path (as a project read from a file may say): nudged down on its last key
// frame, the key turns to face down its path, and so do the frames between; Ctrl+Z turns them back.
TEST(MainJob, AKeyThatRotatesOnItsPathTurnsToFaceAlongItWhenMoved)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.2), person.OnPage(0.2, 0.3)));
    {
        OCScopedResponder answers({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Convert to Animation"}));
    }
    ASSERT_TRUE(InsertKeyframesAfterCurrent(person, 4));
    ASSERT_EQ(project->GetSpreadCount(), 5);
    const CPtr<CBaseDo> first = SquareOn(*project, 0);
    const CPtr<CBaseDo> last = SquareOn(*project, 4);
    ASSERT_TRUE(first && last);
    ASSERT_TRUE(last->GetAnimationRun());
    mainjob::EditDirectly(*project, [&] {
        OrvexGDI::CTweenOptions turning;
        turning.SetRotateOnPath(true);
        last->GetAnimationRun()->SetTweenOptions(*first, turning);
    });

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    const CRect box = last->GetBounds();
    person.ClickOnPage(person.OnSpread(CPoint(box.left + box.Width() / 4, box.CenterPoint().y)));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_EQ(project->GetSelection()->GetChild(0), last);
    const CPoint start = CentreOf(last);
    person.PressKeyInView(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_GT(CentreOf(last).y, start.y) << "the key moved down";
    EXPECT_EQ(CentreOf(last).x, start.x);
    EXPECT_EQ(last->GetRotationAngle(), 9000) << "the key faces down its path";
    EXPECT_EQ(SquareOn(*project, 2)->GetRotationAngle(), 9000) << "and so does the frame between";
    EXPECT_NEAR(CentreOf(last).y, CentreOf(SquareOn(*project, 2)).y * 2 - start.y, 2);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NEAR(CentreOf(last).x, start.x, 2);
    EXPECT_NEAR(CentreOf(last).y, start.y, 2);
    EXPECT_EQ(last->GetRotationAngle(), 0) << "the step back turns the key back";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
