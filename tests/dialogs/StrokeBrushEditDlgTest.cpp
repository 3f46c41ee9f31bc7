// The brush editors: head, body and tail typed or dragged into three repeat areas, the preview's zoom, the
// category tree, the spray values, controllers and nozzles, the creation properties, and a working copy that
// never shares the identity of the brush it was made from.
#include "dialogs/PanZoomPreviewWnd.h"
#include "dialogs/StrokeBrushEditDlg.h"
#include "dialogs/StrokeSprayBrushEditDlg.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/OUIStripCtrl.h"
#include "support/SolidPng.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace strokebrusheditdlg_test {

using OrvexGDI::CStroke_Brush;
using OrvexGDI::CStroke_SprayBrush;

// A single-coloured texture is enough here, because the tests look at its size and, at most, one
// pixel.
CPtr<OrvexGDI::CLtBitmap> Texture(int width, int height, QRgb colour = qRgb(40, 40, 40))
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return OrvexGDI::CLtBitmap::FromImage(image);
}

// The hook runs the test's steps inside DoModal, in place of a user. The steps have to end the
// dialog themselves through OnOK or OnCancel, and the result they cause is returned. The hook
// refers to the caller's function by reference, so the previous hook is put back before returning.
int RunEditor(CDialog& dialog, const std::function<void()>& user)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(); });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// QLineEdit::setText emits neither textEdited nor editingFinished, so a caller that wants the
// typed text applied calls the editor's handler afterwards. A failed assertion leaves just this
// helper, not the test that called it.
void Type(CDialog& dialog, int id, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
}

// QSpinBox::setValue emits valueChanged when the value differs, and holds the value to the field's
// range. The spray test relies on this, as it calls no handler after setting a field.
void SetField(CDialog& dialog, int id, int value)
{
    auto* field = qobject_cast<QSpinBox*>(dialog.GetDlgItem(id));
    ASSERT_NE(field, nullptr);
    field->setValue(value);
}

// Gives null when the control is missing or is not a combo box.
QComboBox* Combo(CDialog& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)); }

// The texture is 200 pixels wide, so a typed length divided by 200 is its share of the texture: 50
// pixels are 0.25. The rows build on each other, each starting from the head and tail the row
// before left, so their order matters.
TEST(StrokeBrushEditor, TypedLengthsBecomeHeadBodyAndTailWithinTheTexture)
{
    auto brush = MakePtr<CStroke_Brush>();
    brush->SetLabel(QStringLiteral("Chalk"));
    ASSERT_TRUE(brush->AddTexture(Texture(200, 20)));
    CStrokeBrushEditDlg editor;
    editor.SetCategoryFolders(QStringLiteral("/tmp/none"), {});
    editor.SetBrush(brush.get());
    ASSERT_TRUE(editor.GetBrush());
    EXPECT_FALSE(editor.GetBrush()->GetID() == brush->GetID()) << "the working copy is a brush of its own";
    EXPECT_EQ(editor.GetBrush()->GetTextureCount(), 1);

    // A field of 0 types nothing and checks the state on opening. The head's end and the tail's
    // start are fractions of the texture's width, while the three texts are pixel lengths that add
    // up to 200.
    struct Case { int field; const char* typed; double headEnd, tailStart; const char* head, *body, *tail; };
    const Case cases[] = {
        // A brush without areas opens with the whole texture as its body.
        {0, nullptr, 0.0, 1.0, "0.0", "200.0", "0.0"},
        {CStrokeBrushEditDlg::kHeadLength, "50", 0.25, 1.0, "50.0", "150.0", "0.0"},
        {CStrokeBrushEditDlg::kHeadLength, "-5", 0.0, 1.0, "0.0", "200.0", "0.0"},
        {CStrokeBrushEditDlg::kTailLength, "40", 0.0, 0.8, "0.0", "160.0", "40.0"},
        // A head past the tail's place stops there.
        {CStrokeBrushEditDlg::kHeadLength, "190", 0.8, 0.8, "160.0", "0.0", "40.0"},
        {CStrokeBrushEditDlg::kHeadLength, "20", 0.1, 0.8, "20.0", "140.0", "40.0"},
        // The body keeps its centre (0.45): 0.45 -+ 0.2.
        {CStrokeBrushEditDlg::kBodyLength, "80", 0.25, 0.65, "50.0", "80.0", "70.0"},
        // Past the left edge the body slides right.
        {CStrokeBrushEditDlg::kBodyLength, "190", 0.0, 0.95, "0.0", "190.0", "10.0"},
        {CStrokeBrushEditDlg::kBodyLength, "200", 0.0, 1.0, "0.0", "200.0", "0.0"},
        {CStrokeBrushEditDlg::kTailLength, "150", 0.0, 0.25, "0.0", "50.0", "150.0"},
        // Text that is no number counts as 0.
        {CStrokeBrushEditDlg::kBodyLength, "abc", 0.125, 0.125, "25.0", "0.0", "175.0"},
        {CStrokeBrushEditDlg::kTailLength, "0", 0.125, 1.0, "25.0", "175.0", "0.0"},
        {CStrokeBrushEditDlg::kHeadLength, "190", 0.95, 1.0, "190.0", "10.0", "0.0"},
        // Past the right edge the body slides left.
        {CStrokeBrushEditDlg::kBodyLength, "40", 0.8, 1.0, "160.0", "40.0", "0.0"},
    };
    // Some rows traced: a tail of 150 starts at 1 - 0.75 = 0.25. A body of 0 then shrinks to the
    // middle of 0 to 0.25, which is 0.125, or 25 pixels of head. In the last row the body's centre
    // is 0.975, so 40 pixels would reach from 0.875 to 1.075; it is moved back to 0.8 to 1.0,
    // keeping its length.
    const int result = RunEditor(editor, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed ? c.typed : "opened");
            if (c.field) {
                Type(editor, c.field, QString::fromLatin1(c.typed));
                if (c.field == CStrokeBrushEditDlg::kHeadLength)
                    editor.OnHeadTyped();
                else if (c.field == CStrokeBrushEditDlg::kTailLength)
                    editor.OnTailTyped();
                else
                    editor.OnBodyTyped();
            }
            EXPECT_NEAR(editor.GetHeadEnd(), c.headEnd, 1e-9);
            EXPECT_NEAR(editor.GetTailStart(), c.tailStart, 1e-9);
            EXPECT_EQ(editor.GetDlgItemText(CStrokeBrushEditDlg::kHeadLength), QString::fromLatin1(c.head));
            EXPECT_EQ(editor.GetDlgItemText(CStrokeBrushEditDlg::kBodyLength), QString::fromLatin1(c.body));
            EXPECT_EQ(editor.GetDlgItemText(CStrokeBrushEditDlg::kTailLength), QString::fromLatin1(c.tail));
            // The preview's marker has to follow the typed value, not just the editor's own
            // number.
            EXPECT_NEAR(editor.GetPreview()->GetHeadEnd(), c.headEnd, 1e-9);
        }
        // The chosen row's index is stored as the repeat method of the body's area, which is
        // checked after the dialog closes.
        Combo(editor, CStrokeBrushEditDlg::kRepeatMethod)->setCurrentIndex(3);
        editor.OnRepeatMethod();
        Type(editor, CStrokeBrushEditDlg::kName, QStringLiteral("Chalk 2"));
        editor.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(editor.GetBrushName(), QStringLiteral("Chalk 2"));
    const std::vector<OrvexGDI::CStrokeRepeatArea>& areas = editor.GetBrush()->GetRepeatAreas();
    ASSERT_EQ(areas.size(), 3u);
    // The last typed row left the body from 0.8 to 1.0, so these are the starts of head, body and
    // tail. The tail has no length but keeps its area, and only the body carries the chosen method
    // 3 and the style 1.
    const OrvexGDI::CStrokeRepeatArea expected[] = {{0.0, 0, 0}, {0.8, 3, 1}, {1.0, 0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(areas[i].start, expected[i].start, 1e-9);
        EXPECT_EQ(areas[i].method, expected[i].method);
        EXPECT_EQ(areas[i].style, expected[i].style);
    }
    EXPECT_TRUE(brush->GetRepeatAreas().empty()) << "the brush given is left as it was";
    EXPECT_EQ(brush->GetLabel(), QStringLiteral("Chalk"));
}

// Zoom moves by 0.5 a step. From 1.0, four steps in give 3.0 and four more 5.0; seven steps out
// give 1.5, and of the last two the first reaches 1.0 and the second changes nothing.
TEST(StrokeBrushEditor, ZoomStepsByHalvesBetweenOneAndFiveAndMarkersNeverCross)
{
    auto brush = MakePtr<CStroke_Brush>();
    ASSERT_TRUE(brush->AddTexture(Texture(100, 10)));
    brush->SetRepeatAreas({{0.0, 0, 0}, {0.3, 2, 1}, {0.6, 0, 0}});
    CStrokeBrushEditDlg editor;
    editor.SetCategoryFolders(QStringLiteral("/tmp/none"), {});
    editor.SetBrush(brush.get());
    RunEditor(editor, [&] {
        // The head ends where the second area starts, and the combo box shows that area's method,
        // 2.
        EXPECT_DOUBLE_EQ(editor.GetHeadEnd(), 0.3);
        EXPECT_EQ(Combo(editor, CStrokeBrushEditDlg::kRepeatMethod)->currentIndex(), 2);
        for (int i = 0; i < 4; ++i)
            editor.OnZoomIn();
        EXPECT_DOUBLE_EQ(editor.GetZoom(), 3.0);
        for (int i = 0; i < 4; ++i)
            editor.OnZoomIn();
        EXPECT_DOUBLE_EQ(editor.GetZoom(), 5.0);
        // At zoom 5 a fifth of the 100 pixel texture is visible.
        EXPECT_EQ(editor.GetPreview()->GetZoomRect().width(), 20);
        for (int i = 0; i < 7; ++i)
            editor.OnZoomOut();
        EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.5);
        editor.OnZoomOut();
        editor.OnZoomOut();
        EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.0);
        // Back at zoom 1 the whole texture shows, so no pan may be left over.
        EXPECT_EQ(editor.GetPreview()->GetPan(), QPoint());
        EXPECT_EQ(editor.GetPreview()->GetZoomRect().width(), 100);

        // The head marker dragged far past the tail stops at the tail.
        PanZoomPreviewWnd& preview = *editor.GetPreview();
        preview.resize(220, 60);
        // The marker's position is asked for after the resize, since the press has to land on it
        // at the preview's present size.
        const QPoint head(int(std::lround(preview.WindowXOf(0.3))), 30);
        QMouseEvent press(QEvent::MouseButtonPress, head, preview.mapToGlobal(head), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the press, move and release are
        // handled in order and the checks below see their effect.
        QCoreApplication::sendEvent(&preview, &press);
        const QPoint far(210, 30);
        // A move names no button of its own; the left button in the set of held buttons is what
        // makes it a drag.
        QMouseEvent move(QEvent::MouseMove, far, preview.mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&preview, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, far, preview.mapToGlobal(far), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&preview, &release);
        EXPECT_DOUBLE_EQ(editor.GetHeadEnd(), 0.6);
        EXPECT_EQ(editor.GetDlgItemText(CStrokeBrushEditDlg::kHeadLength), QStringLiteral("60.0"));
        EXPECT_EQ(editor.GetDlgItemText(CStrokeBrushEditDlg::kBodyLength), QStringLiteral("0.0"));
        editor.OnCancel();
    });
    // The working copy still holds the dragged state after Cancel: the body starts at 0.6 with its
    // method and style, and has no length. A caller therefore has to go by the dialog's result,
    // not by GetBrush, to know whether to keep the changes.
    const std::vector<OrvexGDI::CStrokeRepeatArea> areas = {{0.0, 0, 0}, {0.6, 2, 1}, {0.6, 0, 0}};
    EXPECT_EQ(editor.GetBrush()->GetRepeatAreas(), areas);
    EXPECT_DOUBLE_EQ(brush->GetRepeatAreas()[1].start, 0.3) << "Cancel leaves the brush given alone";
}

TEST(StrokeBrushEditor, CategoriesNestUnderTheLibraryAndTheOwnPackIsChosenApart)
{
    const QString root = QStringLiteral("/home/u/Brushes");
    // One folder is spelled with backslashes and a trailing separator and must still nest under
    // Pens. The last one lies outside the root and must not appear in the tree.
    const QStringList folders = {root + "/Edges", root + "/Pens", root + "/Pens/Fine", root + "\\Pens\\Thick\\",
                                 QStringLiteral("/elsewhere/Other")};
    struct Case { const char* initial; int locked; int chooseRow; const char* folder; bool ownPack; };
    // The first row differs from the listed folder in case alone; it is found, and comes back in
    // the listed spelling. A folder that is not listed falls back to the own pack. The root itself
    // is a valid choice, shown as Global. A row to choose of -1 keeps the selection the editor
    // opened with.
    const Case cases[] = {
        {"/home/u/brushes/pens/FINE", 0, -1, "/home/u/Brushes/Pens/Fine", false},
        {"", 0, 0, "", true},
        {"/not/listed", 0, -1, "", true},
        {"/home/u/Brushes", 1, -1, "/home/u/Brushes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        auto brush = MakePtr<CStroke_Brush>();
        ASSERT_TRUE(brush->AddTexture(Texture(10, 10)));
        CStrokeBrushEditDlg editor(c.locked);
        editor.SetCategoryFolders(root, folders);
        editor.SetInitialCategory(QString::fromLatin1(c.initial));
        editor.SetBrush(brush.get());
        RunEditor(editor, [&] {
            QComboBox* tree = Combo(editor, CStrokeBrushEditDlgBase::kCategory);
            ASSERT_NE(tree, nullptr);
            QStringList shown;
            for (int i = 0; i < tree->count(); ++i)
                shown << tree->itemText(i);
            // The own pack comes first and the root second; each level below the root is indented
            // by four more spaces.
            EXPECT_EQ(shown, (QStringList{"My Bravane", "Global", "    Edges", "    Pens", "        Fine",
                                          "        Thick"}));
            // A locked editor still shows the tree but does not let the user change it, and its
            // label is greyed with it.
            EXPECT_EQ(tree->isEnabled(), c.locked == 0);
            EXPECT_EQ(editor.GetDlgItem(CStrokeBrushEditDlgBase::kCategoryLabel)->isEnabled(), c.locked == 0);
            if (c.chooseRow >= 0)
                tree->setCurrentIndex(c.chooseRow);
            editor.OnOK();
        });
        // The choice is read after DoModal has returned, so it has to outlive the dialog's window.
        EXPECT_EQ(editor.GetSelectedCategoryFolder(), QString::fromLatin1(c.folder));
        EXPECT_EQ(editor.IsSavingToOwnPack(), c.ownPack);
    }
}

TEST(StrokeBrushEditor, ABrowsedPictureBecomesTheTextureAndNamesANamelessBrush)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Pebbles.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SolidPng(64, 16, 0, qRgb(200, 10, 10)));
    // Closing writes out the buffered bytes, so the editor finds a complete picture when it reads
    // the file.
    file.close();
    // The chooser answers the file dialog in place of a user. It holds the local path by
    // reference, so it is replaced by the previous one before the test ends.
    const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
        dialog.SetResults({path});
        return IDOK;
    });
    CStrokeBrushEditDlg editor;
    editor.SetCategoryFolders(QStringLiteral("/tmp/none"), {});
    editor.SetBrush(nullptr);
    RunEditor(editor, [&] {
        EXPECT_FALSE(editor.GetDlgItem(CStrokeBrushEditDlg::kHeadLength)->isEnabled()) << "nothing to divide yet";
        // A file that cannot be loaded is reported by the return value, and the browse that
        // follows still works.
        EXPECT_FALSE(editor.LoadTexture(folder.filePath(QStringLiteral("missing.png"))));
        editor.OnBrowse();
        EXPECT_TRUE(editor.GetDlgItem(CStrokeBrushEditDlg::kHeadLength)->isEnabled());
        // Like a brush without areas, the new texture is all body: its full 64 pixels.
        EXPECT_EQ(editor.GetDlgItemText(CStrokeBrushEditDlg::kBodyLength), QStringLiteral("64.0"));
        const QString info = editor.GetDlgItemText(CStrokeBrushEditDlg::kInformation);
        // The depth's value in the middle is left open; only the text around it and the dimensions
        // are fixed.
        EXPECT_TRUE(info.startsWith(QStringLiteral("Depth: ")) && info.endsWith(QStringLiteral("Dimensions: 64x16px")))
            << info.toStdString();
        editor.OnOK();
    });
    OCFileDialog::SetChooser(previous);
    ASSERT_EQ(editor.GetBrush()->GetTextureCount(), 1);
    EXPECT_EQ(editor.GetBrush()->GetTexture(0)->GetWidth(), 64);
    // The name is the file's name without its extension, and the label of the working brush gets
    // it too.
    EXPECT_EQ(editor.GetBrushName(), QStringLiteral("Pebbles"));
    EXPECT_EQ(editor.GetBrush()->GetLabel(), QStringLiteral("Pebbles"));
}

// Each test gets its own fixture and so its own temporary folder, holding one red and one blue
// picture of 12 by 12 pixels. The folder is deleted with the fixture.
class SprayEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const std::pair<const char*, QRgb> pictures[] = {{"Red.png", qRgb(220, 0, 0)}, {"Blue.png", qRgb(0, 0, 220)}};
        for (const auto& [name, colour] : pictures) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            // A fatal failure in SetUp keeps the test body from running, so the tests can count on
            // both pictures. Each file is closed at the end of its turn of the loop.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(SolidPng(12, 12, 0, colour));
        }
    }
    // Builds the path without checking that the file exists, which lets a test ask for a missing
    // one.
    QString picture(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

TEST_F(SprayEditor, ValuesControllersAndCreationPropertiesGoIntoTheWorkingBrush)
{
    auto brush = MakePtr<CStroke_SprayBrush>();
    brush->SetLabel(QStringLiteral("Dots"));
    ASSERT_TRUE(brush->AddTexture(Texture(12, 12)));
    brush->SetValue(CStroke_SprayBrush::RotationOffset, std::numbers::pi / 2.0);
    brush->SetController(CStroke_SprayBrush::JitterX, OrvexGDI::StrokeBrushController::Pressure);
    brush->SetParams(OrvexGDI::CStrokeBrushParams{0.1, 0.9, 0.5, 0.25});
    CStrokeSprayBrushEditDlg editor;
    editor.SetCategoryFolders(QStringLiteral("/tmp/none"), {});
    editor.SetBrush(brush.get());
    EXPECT_TRUE(editor.IsUsingCreationProperties());
    // This points at the editor's own working copy, so what the controls change can be read
    // through it while the dialog is still open. The editor owns the brush.
    auto* spray = dynamic_cast<CStroke_SprayBrush*>(editor.GetBrush());
    ASSERT_NE(spray, nullptr);
    RunEditor(editor, [&] {
        EXPECT_EQ(qobject_cast<QSpinBox*>(editor.GetDlgItem(2683))->value(), 90) << "radians shown in degrees";
        EXPECT_EQ(Combo(editor, 4707)->currentIndex(), int(OrvexGDI::StrokeBrushController::Pressure));
        // The second parameter is the upper pressure bound: 0.9 is shown as 90 percent.
        EXPECT_EQ(qobject_cast<QSpinBox*>(editor.GetDlgItem(CStrokeBrushEditDlgBase::kPressureMaximum))->value(), 90);
        // The overlap is entered in percent, so 200 becomes 2.0; the rotation offset is entered in
        // degrees, so 180 becomes pi.
        SetField(editor, 2678, 200);
        SetField(editor, 2683, 180);
        Combo(editor, 4711)->setCurrentIndex(int(OrvexGDI::StrokeBrushController::Decreasing));
        Combo(editor, CStrokeSprayBrushEditDlg::kTextureController)->setCurrentIndex(1);
        // These hold before OK is pressed: the controls write into the working copy as they
        // change.
        EXPECT_DOUBLE_EQ(spray->GetValue(CStroke_SprayBrush::Overlap), 2.0);
        EXPECT_DOUBLE_EQ(spray->GetValue(CStroke_SprayBrush::RotationOffset), std::numbers::pi);
        EXPECT_EQ(spray->GetController(CStroke_SprayBrush::RotationVariance), OrvexGDI::StrokeBrushController::Decreasing);
        EXPECT_EQ(spray->GetController(CStroke_SprayBrush::kTextureSelection), OrvexGDI::StrokeBrushController::Random);

        // The pressure bounds are taken in either order.
        SetField(editor, CStrokeBrushEditDlgBase::kPressureMinimum, 80);
        // The maximum now lies below the minimum, 20 against 80. The brush gets the smaller one as
        // its lower bound, 0.2, and the larger as its upper, 0.8.
        SetField(editor, CStrokeBrushEditDlgBase::kPressureMaximum, 20);
        ASSERT_TRUE(spray->GetParams());
        EXPECT_DOUBLE_EQ(spray->GetParams()->pressureLower, 0.2);
        EXPECT_DOUBLE_EQ(spray->GetParams()->pressureUpper, 0.8);
        editor.CheckDlgButton(CStrokeBrushEditDlgBase::kUseCreation, 0);
        editor.OnUseCreationProperties();
        EXPECT_FALSE(spray->GetParams()) << "an unticked box removes them at once";
        EXPECT_FALSE(editor.GetDlgItem(CStrokeBrushEditDlgBase::kPressureMinimum)->isEnabled());
        editor.OnOK();
    });
    EXPECT_FALSE(editor.IsUsingCreationProperties());
    // The test never set an overlap on the given brush, so a newly made brush supplies the value
    // to compare with.
    EXPECT_DOUBLE_EQ(brush->GetValue(CStroke_SprayBrush::Overlap),
                     CStroke_SprayBrush().GetValue(CStroke_SprayBrush::Overlap))
        << "the brush given keeps its values";
    ASSERT_TRUE(brush->GetParams());
}

TEST_F(SprayEditor, NozzlesAreAddedReorderedAndRemovedThroughTheStrip)
{
    // Both adding through the strip and replacing a nozzle ask this chooser, so each of them gets
    // the red picture.
    const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
        dialog.SetResults({picture("Red.png")});
        return IDOK;
    });
    CStrokeSprayBrushEditDlg editor;
    editor.SetCategoryFolders(QStringLiteral("/tmp/none"), {});
    editor.SetBrush(nullptr);
    RunEditor(editor, [&] {
        OUIStripCtrl* strip = editor.GetStrip();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->GetItemCount(false), 1) << "only the add item";
        const QImage empty = editor.GetPreviewPicture();
        ASSERT_FALSE(empty.isNull());
        // The pixels are read as one unbroken run of 32-bit values. That needs an image format of
        // 32 bits per pixel, whose rows have no padding between them.
        EXPECT_TRUE(std::all_of(reinterpret_cast<const QRgb*>(empty.constBits()),
                                reinterpret_cast<const QRgb*>(empty.constBits()) + empty.width() * empty.height(),
                                [](QRgb p) { return qAlpha(p) == 0; }))
            << "no nozzle, no paint";

        // With no nozzles yet, item 0 is the add item, so the click asks for a file.
        editor.OnStripClicked(0);
        EXPECT_EQ(editor.GetBrushName(), QStringLiteral("Red")) << "the first nozzle names the brush";
        EXPECT_TRUE(editor.AddNozzle(picture("Blue.png")));
        EXPECT_FALSE(editor.AddNozzle(picture("Green.png"))) << "a missing file changes nothing";
        ASSERT_EQ(editor.GetBrush()->GetTextureCount(), 2);
        // Two nozzles and the add item; the failed attempt left no item behind.
        EXPECT_EQ(strip->GetItemCount(false), 3);
        EXPECT_EQ(editor.GetBrushName(), QStringLiteral("Red"));

        // The preview paints, and paints the same every time.
        const QImage painted = CStrokeSprayBrushEditDlg::PaintPreview(editor.GetBrush(), QSize(180, 260));
        // Any randomness in the spray has to repeat from one painting to the next, or the two
        // pictures would differ.
        EXPECT_EQ(painted, CStrokeSprayBrushEditDlg::PaintPreview(editor.GetBrush(), QSize(180, 260)));
        EXPECT_NE(painted, CStrokeSprayBrushEditDlg::PaintPreview(nullptr, QSize(180, 260)));

        // The blue nozzle dragged before the red one.
        ASSERT_TRUE(strip->MoveItem(1, 0));
        // The handler carries the strip's new order over to the brush's textures. Each picture has
        // a single colour, so one pixel tells which nozzle stands where.
        editor.OnStripReordered();
        EXPECT_EQ(editor.GetBrush()->GetTexture(0)->ToImage().pixel(5, 5), qRgb(0, 0, 220));
        EXPECT_EQ(editor.GetBrush()->GetTexture(1)->ToImage().pixel(5, 5), qRgb(220, 0, 0));

        editor.OnNozzleCommand(0, CStrokeSprayBrushEditDlg::kReplaceNozzle);
        EXPECT_EQ(editor.GetBrush()->GetTexture(0)->ToImage().pixel(5, 5), qRgb(220, 0, 0));
        // The higher index goes first, so that index 0 still names the remaining nozzle
        // afterwards.
        editor.OnNozzleCommand(1, CStrokeSprayBrushEditDlg::kRemoveNozzle);
        editor.OnNozzleCommand(0, CStrokeSprayBrushEditDlg::kRemoveNozzle);
        EXPECT_EQ(editor.GetBrush()->GetTextureCount(), 0);
        EXPECT_EQ(strip->GetItemCount(false), 1) << "the add item is left";
        editor.OnOK();
    });
    // The chooser refers to this fixture, so it must not stay set once the test is over.
    OCFileDialog::SetChooser(previous);
}

} // namespace strokebrusheditdlg_test
