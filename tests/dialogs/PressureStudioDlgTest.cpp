// The Pressure Studio and its test pad: pressure-sized ink in the colour of the pen end from synthetic tablet
// events (and from the mouse without a tablet), the fading, calibration from soft and firm strokes, the curve's
// Load, Save and Reset, and what OK and Cancel keep.
#include "dialogs/PressureProfileManagerDlg.h"
#include "dialogs/PressureStudioDlg.h"
#include "dialogs/PressureTestWnd.h"
#include "dialogs/TextInputDlg.h"
#include "controls/PressureProfileList.h"
#include "document/Preferences.h"
#include "platform/common/OCResString.h"
#include "platform/ui/ProfileWnd.h"
#include "support/ConfigurableTestSupport.h"
#include "support/PressureTableSnapshot.h"
#include "view/PressureProfileTable.h"
#include "view/PressureResponse.h"
#include "view/ui/TabletHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class PressureStudio : public FreshSettings {};

std::unique_ptr<QPointingDevice> StudioStylus(QPointingDevice::PointerType type, qint64 id = 7101)
{
    return std::make_unique<QPointingDevice>(QStringLiteral("Test Tablet Pen"), id, QInputDevice::DeviceType::Stylus,
                                             type, QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                                             1, 2);
}

void StudioTablet(QWidget& widget, QEvent::Type type, const QPointingDevice& pen, const QPointF& at, double pressure)
{
    const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
    QTabletEvent event(type, &pen, at, widget.mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier, button, held);
    QApplication::sendEvent(&widget, &event);
}

void StudioMouse(QWidget& widget, QEvent::Type type, const QPointF& at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void StudioMouseStroke(QWidget& pad, const QPointF& from, const QPointF& to)
{
    StudioMouse(pad, QEvent::MouseButtonPress, from);
    StudioMouse(pad, QEvent::MouseMove, (from + to) / 2);
    StudioMouse(pad, QEvent::MouseMove, to);
    StudioMouse(pad, QEvent::MouseButtonRelease, to);
}

// Runs the Studio with script in place of the person; the script also answers the dialogs it opens.
int RunStudio(CPressureStudioDlg& studio, const std::function<void(CPressureStudioDlg&)>& script,
        const std::function<void(CDialog&)>& inner = {})
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& d) {
        if (&d == &studio)
            script(studio);
        else if (inner)
            inner(d);
        else
            d.OnCancel();
    });
    const int result = studio.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// The ink's radius at centre: the largest distance along the row still in ink.
int StudioInkRadius(const QImage& picture, QPoint centre, QRgb ink)
{
    int radius = -1;
    for (int d = 0; d < 10 && picture.pixel(centre.x() + d, centre.y()) == ink; ++d)
        radius = d;
    return radius;
}

} // namespace

// A dot's radius follows the pressure after the (straight) curve: ceil(pressure x 5) pixels, in the colour of
// the pen end: blue for the tip, pink for the eraser, green for the mouse with no pen near (full pressure).
TEST_F(PressureStudio, ThePadDrawsDotsSizedByPressureInThePenEndsColour)
{
    TabletHandler tablet;
    tablet.AttachTablet();
    const auto tip = StudioStylus(QPointingDevice::PointerType::Pen);
    const auto eraser = StudioStylus(QPointingDevice::PointerType::Eraser);
    struct Case {
        const char* what;
        const QPointingDevice* pen;   // null: the mouse, with no pen near
        double pressure;
        QRgb ink;
        int radius;   // ceil(p x 5); the dot's last pixel along its row lies at radius - 1 or radius
    };
    const Case kCases[] = {
        {"tip at 0.2", tip.get(), 0.2, CPressureTestWnd::kTipInk, 2},   // 205 of 1024 is a hair over 0.2
        {"eraser at 0.5", eraser.get(), 0.5, CPressureTestWnd::kEraserInk, 3},
        {"tip at 1.0", tip.get(), 1.0, CPressureTestWnd::kTipInk, 5},
        {"mouse, no pen near", nullptr, 1.0, CPressureTestWnd::kMouseInk, 5},
    };
    CPressureStudioDlg studio(nullptr, &tablet);
    std::vector<int> radii;
    std::vector<QRgb> centres;
    RunStudio(studio, [&](CPressureStudioDlg& s) {
        CPressureTestWnd* pad = s.GetTestPad();
        ASSERT_NE(pad, nullptr);
        int i = 0;
        for (const Case& c : kCases) {
            const QPointF at(30.5 + 60 * i++, 50.5);
            if (c.pen) {
                StudioTablet(*pad, QEvent::TabletEnterProximity, *c.pen, at, 0);
                StudioTablet(*pad, QEvent::TabletPress, *c.pen, at, c.pressure);
                StudioTablet(*pad, QEvent::TabletRelease, *c.pen, at, 0);
            } else {
                StudioTablet(*pad, QEvent::TabletLeaveProximity, *tip, at, 0);
                StudioMouse(*pad, QEvent::MouseButtonPress, at);
                StudioMouse(*pad, QEvent::MouseButtonRelease, at);
            }
            const QImage picture = pad->GetPicture();
            const QPoint pixel(int(at.x()), int(at.y()));   // the pixel whose centre the dot is drawn round
            centres.push_back(picture.pixel(pixel));
            radii.push_back(StudioInkRadius(picture, pixel, c.ink));
        }
        s.OnCancel();
    });
    ASSERT_EQ(radii.size(), std::size(kCases));
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].what);
        EXPECT_EQ(centres[i], kCases[i].ink);
        EXPECT_GE(radii[i], kCases[i].radius - 1);
        EXPECT_LE(radii[i], kCases[i].radius);
    }
    EXPECT_EQ(tablet.TakeSamples().size(), 0U) << "the pen draws no stroke while the Studio is open";
}

// Without a tablet every part opens: the Studio says so, chooses no pen end, and the mouse draws full-pressure
// green; finished ink fades to white, a channel at 0 in 31 steps; leaving the tab stops the fading.
TEST_F(PressureStudio, WithoutATabletTheMouseDrawsGreenInkThatFadesToWhite)
{
    ASSERT_EQ(IPressureStudioTablet::Current(), nullptr);
    CPressureStudioDlg studio;
    QString tabletName;
    int cursor = 0;
    QRgb drawn = 0, before = 0, after = 0;
    bool fadingOnSetup = false;
    RunStudio(studio, [&](CPressureStudioDlg& s) {
        tabletName = s.GetDlgItemText(CPressureStudioDlg::kTabletName);
        cursor = s.GetCurrentCursor();
        CPressureTestWnd* pad = s.GetTestPad();
        const QPoint at(60, 60);
        StudioMouseStroke(*pad, at, at + QPoint(20, 0));
        fadingOnSetup = pad->IsFading();
        pad->StopFading();
        drawn = pad->GetPicture().pixel(at);
        for (int tick = 0; tick < 30; ++tick)
            pad->FadeStep();
        before = pad->GetPicture().pixel(at);
        pad->FadeStep();
        after = pad->GetPicture().pixel(at);
        EXPECT_EQ(StudioInkRadius(pad->GetPicture(), QPoint(200, 60), CPressureTestWnd::kMouseInk), -1);
        s.OnCancel();
    });
    EXPECT_EQ(tabletName, LoadResString(33582));
    EXPECT_EQ(cursor, -1);
    EXPECT_EQ(drawn, CPressureTestWnd::kMouseInk);
    EXPECT_LT(qBlue(before), 255);
    EXPECT_EQ(after, qRgb(255, 255, 255));
    EXPECT_TRUE(fadingOnSetup);
}

namespace {

// The region of every paint the pad gets.
class StudioPaintRecorder : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The pixels where two pictures of one size differ.
QRegion StudioChangedPixels(const QImage& before, const QImage& after)
{
    QRegion changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed += QRect(x, y, 1, 1);
    return changed;
}

} // namespace

// The pad paints only what a sample or a fade tick asks for: every pixel either changes lies in the region
// painted next, and what a paint of part of the pad shows there is the pad's picture.
TEST_F(PressureStudio, ThePadPaintsWhatEachSampleAndFadeTickChanged)
{
    TabletHandler tablet;
    const auto tip = StudioStylus(QPointingDevice::PointerType::Pen);
    CPressureStudioDlg studio(nullptr, &tablet);
    RunStudio(studio, [&](CPressureStudioDlg& s) {
        CPressureTestWnd* pad = s.GetTestPad();
        ASSERT_NE(pad, nullptr);
        pad->window()->show();
        QApplication::processEvents();
        ASSERT_TRUE(pad->isVisible());
        pad->StopFading();
        const QPointF corner(pad->width() - 1.5, 2.5);
        struct Step {
            const char* what;
            QEvent::Type type;
            QPointF at;
            double pressure;
        };
        const Step kSteps[] = {
            {"press", QEvent::TabletPress, {20.5, 20.5}, 0.2},
            {"a long move, harder", QEvent::TabletMove, {80.25, 60.5}, 1.0},
            {"a move under a pixel: a dot, no band", QEvent::TabletMove, {80.75, 60.75}, 0.6},
            {"to the corner, cut by the pad's edge", QEvent::TabletMove, corner, 1.0},
            {"no pressure", QEvent::TabletMove, {40.5, 30.5}, 0.0},
            {"release", QEvent::TabletRelease, {40.5, 30.5}, 0.0},
        };
        StudioPaintRecorder recorder;
        pad->installEventFilter(&recorder);
        StudioTablet(*pad, QEvent::TabletEnterProximity, *tip, kSteps[0].at, 0);
        QCoreApplication::sendPostedEvents();
        const auto checkPaint = [&](const char* what, const std::function<void()>& change) {
            SCOPED_TRACE(what);
            const QImage before = pad->GetPicture();
            recorder.painted = QRegion();
            change();
            QCoreApplication::sendPostedEvents();
            const QImage after = pad->GetPicture();
            const QRegion changed = StudioChangedPixels(before, after);
            EXPECT_TRUE((changed - recorder.painted).isEmpty()) << "changed pixels left unpainted";
            // What a paint of the changed part shows, against the picture (inside the frame).
            const QRect part = changed.boundingRect() & pad->rect().adjusted(1, 1, -1, -1);
            if (part.isEmpty())
                return;
            QImage shown(part.size(), QImage::Format_RGB32);
            shown.fill(Qt::black);
            pad->render(&shown, QPoint(), QRegion(part), QWidget::DrawWindowBackground);
            int wrong = 0;
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x)
                    wrong += (shown.pixel(x, y) | 0xFF000000) != (after.pixel(part.topLeft() + QPoint(x, y)) | 0xFF000000);
            EXPECT_EQ(wrong, 0) << "pixels painted otherwise than the picture in " << part.width() << "x" << part.height();
        };
        for (const Step& step : kSteps)
            checkPaint(step.what, [&] { StudioTablet(*pad, step.type, *tip, step.at, step.pressure); });
        QImage white(pad->size(), QImage::Format_ARGB32);
        white.fill(0xFFFFFFFF);
        EXPECT_NE(pad->GetPicture(), white) << "the stroke left ink";
        for (int tick = 0; tick < 33; ++tick)
            checkPaint("a fade tick", [&] { pad->FadeStep(); });
        EXPECT_EQ(pad->GetPicture(), white) << "all ink fades to white";
        pad->removeEventFilter(&recorder);
        s.OnCancel();
    });
}

TEST(PressureTestPad, CalibrationPutsOneNodeFromTheStrokesMean)
{
    const O2DDblCurve curve =
        OrvexUiGdi::CProfileWnd::CurveThrough({{0, 0}, {0.2, 0.3}, {0.4, 0.5}, {0.6, 0.7}, {1, 1}});
    struct Case {
        const char* what;
        CPressureTestWnd::Calibration kind;
        double mean;
        std::vector<O2DDblPoint> nodes;   // empty: no change
    };
    const Case kCases[] = {
        {"soft 0.2", CPressureTestWnd::kSoftStrokes, 0.2, {{0, 0}, {0.3, 0.075}, {0.6, 0.7}, {1, 1}}},
        {"soft 0.9 held to 0.45", CPressureTestWnd::kSoftStrokes, 0.9, {{0, 0}, {0.45, 0.075}, {0.6, 0.7}, {1, 1}}},
        {"firm 0.8", CPressureTestWnd::kFirmStrokes, 0.8, {{0, 0}, {0.2, 0.3}, {0.4, 0.5}, {0.7, 0.875}, {1, 1}}},
        {"firm 0.3 held to 0.55", CPressureTestWnd::kFirmStrokes, 0.3, {{0, 0}, {0.2, 0.3}, {0.4, 0.5}, {0.55, 0.875}, {1, 1}}},
        {"no strokes", CPressureTestWnd::kSoftStrokes, 0.0, {}},
        {"not calibrating", CPressureTestWnd::kTesting, 0.5, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto result = CPressureTestWnd::CalibratedCurve(curve, c.kind, c.mean);
        ASSERT_EQ(result.has_value(), !c.nodes.empty());
        if (!result)
            continue;
        OrvexUiGdi::CProfileWnd reader;
        reader.SetPressure(&*result);
        ASSERT_EQ(reader.GetNodeCount(), int(c.nodes.size()));
        for (int i = 0; i < reader.GetNodeCount(); ++i) {
            EXPECT_NEAR(reader.GetNode(i).x, c.nodes[size_t(i)].x, 1e-9) << i;
            EXPECT_NEAR(reader.GetNode(i).y, c.nodes[size_t(i)].y, 1e-9) << i;
        }
    }
}

// Soft strokes, two mouse strokes (full pressure without a pen), Accept: the editor's curve gains the node
// (0.45, 0.075); the buttons follow the calibration.
TEST_F(PressureStudio, SoftStrokesThenAcceptPutTheNodeIntoTheEditor)
{
    CPressureStudioDlg studio;
    std::vector<bool> during, afterwards;
    O2DDblPoint node{-1, -1};
    RunStudio(studio, [&](CPressureStudioDlg& s) {
        const auto enabled = [&s] {
            std::vector<bool> on;
            for (const int id : {CPressureStudioDlg::kSoftStrokes, CPressureStudioDlg::kFirmStrokes,
                                 CPressureStudioDlg::kAccept, CPressureStudioDlg::kCancelCalibration})
                on.push_back(s.GetDlgItem(id)->isEnabled());
            return on;
        };
        qobject_cast<QAbstractButton*>(s.GetDlgItem(CPressureStudioDlg::kSoftStrokes))->click();
        during = enabled();
        StudioMouseStroke(*s.GetTestPad(), QPoint(20, 20), QPoint(80, 40));
        StudioMouseStroke(*s.GetTestPad(), QPoint(20, 80), QPoint(80, 100));
        EXPECT_EQ(s.GetTestPad()->GetStrokeCount(), 2);
        qobject_cast<QAbstractButton*>(s.GetDlgItem(CPressureStudioDlg::kAccept))->click();
        afterwards = enabled();
        if (s.GetCurveEditor()->GetNodeCount() == 3)
            node = s.GetCurveEditor()->GetNode(1);
        EXPECT_EQ(s.GetTestPad()->GetCalibration(), CPressureTestWnd::kTesting);
        s.OnCancel();
    });
    EXPECT_EQ(during, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(afterwards, (std::vector<bool>{true, true, false, false}));
    EXPECT_NEAR(node.x, 0.45, 1e-9);
    EXPECT_NEAR(node.y, 0.075, 1e-9);
}

// A pen end seen first gets the straight curve; Load takes a preset from the manager, Save stores the editor's
// curve as a preset, Reset brings the straight curve back; OK hands the curves over, which are stored, and keeps
// "Enable Pressure Input"; Cancel keeps nothing.
TEST_F(PressureStudio, OkKeepsTheCurvesAndThePreferenceCancelNothing)
{
    PressureProfileTable& presets = CPressureInputResponseProfileTable::Instance();
    const PressureTableSnapshot keep(presets);
    presets.ClearBeforeLoad();
    const bool preference = CPreferences::Instance()->GetPressureInput();
    CPreferences::Instance()->SetPressureInput(true);
    TabletHandler tablet;
    tablet.AttachTablet();
    const auto tip = StudioStylus(QPointingDevice::PointerType::Pen);
    QWidget elsewhere;
    StudioTablet(elsewhere, QEvent::TabletEnterProximity, *tip, QPointF(5, 5), 0);
    ASSERT_EQ(tablet.GetCursors().size(), 1U);
    const int pen = tablet.GetCursors().front();
    EXPECT_EQ(pen % 3, 1) << "a pen's tip";

    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CPressureStudioDlg studio(nullptr, &tablet);
        O2DDblCurve loaded;
        int savedPresets = 0;
        QString cursorName;
        RunStudio(
            studio,
            [&](CPressureStudioDlg& s) {
                EXPECT_EQ(s.GetCurrentCursor(), pen);
                cursorName = s.GetDlgItemText(CPressureStudioDlg::kCursorName);
                ASSERT_NE(s.GetCurves(), nullptr);
                ASSERT_NE(s.GetCurves()->Find(std::uint32_t(pen)), nullptr) << "the straight default";
                s.OnLoad();   // the manager picks its second preset
                loaded = s.GetEditorCurve();
                s.OnSave();   // described "Mine"
                savedPresets = presets.GetCount();
                s.OnResetProfile();
                EXPECT_EQ(s.GetEditorCurve(), OrvexUiGdi::CProfileWnd::Diagonal());
                s.OnLoad();
                s.CheckDlgButton(CPressureStudioDlg::kEnablePressure, 0);
                if (ok)
                    s.OnOK();
                else
                    s.OnCancel();
            },
            [&](CDialog& d) {
                if (auto* manager = dynamic_cast<CPressureResponseProfileManagerDlg*>(&d)) {
                    manager->GetList()->setCurrentRow(1);
                    d.OnOK();
                } else if (auto* ask = dynamic_cast<CTextInputDlg*>(&d)) {
                    EXPECT_EQ(ask->GetText(), QStringLiteral("Test Tablet Pen Test Tablet Pen"));
                    d.SetDlgItemText(CTextInputDlg::kText, QStringLiteral("Mine"));
                    d.OnOK();
                } else {
                    d.OnCancel();
                }
            });
        EXPECT_EQ(cursorName, QStringLiteral("Test Tablet Pen"));
        ASSERT_GE(presets.GetCount(), 2);
        EXPECT_EQ(loaded, *presets.GetCurve(1));
        EXPECT_EQ(presets.GetProfile(presets.GetCount() - 1)->GetLabel(), QStringLiteral("Mine"));
        EXPECT_EQ(savedPresets, presets.GetCount());
        TabletHandler reread;
        const O2DDblCurve* kept = tablet.GetResponseCurves().Find(std::uint32_t(pen));
        if (ok) {
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(*kept, *presets.GetCurve(1));
            ASSERT_TRUE(reread.LoadResponseCurves());
            ASSERT_NE(reread.GetResponseCurves().Find(std::uint32_t(pen)), nullptr);
            EXPECT_EQ(*reread.GetResponseCurves().Find(std::uint32_t(pen)), *presets.GetCurve(1));
            EXPECT_FALSE(CPreferences::Instance()->GetPressureInput());
        } else {
            EXPECT_EQ(kept, nullptr) << "Cancel hands nothing back";
            EXPECT_FALSE(reread.LoadResponseCurves()) << "and stores nothing";
            EXPECT_TRUE(CPreferences::Instance()->GetPressureInput());
        }
    }
    CPreferences::Instance()->SetPressureInput(preference);
}

// A reading past the pen's range is held to it: the bar never passes its frame.
TEST_F(PressureStudio, AReadingPastThePensRangeFillsTheBarAndNoMore)
{
    TabletHandler tablet;
    CPressureStudioDlg studio(nullptr, &tablet);
    RunStudio(studio, [&](CPressureStudioDlg& s) {
        s.OnPenPacket(4, 5000, QPointF(-100, -100));
        EXPECT_EQ(s.GetPressureReading(), CPressureStudioDlg::kPressureRange);
        EXPECT_EQ(s.GetPressureBarFill(100), 100);
        EXPECT_EQ(s.GetDlgItemText(CPressureStudioDlg::kPressureText), QStringLiteral("100%"));
        s.OnPenPacket(4, 256, QPointF(-100, -100));
        EXPECT_EQ(s.GetPressureBarFill(100), 25);
        EXPECT_EQ(s.GetCurrentCursor(), 4);
        s.OnCancel();
    });
}
