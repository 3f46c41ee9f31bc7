/*
 * Drives the palette designer, its scheme arithmetic and the controls around it with GoogleTest
 * cases. The ColourSchemes tests compare exact results of plain functions, while most designer
 * tests go through RunDesigner, which runs a lambda against the open dialog from a modal hook and
 * then closes it with OK. Questions the dialog asks are answered by an OCScopedResponder created
 * before the run. The mouse helpers send Qt events synchronously, so the palette can be checked on
 * the next line. The modal hook, key state and application palettes outlive a test, so tests put
 * them back or use names of their own.
 */
#include "dialogs/ColourPaletteDesigner.h"
#include "controls/BaseColourTransferStore.h"
#include "controls/ColourPanel.h"
#include "controls/ColourRegistrationCtrl.h"
#include "dialogs/ColourSchemeTriangleCtrl.h"
#include "dialogs/ColourSchemes.h"

#include "attributes/FillTable.h"
#include "document/AppFillTables.h"
#include "platform/common/Configurable.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RegistrationColour.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "controls/ShowSwatchOptionsMenu.h"
#include "platform/gdi/FillLinear.h"
#include "support/ContextMenuChoice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// Pins both the hues and their order, because other code finds the base colour by its position.
// With h = 100, Triadic gives 220, 100, -20, so the base is second there, while Tetradic puts it
// first.
TEST(ColourSchemes, EachRuleListsItsHuesInOrder)
{
    // One scheme rule: the angle doubles as the expected default angle, so changing a default in
    // ColourSchemes means changing the row here and the hues worked out from it.
    struct Case {
        int type;
        double angle;
        std::vector<double> hues;
    };
    const double h = 100;
    // Hues are left unwrapped: the complement of 100 is -80 in Complementary but 280 in
    // AccentedAnalogous, the same place on the wheel written differently. Monochromatic steps by
    // half its angle, so 20 gives 80, 90, 100, 110, 120, where Analogous steps by the whole angle.
    const Case kCases[] = {
        {ColourSchemes::Monochromatic, 20, {80, 90, 100, 110, 120}},
        {ColourSchemes::Complementary, 20, {80, 100, 120, -80}},
        {ColourSchemes::Triadic, 45, {220, 100, -20}},
        {ColourSchemes::Tetradic, 45, {100, 145, 280, 325}},
        {ColourSchemes::Analogous, 20, {60, 80, 100, 120, 140}},
        {ColourSchemes::AccentedAnalogous, 20, {60, 80, 100, 120, 140, 280}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        // Exact comparison of doubles works here because these angles, their halves and their sums
        // are all whole numbers.
        EXPECT_EQ(ColourSchemes::Hues(c.type, h, c.angle), c.hues);
        EXPECT_EQ(ColourSchemes::DefaultAngle(c.type), c.angle);
    }
}

// Checks that turning a base colour round the wheel changes its hue alone, by converting each
// result back to HSL.
TEST(ColourSchemes, SchemeColoursKeepTheBaseSaturationAndLightness)
{
    const COLORREF base = RGB(200, 60, 60);
    const OrvexGDI::CHSLColour hsl(base, QString());
    const std::vector<COLORREF> colours = ColourSchemes::Colours(ColourSchemes::Triadic, base, 45);
    ASSERT_EQ(colours.size(), 3u);
    // Index 1 is the base because Triadic lists it between its two neighbours. It must come back
    // exactly, without rounding drift from the trip through HSL.
    EXPECT_EQ(colours[1], base);
    for (const COLORREF colour : colours) {
        const OrvexGDI::CHSLColour other(colour, QString());
        // The tolerance allows for rounding: a COLORREF holds eight bits a channel, so the
        // saturation and lightness read back can be slightly off.
        EXPECT_NEAR(other.GetSaturation(), hsl.GetSaturation(), 1.0);
        EXPECT_NEAR(other.GetLightness(), hsl.GetLightness(), 1.0);
    }
}

// Treats the tints as a grid with five columns, t from 0 to 4, and one row for each scheme colour
// i. A direction number picks the path through the grid, and the expected lists are built from
// Tint itself, so only the path is under test until the fixed RGB checks near the end.
TEST(ColourSchemes, RangesWalkTheTintGridInTheirDirection)
{
    const std::vector<COLORREF> three = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    const int contrast = 50;
    const auto tint = [&](int t, int i) { return ColourSchemes::Tint(three, contrast, t, i); };
    // Down: the middle column, colours 0, 0, 1, 1, 2.
    EXPECT_EQ(ColourSchemes::Range(three, contrast, 5),
              (std::vector<COLORREF>{tint(2, 0), tint(2, 0), tint(2, 1), tint(2, 1), tint(2, 2)}));
    // Right: the middle colour from dark to light.
    EXPECT_EQ(ColourSchemes::Range(three, contrast, 3),
              (std::vector<COLORREF>{tint(0, 1), tint(1, 1), tint(2, 1), tint(3, 1), tint(4, 1)}));
    // No direction: the top-left tint five times.
    EXPECT_EQ(ColourSchemes::Range(three, contrast, 0), std::vector<COLORREF>(5, tint(0, 0)));
    // The columns darken to the left and lighten to the right; the middle one is the colour itself.
    EXPECT_EQ(tint(2, 0), RGB(200, 0, 0));
    // Contrast 50 takes the leftmost column to half strength: 200 becomes 100, and the zero
    // channels stay zero.
    EXPECT_EQ(tint(0, 0), RGB(100, 0, 0));
    // Direction 1 starts in the bottom left corner, which is the first column of the last colour.
    EXPECT_EQ(ColourSchemes::All(three, contrast, 1).front(), tint(0, 2));
    // Three colours by five columns gives 15 entries, so no tint is dropped when the whole grid is
    // listed.
    EXPECT_EQ(ColourSchemes::All(three, contrast, 3).size(), 15u);
    // Directions run from 1 to 8 and wrap at both ends; 0, meaning no direction, is not part of
    // the cycle.
    EXPECT_EQ(ColourSchemes::PreviousDirection(1), 8);
    EXPECT_EQ(ColourSchemes::NextDirection(8), 1);
}

// Covers the parsers behind the edit fields. A text counts only if all of it is a number within
// the limit; otherwise the result is empty, which lets the caller tell a refusal from a typed
// zero.
TEST(ColourSchemes, TypedValuesAreTakenOnlyWhole)
{
    // The prefix chooses the base, as in C: 0x78 is 7 * 16 + 8 = 120, and the leading zero makes
    // 010 octal, which is 8.
    EXPECT_EQ(ColourSchemes::ParseNumber(QStringLiteral("0x78"), 360), 120);
    EXPECT_EQ(ColourSchemes::ParseNumber(QStringLiteral("010"), 360), 8);
    for (const char* bad : {"120x", "361", "-1", ""})
        EXPECT_FALSE(ColourSchemes::ParseNumber(QString::fromLatin1(bad), 360)) << bad;
    EXPECT_EQ(ColourSchemes::ParseHexColour(QStringLiteral("FF8000")), RGB(255, 128, 0));
    // Exactly six hexadecimal digits are needed. The last text is six characters long but is
    // refused for its sign, which a general number parser could accept.
    for (const char* bad : {"FF80", "GG0000", "FF80001", "+F8000"})
        EXPECT_FALSE(ColourSchemes::ParseHexColour(QString::fromLatin1(bad))) << bad;
    // Each channel is padded to two capital digits, so 10 becomes 0A. Red is written first,
    // although a COLORREF keeps red in its lowest byte.
    EXPECT_EQ(ColourSchemes::HexText(RGB(255, 10, 0)), QStringLiteral("FF0A00"));
}

// Compares two palettes entry by entry, in order, by fill and by name. The table's own name is
// left out, so a copy saved under another name still matches.
void ExpectSameEntries(CFillTable& actual, CFillTable& expected)
{
    // Stops this helper when the counts differ, so the loop cannot index past the shorter table.
    // It does not stop the calling test, which carries on with the failure recorded.
    ASSERT_EQ(actual.GetCount(), expected.GetCount());
    for (int i = 0; i < expected.GetCount(); ++i) {
        EXPECT_TRUE(actual.GetFill(i)->IsUntransformedEqual(*expected.GetFill(i))) << i;
        EXPECT_EQ(actual.GetFillName(i), expected.GetFillName(i));
    }
}

// Runs the designer on palette with the user's part played by user, then closes it with OK.
void RunDesigner(IFillTable& palette, const std::function<void(ColourPaletteDesigner&)>& user)
{
    // The designer lives only for this call, so tests look at it inside user and keep results in
    // the palette or in captured variables.
    ColourPaletteDesigner designer;
    designer.SetPalette(&palette);
    // Turns the palette selector off. ThePalettesDropDownAsATree needs it on and therefore runs
    // the dialog itself.
    designer.SetSelectorEnabled(false);
    // The hook is called during DoModal, when the dialog's controls exist. An ASSERT that fails
    // inside user returns from that lambda alone, so OnOK still follows and the dialog still ends.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        user(designer);
        designer.OnOK();
    });
    designer.DoModal();
    // Puts back whatever hook was there before, since the one set here refers to local variables
    // that are about to go.
    CDialog::SetModalHook(previous);
}

// Checks that both commands write straight into the palette given to the designer while the dialog
// is still open, not at OK.
TEST(ColourPaletteDesigner, AddRangeAddsFiveSwatchesAndAddAllTheWholeGrid)
{
    CFillTable palette;
    RunDesigner(palette, [&](ColourPaletteDesigner& designer) {
        EXPECT_EQ(designer.GetPalette(), &palette);
        designer.SetBaseColour(RGB(0, 0, 255));
        designer.SetSchemeType(ColourSchemes::Complementary);
        designer.AddRange();
        EXPECT_EQ(palette.GetCount(), 5);
        designer.AddAll();
        // Complementary has four hues, so the full grid is 4 * 5 = 20 swatches on top of the 5
        // from the range, 25 in all.
        EXPECT_EQ(palette.GetCount(), 5 + 4 * 5);
        // However many swatches are added, the grid still has a single entry at its root, under
        // which they are shown.
        EXPECT_EQ(designer.GetPaletteGrid()->GetRoot().GetCount(), 1);
    });
    const auto* first = dynamic_cast<const OrvexGDI::CFillSolid*>(palette.GetFill(0));
    ASSERT_NE(first, nullptr);
}

// Checks that a refused text leaves the base colour alone and that the field goes back to the
// value in force, so the user never sees a number that isn't in use.
TEST(ColourPaletteDesignerTyping, BadValuesPutTheShownOnesBack)
{
    CFillTable palette;
    RunDesigner(palette, [](ColourPaletteDesigner& designer) {
        designer.SetBaseColour(RGB(255, 0, 0));
        QLineEdit* hue = designer.GetChannelEdit(0);
        designer.TypeChannel(0, QStringLiteral("120x"));
        EXPECT_EQ(hue->text(), QStringLiteral("0"));
        EXPECT_EQ(designer.GetBaseColour(), RGB(255, 0, 0));
        designer.TypeChannel(0, QStringLiteral("0x78"));
        // Hue 120 with the saturation and lightness of pure red is pure green, so the accepted
        // text moves the hue and nothing else.
        EXPECT_EQ(designer.GetBaseColour(), RGB(0, 255, 0));
        // 256 is one past what a byte can hold. The field returns to 0, its value for pure green.
        designer.TypeChannel(3, QStringLiteral("256"));
        EXPECT_EQ(designer.GetChannelEdit(3)->text(), QStringLiteral("0"));
        // Short hexadecimal text is no colour, not black.
        designer.TypeHex(QStringLiteral("12"));
        EXPECT_EQ(designer.GetBaseColour(), RGB(0, 255, 0));
        EXPECT_EQ(designer.GetHexEdit()->text(), QStringLiteral("00FF00"));
        designer.TypeHex(QStringLiteral("336699"));
        EXPECT_EQ(designer.GetBaseColour(), RGB(0x33, 0x66, 0x99));
    });
}

// Runs the clear command twice against the same palette, first refused and then confirmed. The
// registration swatch sits between two ordinary ones, so keeping merely the first or the last
// entry would fail.
TEST(ColourPaletteDesigner, ClearKeepsTheNoColourAndRegistrationSwatchesItHad)
{
    CFillTable palette;
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(1, 2, 3))), QStringLiteral("a"));
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRegistrationColour()), QStringLiteral("r"));
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(4, 5, 6))), QStringLiteral("b"));
    // The answers are used in order: No for the first question, which must leave all three
    // swatches, then Yes for the second.
    OCScopedResponder answers({IDNO, IDYES});
    RunDesigner(palette, [&](ColourPaletteDesigner& designer) {
        designer.ClearPalette();
        EXPECT_EQ(palette.GetCount(), 3);
        designer.ClearPalette();
    });
    // Exactly two questions means each clear asks once, whether or not it goes ahead.
    ASSERT_EQ(answers->Asked().size(), 2u);
    EXPECT_EQ(answers->Asked()[0].text, LoadResString(2894));
    ASSERT_EQ(palette.GetCount(), 1);
    ASSERT_TRUE(palette.GetFill(0)->IsSolid());
    EXPECT_TRUE(palette.GetFill(0)->GetLastColour()->IsRegistration());
}

// Takes a palette through saving, reading the file directly, and loading through the designer. The
// entries include a fill without colour, so that kind has to survive the file as well.
TEST(ColourPaletteDesigner, ASavedPaletteLoadsBackEqualUnderTheFileName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The process id keeps the name apart from those of other runs. That matters because a name
    // already among the application's palettes changes what loading does.
    const QString name = QStringLiteral("Designer Round Trip %1").arg(QCoreApplication::applicationPid());
    const QString path = folder.filePath(name);
    CFillTable palette;
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(10, 20, 30))), QStringLiteral("x"));
    palette.AddFill(std::make_unique<OrvexGDI::CFillNone>(), QStringLiteral("none"));
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(40, 50, 60))), QStringLiteral("y"));
    RunDesigner(palette, [&](ColourPaletteDesigner& designer) { EXPECT_TRUE(designer.SavePalette(path)); });
    AppFillTables& tables = AppFillTables::Instance();
    // Saving also enters the palette in the application's tables under the file name, which is why
    // loading the same file later is refused.
    const int saved = tables.IndexOf(name);
    ASSERT_GE(saved, 0);

    // The file holds the palette as it was, under the file's name.
    CFillTable written;
    CConfigurableSerializableProxy writtenProxy(&written);
    ASSERT_TRUE(ReadConfigurableFile(path, &writtenProxy));
    EXPECT_EQ(written.GetName(), name);
    ExpectSameEntries(written, palette);

    // Loading a name that is taken is refused; a palette file of a new name joins the application's palettes.
    const QString otherName = name + QStringLiteral(" Other");
    const QString other = folder.filePath(otherName);
    {
        // Builds the second file from a renamed clone without going through SavePalette, which
        // would register its name and make the load fail. The block ends the archive's life before
        // the file is opened for loading.
        std::unique_ptr<CFillTableBase> copy = palette.Clone();
        copy->SetTableName(otherName, false);
        OCCompressionArchive archive;
        CConfigurableSerializableProxy proxy(copy.get());
        ASSERT_TRUE(archive.CreateArchive(other, true, true));
        ASSERT_TRUE(WriteConfigurableArchive(&archive, &proxy));
    }
    CFillTable empty;
    // One answer is enough: the refused load shows a message, and the successful one shows none.
    OCScopedResponder answers({IDOK});
    RunDesigner(empty, [&](ColourPaletteDesigner& designer) {
        EXPECT_FALSE(designer.LoadPalette(path));
        EXPECT_TRUE(designer.LoadPalette(other));
        // After a successful load the designer works on the table held by the application, not on
        // a copy and no longer on the palette it was opened with.
        EXPECT_EQ(designer.GetPalette(), tables.GetTable(static_cast<std::size_t>(tables.IndexOf(otherName))));
    });
    ASSERT_EQ(answers->Asked().size(), 1u);
    EXPECT_EQ(answers->Asked()[0].text, LoadResString(609));
    const int loaded = tables.IndexOf(otherName);
    ASSERT_GE(loaded, 0);
    ExpectSameEntries(*tables.GetTable(static_cast<std::size_t>(loaded)), palette);
}

// Covers a failed save and a failed load in one run. Each must return false, show one message and
// leave the designer's palette, its contents and the application's tables as they were.
TEST(ColourPaletteDesigner, UnwritableAndUnreadableFilesAreReportedAndChangeNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A file where the folder should be: nothing can be written below it.
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    {
        // The inner scope closes the file, so its contents are written out before the designer
        // tries the path.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString broken = folder.filePath(QStringLiteral("Broken Palette %1").arg(QCoreApplication::applicationPid()));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Starts with the signature of a zip entry and then breaks off, so a check of the first
        // bytes would pass and the failure has to be caught while reading on.
        file.write("PK\x03\x04 truncated");
    }
    CFillTable palette;
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(1, 1, 1))), QStringLiteral("x"));
    const std::size_t before = AppFillTables::Instance().GetTableCount();
    OCScopedResponder answers({IDOK, IDOK});
    RunDesigner(palette, [&](ColourPaletteDesigner& designer) {
        EXPECT_FALSE(designer.SavePalette(blocker + QStringLiteral("/Palette")));
        EXPECT_FALSE(designer.LoadPalette(broken));
        EXPECT_EQ(designer.GetPalette(), &palette);
    });
    EXPECT_EQ(answers->Asked().size(), 2u);
    EXPECT_EQ(AppFillTables::Instance().GetTableCount(), before);
    EXPECT_EQ(palette.GetCount(), 1);
}

// A person's drag: pressed at from on source, moved, let go over the screen point of to on target (the release goes
// to source, which holds the mouse).
void DragColour(QWidget& source, const QPoint& from, QWidget& target, const QPoint& to)
{
    // Gives each event both its screen position and the same point in source's coordinates, which
    // may lie outside source once the pointer has left it. sendEvent returns after the event has
    // been handled.
    const auto send = [&source](QEvent::Type type, const QPoint& screen, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(source.mapFromGlobal(screen)), QPointF(screen), button, held, Qt::NoModifier);
        QApplication::sendEvent(&source, &event);
    };
    const QPoint start = source.mapToGlobal(from);
    const QPoint end = target.mapToGlobal(to);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The first move is 12 pixels each way, beyond Qt's default drag distance of 10, so the
    // gesture counts as a drag and not as a click that wobbles. Move events carry no button of
    // their own, just the one held.
    send(QEvent::MouseMove, start + QPoint(12, 12), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    // On release the held buttons no longer include the left one, as Qt reports it for a real
    // mouse.
    send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

// Returns the middle of the row that shows palette entry index, in grid coordinates, or (-1, -1)
// when no row shows it. Tests use a negative x to prove that a swatch is gone. Ask again after
// each change, because indexes and rows move.
QPoint SwatchPoint(ColourPaletteDesigner& designer, int index)
{
    OrvexUiGdi::CGridCategoryCtrl* grid = designer.GetPaletteGrid();
    OrvexUiGdi::CGridCategoryCell* found = nullptr;
    grid->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
        // Other cells, such as the category, share the tree, so the type is checked before the
        // cell's data is read as a palette index. The walk has no early exit; testing found keeps
        // the first match.
        if (!found && dynamic_cast<OrvexUiGdi::CFillCell*>(&cell) && int(cell.GetData()) == index)
            found = &cell;
    });
    return found ? grid->GetRowRect(found).center() : QPoint(-1, -1);
}

// Reads an entry's colour back for comparison. The entry must be a fill that has a colour, because
// the pointer is used without a check.
COLORREF SwatchRgb(IFillTable& palette, int index) { return palette.GetFill(index)->GetLastColour()->GetRGB(); }

// Uses one tint and two drops: first elsewhere on the panel it came from, which must do nothing,
// then on the base panel, which must take it over.
TEST(ColourPaletteDesigner, ATintDraggedToTheBasePanelBecomesTheBaseColourButNotBackOntoItself)
{
    CFillTable palette;
    RunDesigner(palette, [&](ColourPaletteDesigner& d) {
        d.SetBaseColour(RGB(0, 0, 255));
        QWidget* spread = d.GetSpreadPanel();
        ASSERT_TRUE(spread && d.GetBaseColourPanel());
        const QPoint corner(2, 2);   // the darkest tint of the first scheme colour
        const auto* panel = dynamic_cast<const ColourPanel*>(spread);
        ASSERT_NE(panel, nullptr);
        const COLORREF tint = panel->GetColourAt(corner);
        // If the tint equalled the base colour, the checks after the second drag would hold even
        // if the drop did nothing.
        ASSERT_NE(tint, RGB(0, 0, 255));
        DragColour(*spread, corner, *spread, QPoint(spread->width() - 3, spread->height() - 3));
        EXPECT_EQ(d.GetBaseColour(), RGB(0, 0, 255)) << "let go where it came from";
        // Noted after the first drag, which may have made cursors too, so the later comparison
        // counts just the second one.
        const int cursors = d.GetCursorCount();
        DragColour(*spread, corner, *d.GetBaseColourPanel(), QPoint(4, 4));
        EXPECT_EQ(d.GetBaseColour(), tint);
        EXPECT_EQ(d.GetBaseColourPanel()->GetColour(), tint);
        EXPECT_GT(d.GetCursorCount(), cursors) << "the drag shows the colour cursor";
        EXPECT_FALSE(d.IsDragging());
        // A drag between the panels must not add a swatch on the way.
        EXPECT_EQ(palette.GetCount(), 0);
    });
}

// Follows one palette through an insert, a move and a copy out. It starts red, green, blue; the
// insert gives red, new, green, blue; the move gives blue, red, new, green.
TEST(ColourPaletteDesigner, ColoursDroppedOnThePaletteGridAddOrMoveSwatches)
{
    CFillTable palette;
    for (const COLORREF colour : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)})
        palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(colour)), QString());
    RunDesigner(palette, [&](ColourPaletteDesigner& d) {
        OrvexUiGdi::CGridCategoryCtrl* grid = d.GetPaletteGrid();
        ASSERT_NE(grid, nullptr);
        grid->resize(grid->size());
        // A swatch without a row would give (-1, -1) and the drags would aim at nothing, so the
        // test stops here in that case.
        ASSERT_GE(SwatchPoint(d, 1).x(), 0);
        // The base colour, dropped on the second swatch, takes its place.
        d.SetBaseColour(RGB(10, 20, 30));
        DragColour(*d.GetBaseColourPanel(), QPoint(3, 3), *grid, SwatchPoint(d, 1));
        ASSERT_EQ(palette.GetCount(), 4);
        EXPECT_EQ(SwatchRgb(palette, 1), RGB(10, 20, 30));
        EXPECT_EQ(SwatchRgb(palette, 2), RGB(0, 255, 0));
        // The last swatch dragged onto the first moves there.
        DragColour(*grid, SwatchPoint(d, 3), *grid, SwatchPoint(d, 0));
        ASSERT_EQ(palette.GetCount(), 4);
        EXPECT_EQ(SwatchRgb(palette, 0), RGB(0, 0, 255));
        EXPECT_EQ(SwatchRgb(palette, 1), RGB(255, 0, 0));
        // A swatch dropped on the base colour panel gives the base colour.
        DragColour(*grid, SwatchPoint(d, 1), *d.GetBaseColourPanel(), QPoint(3, 3));
        EXPECT_EQ(d.GetBaseColour(), RGB(255, 0, 0));
        // Dropping a swatch on the base panel copies its colour, so the palette keeps all four
        // entries.
        EXPECT_EQ(palette.GetCount(), 4);
    });
}

// Tests the cursor handling of the transfer store alone, without a designer or real mouse events.
TEST(ColourTransferStore, WithoutADragTheCursorIsTheArrowAndEachDragCursorIsNew)
{
    // The smallest store that can be created: both overrides are empty, so a transfer delivers
    // nothing and the cursor is all there is to observe.
    struct Store : BaseColourTransferStore {
        void SetColour(COLORREF) override {}
        void Drop(const QPoint&) override {}
    } store;
    QWidget window;
    store.UpdateCursor(window);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(store.GetCursorCount(), 0);
    store.BeginTransfer(RGB(1, 2, 3), BaseColourTransferStore::kSourceBasePanel);
    store.UpdateCursor(window);
    store.UpdateCursor(window);
    EXPECT_EQ(window.cursor().shape(), Qt::BitmapCursor);
    // Two updates in one drag count as two cursors, even though the colour is the same. The
    // earlier arrow was not counted.
    EXPECT_EQ(store.GetCursorCount(), 2);
    const QImage drawn = window.cursor().pixmap().toImage();
    EXPECT_EQ(drawn.size(), QSize(34, 34));
    // Reads a pixel well inside the 34 by 34 picture, where the dragged colour itself is painted.
    EXPECT_EQ(drawn.pixelColor(30, 30), QColor(1, 2, 3));
    EXPECT_EQ(window.cursor().hotSpot(), QPoint(12, 12));
    store.CancelTransfer();
    store.UpdateCursor(window);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

// The registration colour's page holds the registration colour whatever it is handed, and says so each time.
TEST(ColourRegistrationCtrl, KeepsTheRegistrationColourWhateverItIsGiven)
{
    CColourRegistrationCtrl page;
    EXPECT_EQ(page.GetDescription(), QStringLiteral("Registration Colour"));
    int announced = 0;
    page.OnColourChanged.connect([&] { ++announced; });
    page.SetNewColour(std::make_unique<OrvexGDI::CRGBColour>(RGB(10, 200, 30)));
    ASSERT_NE(page.GetColour(), nullptr);
    EXPECT_TRUE(page.GetColour()->IsRegistration());
    // Handing over null is a valid call: the page still holds a registration colour and still
    // sends its signal, which brings the count to 2.
    page.SetNewColour(nullptr);
    ASSERT_NE(page.GetColour(), nullptr);
    EXPECT_TRUE(page.GetColour()->IsRegistration());
    EXPECT_EQ(announced, 2);
}

// Checks the marker positions first as plain offsets from the base hue and then as the hues the
// triangle control shows inside the designer. The base hue has no marker of its own.
TEST(ColourSchemes, TheTriangleMarksEachOtherHueOfTheScheme)
{
    struct Case {
        int type;
        int angle;
        std::vector<int> offsets;
    };
    // Offsets are whole numbers, so half of 25 becomes 12 on both sides. Triadic stays at 120
    // either way whatever the angle, and a type past the last one gives an empty list.
    for (const Case& c : {Case{ColourSchemes::Monochromatic, 25, {-12, -25, 12, 25}},
                          Case{ColourSchemes::Complementary, 20, {-20, 20, 180}},
                          Case{ColourSchemes::Triadic, 45, {120, -120}},
                          Case{ColourSchemes::Tetradic, 45, {45, 180, 225}},
                          Case{ColourSchemes::AccentedAnalogous, 20, {-40, -20, 20, 40, 180}},
                          Case{ColourSchemes::TypeCount, 20, {}}})
        EXPECT_EQ(ColourSchemes::MarkerOffsets(c.type, c.angle), c.offsets) << c.type;

    CFillTable palette;
    RunDesigner(palette, [&](ColourPaletteDesigner& d) {
        auto* triangle = dynamic_cast<ColourSchemeTriangleCtrl*>(d.GetTriangle());
        ASSERT_NE(triangle, nullptr);
        d.SetBaseColour(RGB(255, 0, 0));
        d.SetSchemeType(ColourSchemes::Triadic);
        const std::vector<double> hues = triangle->GetMarkedHues();
        ASSERT_EQ(hues.size(), 2u);
        // Pure red has hue 0, so the marked hues equal the offsets; the second stays at -120 and
        // is not turned into 240.
        EXPECT_NEAR(hues[0], 120.0, 0.5);
        EXPECT_NEAR(hues[1], -120.0, 0.5);
    });
}

// A right click on the designer's grid: the press, and the context-menu event that follows it.
void RightClick(QWidget& grid, const QPoint& at)
{
    contextmenu_test::RightPress(grid, at);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(grid.mapToGlobal(at)), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &release);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid.mapToGlobal(at));
    QApplication::sendEvent(&grid, &menu);
}

// Right-clicks first on a swatch and then on empty grid space, since the cell that was hit decides
// which commands the menu offers.
TEST(ColourPaletteDesigner, TheSwatchMenuDeletesTheSwatchClickedAndOffersAddBesideTheSwatches)
{
    OUIMenuMgr::Instance()->RegisterDefaultMenu(QStringLiteral("PopupMenu_SwatchOptions"), 166, 3);
    CFillTable palette;
    for (const COLORREF colour : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)})
        palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(colour)), QString());
    OCScopedResponder answers({IDYES});
    RunDesigner(palette, [&](ColourPaletteDesigner& d) {
        OrvexUiGdi::CGridCategoryCtrl* grid = d.GetPaletteGrid();
        ASSERT_NE(grid, nullptr);
        // Arranged before the click, because the popup waits for input inside RightClick.
        contextmenu_test::ChooseInNextPopup(kSwatchMenuDelete);
        RightClick(*grid, SwatchPoint(d, 1));
        EXPECT_EQ(d.GetSwatchMenuCell(), 1);
        ASSERT_EQ(palette.GetCount(), 2);
        // With green deleted, blue moves from index 2 to 1, so this tells the clicked swatch from
        // its neighbours.
        EXPECT_EQ(SwatchRgb(palette, 1), RGB(0, 0, 255));
        EXPECT_GE(SwatchPoint(d, 1).x(), 0) << "the grid shows the palette as it is now";
        EXPECT_LT(SwatchPoint(d, 2).x(), 0);

        // Beside the swatches the menu opens too, on no swatch.
        bool shown = false;
        // A zero timer fires as soon as the popup's event loop runs. Closing the menu there lets
        // RightClick return, and shown proves that the lambda really ran.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            shown = true;
            const QAction* edit = CMenu::FindCommand(*menu, kSwatchMenuEdit);
            EXPECT_TRUE(edit && !edit->isEnabled());
            EXPECT_TRUE(CMenu::FindCommand(*menu, kSwatchMenuAdd)->isEnabled());
            menu->close();
        });
        RightClick(*grid, QPoint(grid->width() - 2, grid->height() - 2));
        EXPECT_TRUE(shown);
        EXPECT_EQ(d.GetSwatchMenuCell(), -1);
    });
    // The delete asked once, and opening the menu beside the swatches asked nothing.
    EXPECT_EQ(answers->Asked().size(), 1u);
}

// Checks the rules for enabling commands directly, without opening a menu; a cell of -1 stands for
// a click on no swatch.
TEST(ColourPaletteDesigner, SwatchCommandsFollowTheSwatchAndThePaletteKind)
{
    CFillTable palette;
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(1, 2, 3))), QString());
    palette.AddFill(std::make_unique<OrvexGDI::CFillLinear>(), QString());
    RunDesigner(palette, [&](ColourPaletteDesigner& d) {
        EXPECT_TRUE(d.IsSwatchCommandEnabled(kSwatchMenuAdd, -1));
        EXPECT_FALSE(d.IsSwatchCommandEnabled(kSwatchMenuEdit, -1));
        EXPECT_FALSE(d.IsSwatchCommandEnabled(kSwatchMenuDelete, -1));
        EXPECT_TRUE(d.IsSwatchCommandEnabled(kSwatchMenuEdit, 0));
        EXPECT_FALSE(d.IsSwatchCommandEnabled(kSwatchMenuEdit, 1)) << "a gradient has no colour to edit";
        EXPECT_TRUE(d.IsSwatchCommandEnabled(kSwatchMenuDelete, 1));
        // Without a project there are no pack swatches to add to; with the selector off this is the pack's own.
        EXPECT_FALSE(d.IsSwatchCommandEnabled(kSwatchMenuAddToPack, 0));
        EXPECT_EQ(d.GetPaletteKind(), ColourPaletteDesigner::kPackKind);
        // Ctrl held: Delete asks nothing.
        KeyState::SetDown(VK_CONTROL, true);
        d.SetSwatchMenuCell(1);
        d.OnSwatchCommand(kSwatchMenuDelete);
        KeyState::Reset();
        EXPECT_EQ(palette.GetCount(), 1);
        // One entry is left by now, so cell 5 is out of range, and the command must leave the
        // palette alone.
        d.SetSwatchMenuCell(5);
        d.OnSwatchCommand(kSwatchMenuDelete);
        EXPECT_EQ(palette.GetCount(), 1);
    });
}

// Sets up its own hook because RunDesigner turns the selector off, and here it has to be enabled
// and filled.
TEST(ColourPaletteDesigner, ThePalettesDropDownAsATree)
{
    CFillTable palette;
    ColourPaletteDesigner designer;
    designer.SetPalette(&palette);
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        auto* selector = qobject_cast<QComboBox*>(designer.GetDlgItem(ColourPaletteDesigner::kPaletteSelector));
        ASSERT_NE(selector, nullptr);
        EXPECT_NE(qobject_cast<QTreeView*>(selector->view()), nullptr);
        EXPECT_TRUE(selector->isEnabled());
        EXPECT_EQ(selector->count(), designer.GetPaletteEntryCount());
        designer.OnOK();
    });
    designer.DoModal();
    CDialog::SetModalHook(previous);
}

} // namespace
