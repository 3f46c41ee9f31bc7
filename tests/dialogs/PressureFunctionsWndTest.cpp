// The Pressure Studio's Functions tab, from a scripted pad of eight buttons and two rings of four modes: the page's
// columns and lists, a choice going into the tablet map, OK storing the map and Cancel taking choices back, a held
// button repainting only its own picture, and no tab without a tablet.
#include "dialogs/PressureFunctionsWnd.h"
#include "dialogs/PressureStudioDlg.h"
#include "platform/common/OCResString.h"
#include "platform/ui/PadEventSource.h"
#include "platform/gdi/LtBitmap.h"
#include "support/ConfigurableTestSupport.h"
#include "support/GoldenPicture.h"
#include "view/TabletControlMaps.h"
#include "view/TabletMapper.h"
#include "view/ui/TabletHandler.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class PressureFunctions : public FreshSettings {};

OUIScriptedPadSource EightButtonsTwoRings()
{
    OUIPadLayout pad;
    pad.tablet = 0;
    pad.name = QStringLiteral("Scripted Pad");
    pad.buttons = 8;
    pad.rings = {{4, 71}, {4, 71}};
    return OUIScriptedPadSource({pad});
}

int RunFunctions(CPressureStudioDlg& studio, const std::function<void(CPressureStudioDlg&)>& script)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& d) {
        if (&d == &studio)
            script(studio);
        else
            d.OnCancel();
    });
    const int result = studio.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// Opens the tablet's Functions tab and returns its page.
CPressureFunctionsWnd* ShowFunctions(CPressureStudioDlg& studio)
{
    QTabWidget* tabs = studio.GetTabs();
    if (!tabs || tabs->count() < 2)
        return nullptr;
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    return studio.GetFunctionsPage(0);
}

void Choose(CPressureFunctionsWnd& page, int id, int row)
{
    QComboBox* list = page.GetList(id);
    ASSERT_NE(list, nullptr) << id;
    list->setCurrentIndex(row);
    page.OnFunctionSelected(id);
}

int Mapped(const CTabletMapper& map, std::uint32_t kind, std::uint32_t control, std::uint32_t function)
{
    TabletCommand command;
    return map.GetCommand(0, kind, control, function, command) ? command.command : -2;
}

// Collects the regions the page repaints.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace

// Eight buttons stand in two columns of four under their header, each with a list of the key table; the two rings
// follow one below the other, their eight lists numbered on from the buttons'. Each list shows the mapped command.
TEST_F(PressureFunctions, ButtonsInTwoColumnsAndRingsBelowWithConsecutiveLists)
{
    OUIScriptedPadSource pad = EightButtonsTwoRings();
    TabletHandler tablet;
    tablet.AttachPads(&pad);
    CPressureStudioDlg studio(nullptr, &tablet);
    RunFunctions(studio, [&](CPressureStudioDlg& s) {
        ASSERT_EQ(s.GetTabs()->count(), 2);
        EXPECT_EQ(s.GetTabs()->tabText(1), LoadResString(33580));
        CPressureFunctionsWnd* page = ShowFunctions(s);
        ASSERT_NE(page, nullptr);
        page->window()->show();
        QApplication::processEvents();
        const TabletControlExpressKeyMap keys;
        const TabletControlTouchMap touches;
        for (int id = CPressureFunctionsWnd::kFirstListId; id < CPressureFunctionsWnd::kFirstListId + 16; ++id) {
            QComboBox* list = page->GetList(id);
            ASSERT_NE(list, nullptr) << id;
            const bool key = id < CPressureFunctionsWnd::kFirstListId + 8;
            EXPECT_EQ(list->count(), int(key ? keys.GetRows().size() : touches.GetRows().size()));
        }
        EXPECT_EQ(page->GetList(CPressureFunctionsWnd::kFirstListId + 16), nullptr);
        // The default map: button 2 is the Pencil (1362), the rings' first modes zoom.
        EXPECT_EQ(keys.GetRows()[size_t(page->GetList(CPressureFunctionsWnd::kFirstListId + 2)->currentIndex())].command, 1362);
        EXPECT_EQ(touches.GetRows()[size_t(page->GetList(CPressureFunctionsWnd::kFirstListId + 12)->currentIndex())].firstCommand,
                  32349);

        QRect key[8];
        for (int i = 0; i < 8; ++i)
            key[i] = page->GetControlBounds(CTabletMapper::kExpressKeys, i);
        for (int i : {1, 2, 3}) {
            EXPECT_EQ(key[i].left(), key[0].left());
            EXPECT_GT(key[i].top(), key[i - 1].top());
            EXPECT_EQ(key[i + 4].top(), key[i].top()) << "the second column stands beside the first";
        }
        EXPECT_GT(key[4].left(), key[0].right());
        const QRect ring0 = page->GetControlBounds(CTabletMapper::kTouchRing, 0);
        const QRect ring1 = page->GetControlBounds(CTabletMapper::kTouchRing, 1);
        ASSERT_FALSE(ring0.isEmpty());
        EXPECT_GT(ring0.top(), key[3].bottom());
        EXPECT_GT(ring1.top(), ring0.bottom());
        EXPECT_EQ(ring1.left(), ring0.left());
        s.OnCancel();
    });
}

// A choice goes into the map at once: the second ring's first list gives that ring's mode 0 the pair's first
// command, "Tablet Default" gives a button back to the driver (-1). OK stores the map; Cancel takes the choices
// back and stores nothing.
TEST_F(PressureFunctions, ChoicesGoIntoTheMapOkStoresThemCancelTakesThemBack)
{
    const TabletControlTouchMap touches;
    // OK's run stores its choice, which the Cancel run then starts from: each chooses a row it does not hold.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        OUIScriptedPadSource pad = EightButtonsTwoRings();
        TabletHandler tablet;
        tablet.AttachPads(&pad);
        const CTabletMapper& map = tablet.GetTabletHelper().GetTabletMap();
        const int ringBefore = Mapped(map, CTabletMapper::kTouchRing, 1, 0);
        const int firstRingBefore = Mapped(map, CTabletMapper::kTouchRing, 0, 0);
        const int keyBefore = Mapped(map, CTabletMapper::kExpressKeys, 0, 0);
        const int row = ringBefore == touches.GetRows()[2].firstCommand ? 3 : 2;
        const int flow = touches.GetRows()[size_t(row)].firstCommand;
        const int keyRow = keyBefore == TabletCommand::kDriverDefault ? 1 : 0;
        const int keyCommand = TabletControlExpressKeyMap().GetRows()[size_t(keyRow)].command;
        CPressureStudioDlg studio(nullptr, &tablet);
        RunFunctions(studio, [&](CPressureStudioDlg& s) {
            CPressureFunctionsWnd* page = ShowFunctions(s);
            ASSERT_NE(page, nullptr);
            Choose(*page, CPressureFunctionsWnd::kFirstListId + 8 + 4, row);
            Choose(*page, CPressureFunctionsWnd::kFirstListId, keyRow);
            EXPECT_EQ(Mapped(map, CTabletMapper::kTouchRing, 1, 0), flow);
            EXPECT_EQ(Mapped(map, CTabletMapper::kTouchRing, 0, 0), firstRingBefore) << "the first ring keeps its own";
            EXPECT_EQ(Mapped(map, CTabletMapper::kExpressKeys, 0, 0), keyCommand);
            EXPECT_TRUE(s.AreFunctionsChanged());
            if (ok)
                s.OnOK();
            else
                s.OnCancel();
        });
        CTabletMapper stored;
        stored.LoadDefaultConfiguration();
        if (ok) {
            EXPECT_EQ(Mapped(stored, CTabletMapper::kTouchRing, 1, 0), flow);
            EXPECT_EQ(Mapped(stored, CTabletMapper::kExpressKeys, 0, 0), -1) << "Tablet Default: the driver's own";
        } else {
            EXPECT_EQ(Mapped(map, CTabletMapper::kTouchRing, 1, 0), ringBefore);
            EXPECT_EQ(Mapped(map, CTabletMapper::kExpressKeys, 0, 0), keyBefore);
            EXPECT_NE(Mapped(stored, CTabletMapper::kTouchRing, 1, 0), flow) << "nothing stored";
        }
    }
}

// A button held while the page shows repaints its own picture and nothing else of the page.
TEST_F(PressureFunctions, AHeldButtonRepaintsOnlyItsPicture)
{
    OUIScriptedPadSource pad = EightButtonsTwoRings();
    TabletHandler tablet;
    tablet.AttachPads(&pad);
    CPressureStudioDlg studio(nullptr, &tablet);
    RunFunctions(studio, [&](CPressureStudioDlg& s) {
        CPressureFunctionsWnd* page = ShowFunctions(s);
        ASSERT_NE(page, nullptr);
        page->window()->show();
        QApplication::processEvents();
        ASSERT_TRUE(page->isVisible());
        PaintRecorder recorder;
        page->installEventFilter(&recorder);
        pad.Press(0, 3, true);
        QApplication::processEvents();
        page->removeEventFilter(&recorder);
        EXPECT_EQ(recorder.painted, QRegion(page->GetControlBounds(CTabletMapper::kExpressKeys, 3)));
        s.OnCancel();
    });
}

// Without a tablet record there is no Functions tab, and the Studio says so.
TEST_F(PressureFunctions, WithoutATabletThereIsNoFunctionsTab)
{
    TabletHandler tablet;
    CPressureStudioDlg studio(nullptr, &tablet);
    RunFunctions(studio, [&](CPressureStudioDlg& s) {
        EXPECT_EQ(s.GetTabs()->count(), 1);
        EXPECT_EQ(s.GetFunctionsPage(0), nullptr);
        EXPECT_EQ(s.GetDlgItemText(CPressureStudioDlg::kTabletName), LoadResString(33582));
        s.OnCancel();
    });
}

// The page as a picture: the two columns of keys with one held, the rings below with the first touched.
TEST_F(PressureFunctions, ThePageMatchesItsGolden)
{
    OUIScriptedPadSource pad = EightButtonsTwoRings();
    TabletHandler tablet;
    tablet.AttachPads(&pad);
    CPressureStudioDlg studio(nullptr, &tablet);
    RunFunctions(studio, [&](CPressureStudioDlg& s) {
        CPressureFunctionsWnd* page = ShowFunctions(s);
        ASSERT_NE(page, nullptr);
        page->window()->show();
        QApplication::processEvents();
        pad.Press(0, 5, true);
        pad.Touch(OUIPadEvent::Ring, 0, 0, 0, 19);
        QApplication::processEvents();
        const QImage picture = page->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(picture);
        ASSERT_TRUE(bitmap);
        ExpectMatchesGolden(*bitmap, QStringLiteral("golden/dialogs/pressure-functions-page.png"), 8);
        pad.Press(0, 5, false);
    });
}
