/*
 * Runs the layer, depth and file commands on a document in a view and checks what they leave
 * behind. Two tables feed shared checkers: the first gives a setup and the state a command must
 * show in the update pass, the second a setup and the title of the undo step it must leave. The
 * single tests go deeper: many install a hook that fills in the dialog, run the command, then read
 * the layers, the selection, the undo stack and the saved tree. The hook guard must be alive while
 * the command runs. Preferences are one object shared by the tests, so a test sets those it
 * depends on first.
 */
#include "TargetTestSupport.h"

#include "controls/CommandIds.h"
#include "dialogs/LayerPropertiesDlg.h"
#include "dialogs/MoveToLayerDlg.h"
#include "dialogs/PaperTextureDlg.h"
#include "attributes/SharedBitmapTestSupport.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "dialogs/SaveSettingsDialog.h"
#include "document/Preferences.h"
#include "platform/common/OCResString.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FillCellButton.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QListWidget>
#include <QTemporaryDir>

using namespace TargetTest;

namespace {

// While it lives, every dialog's values are set by the given function before the responder answers it.
class DialogValues {
public:
    // The hook stays in force for every dialog shown during the guard's life, so most fill
    // functions test the dialog's type before they touch it. The replaced hook is kept for the
    // destructor.
    explicit DialogValues(std::function<void(CDialog&)> fill) : m_previous(CDialog::SetModalHook(std::move(fill))) {}
    ~DialogValues() { CDialog::SetModalHook(std::move(m_previous)); }
    // A copy would restore the previous hook a second time, and too early, so there is none.
    DialogValues(const DialogValues&) = delete;
    DialogValues& operator=(const DialogValues&) = delete;

private:
    CDialog::ModalHook m_previous;
};

// Objects on layers 0 and 2 of a three-layer spread (background, "Layer 1", one more), both selected.
void SelectOnLayersZeroAndTwo(TargetView& t)
{
    // Layer 2 must exist already, so callers pass the view through ThreeLayers first.
    t.Select({t.Add(Square(0), 0), t.Add(Square(2000), 2)});
}

// Starts at the present layer count and adds only what is lacking: a new view has two layers, so a
// single pass adds "Layer 3". A second call adds nothing. The view is returned so that the call
// can be nested in another setup.
TargetView& ThreeLayers(TargetView& t)
{
    for (int i = t.Spread()->GetLayerCount(); i < 3; ++i)
        t.Spread()->AddLayer(MakePtr<CLayer>(QStringLiteral("Layer %1").arg(i + 1)), false);
    return t;
}

// After the setup come the expected enabled state and, for commands that carry a tick, the
// expected check value. A null setup means the view is used as it is created. The rows pair up
// around a limit: an object on layer 2 of three cannot move forward, one on the current layer can;
// export as picture needs an object on the spread, while the general export is offered on an empty
// one.
const UpdateCase kLayerUpdates[] = {
    {"bring to front, two objects", ID_ARRANGE_BRINGTOFRONT,
     [](TargetView& t) { t.Add(Square(5000)); SelectTwoSquares(t); t.Select({t.doc.GetSelection()->GetObjects().front()}); },
     true, {}, {}},
    {"send to back, nothing selected", ID_ARRANGE_SENDTOBACK, AddTwoSquaresUnselected, false, {}, {}},
    {"move to layer, nothing selected", ID_ARRANGE_MOVETOLAYER, AddTwoSquaresUnselected, false, {}, {}},
    {"move to layer, two layers", ID_ARRANGE_MOVETOLAYER, SelectTwoSquares, true, {}, {}},
    {"move to layer, three layers", ID_ARRANGE_MOVETOLAYER,
     [](TargetView& t) { SelectOnLayersZeroAndTwo(ThreeLayers(t)); }, true, {}, {}},
    {"move back a layer, all on layer 0", ID_ARRANGE_MOVEBACKONELAYER,
     [](TargetView& t) { ThreeLayers(t); t.Select({t.Add(Square(0), 0)}); }, false, {}, {}},
    {"move forward a layer, all on the top layer", ID_ARRANGE_MOVEFORWARDONELAYER,
     [](TargetView& t) { ThreeLayers(t); t.Select({t.Add(Square(0), 2)}); }, false, {}, {}},
    {"move forward a layer, on the current layer", ID_ARRANGE_MOVEFORWARDONELAYER,
     [](TargetView& t) { ThreeLayers(t); SelectTwoSquares(t); }, true, {}, {}},
    {"send to back, already at the back", ID_ARRANGE_SENDTOBACK,
     [](TargetView& t) { t.Select({t.Add(Square(0))}); t.Add(Square(5000)); }, false, {}, {}},
    {"current layer visible", ID_ARRANGE_LAYERVISIBLE, nullptr, true, 1, {}},
    {"current layer locked", ID_ARRANGE_LAYERLOCK, nullptr, true, 0, {}},
    {"freeze selection, nothing selected", ID_ARRANGE_FREEZEOBJECT, nullptr, false, 0, {}},
    {"freeze selection, two free objects", ID_ARRANGE_FREEZEOBJECT, SelectTwoSquares, true, 0, {}},
    {"view all layers", ID_ARRANGE_VIEWALLLAYERS, nullptr, true, 1, {}},
    // File
    {"export as video", ID_FILE_EXPORTASVIDEO, AddTwoSquaresUnselected, false, {}, {}},
    {"export for CAD/CAM", kCmdExportForCadCam, AddTwoSquaresUnselected, false, {}, {}},
    {"export as picture, empty spread", ID_FILE_EXPORTASPICTURE, nullptr, false, {}, {}},
    {"export as picture, objects", ID_FILE_EXPORTASPICTURE, AddTwoSquaresUnselected, true, {}, {}},
    {"export..., empty spread", kCmdExport, nullptr, true, {}, {}},
    {"revert, never saved", ID_FILE_REVERT, SelectTwoSquares, false, {}, {}},
    {"flash export, a project", ID_FILE_SWFDUMP, nullptr, false, {}, {}},
    {"flash player preview, objects (no movie writer)", kCmdPreviewInFlashPlayer, AddTwoSquaresUnselected, false, {}, {}},
    {"publish as PDF", ID_FILE_PUBLISH_AS_PDF, nullptr, true, {}, {}},
    {"print", 57607, nullptr, true, {}, {}},
    {"print preview", 57609, nullptr, true, {}, {}},
    {"cut file", 2200, nullptr, true, {}, {}},
    {"save", ID_FILE_SAVE, nullptr, true, {}, {}},
};

TEST(LayerAndFileTargets, TheUpdatePassShowsEachCommandsState)
{
    // The "view all layers" row expects a tick, and the setting behind it outlives a single view,
    // so it is put into a known state before the table runs.
    CPreferences::Instance()->SetViewAllLayers(true);
    for (const UpdateCase& c : kLayerUpdates)
        CheckUpdateCase(c);
}

// The last column is the title of the undo step. It is null where no step may appear: viewing all
// layers changes a preference and not the document, and reverting an unsaved project or exporting
// a project as video is disabled in the table above.
const EditCase kLayerEdits[] = {
    {"send to back", ID_ARRANGE_SENDTOBACK,
     [](TargetView& t) { t.Add(Square(5000)); t.Select({t.Add(Square(0))}); }, "Send To Back"},
    {"move forward one layer", ID_ARRANGE_MOVEFORWARDONELAYER,
     [](TargetView& t) { SelectOnLayersZeroAndTwo(ThreeLayers(t)); }, "Layer/Item Move"},
    {"move to the active layer", ID_ARRANGE_MOVETOACTIVELAYER,
     [](TargetView& t) { ThreeLayers(t); t.Select({t.Add(Square(0), 2)}); }, "Layer/Item Move"},
    {"toggle the current layer's visibility", ID_ARRANGE_LAYERVISIBLE, SelectTwoSquares, "Layer Properties"},
    {"toggle the current layer's lock", ID_ARRANGE_LAYERLOCK, AddTwoSquaresUnselected, "Layer Properties"},
    {"toggle the current layer's printing", kCmdLayerPrintable, AddTwoSquaresUnselected, "Layer Properties"},
    {"toggle all layers locked", ID_STUDIOLAYER_TOGGLEALLLAYERSLOCKED,
     [](TargetView& t) { ThreeLayers(t); t.Layer(1)->SetFlag(CLayer::kLocked, true); }, "Edit Layers"},
    {"freeze the current layer", ID_ARRANGE_LAYERFREEZE, AddTwoSquaresUnselected, "Layer Freeze"},
    {"freeze the selection", ID_ARRANGE_FREEZEOBJECT, SelectTwoSquares, "Layer Freeze"},
    {"view all layers", ID_ARRANGE_VIEWALLLAYERS, SelectTwoSquares, nullptr},
    {"revert, never saved", ID_FILE_REVERT, SelectTwoSquares, nullptr},
    {"export as video", ID_FILE_EXPORTASVIDEO, AddTwoSquaresUnselected, nullptr},
};

TEST(LayerAndFileTargets, EachEditIsOneUndoStepThatUndoesAndRedoesExactly)
{
    CPreferences::Instance()->SetViewAllLayers(true);
    for (const EditCase& c : kLayerEdits)
        CheckEditCase(c);
    // One row of the table switches this preference, and later tests would otherwise inherit the
    // switched value.
    CPreferences::Instance()->SetViewAllLayers(true);
}

TEST(DepthTarget, MovingForwardALayerMovesWhatCanMoveAsOneStep)
{
    TargetView t;
    ThreeLayers(t);
    const CPtr<CBaseDo> low = t.Add(Square(0), 0);
    const CPtr<CBaseDo> top = t.Add(Square(2000), 2);
    // The two objects differ in what they can do: the one on layer 0 has a layer above it, the one
    // on layer 2 of three has none.
    t.Select({low, top});
    t.Run(ID_ARRANGE_MOVEFORWARDONELAYER);
    // The lower object goes from 0 to 1 and the upper stays on 2. An object that cannot move
    // neither blocks the others nor adds a step of its own.
    EXPECT_EQ(t.Spread()->GetLayerIndexOfObject(low), 1);
    EXPECT_EQ(t.Spread()->GetLayerIndexOfObject(top), 2);
    EXPECT_EQ(t.UndoSize(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Spread()->GetLayerIndexOfObject(low), 0);
}

TEST(DepthTarget, MovingToALockedLayerDoesNothing)
{
    TargetView t;
    ThreeLayers(t);
    t.Layer(2)->SetFlag(CLayer::kLocked, true);
    const CPtr<CBaseDo> object = t.Add(Square(0), 0);
    t.Select({object});
    // The same guard serves both runs below, choosing layer 2 each time, so the layer's lock is
    // the only thing that differs between them.
    const DialogValues values([](CDialog& dialog) {
        if (auto* move = dynamic_cast<CMoveToLayerDlg*>(&dialog))
            move->ChooseLayer(2);
    });
    t.Run(ID_ARRANGE_MOVETOLAYER);
    // The dialog says why and stays open; with nobody to choose again it ends without a move.
    EXPECT_EQ(t.asked, (QStringList{QStringLiteral("dialog 2596"), LoadResString(577)}));
    EXPECT_EQ(t.UndoSize(), 0);
    // With the lock gone the same choice goes through, which shows that the refusal came from the
    // lock and not from the selection.
    t.Layer(2)->SetFlag(CLayer::kLocked, false);
    t.Run(ID_ARRANGE_MOVETOLAYER);
    EXPECT_EQ(t.Spread()->GetLayerIndexOfObject(object), 2);
}

TEST(DepthTarget, MoveToLayerListsTheTopmostLayerFirstFromTheCurrentOne)
{
    TargetView t;
    ThreeLayers(t);
    // The middle layer is made current because its row then differs from both the first and the
    // last row of the list.
    t.Spread()->SetCurrentLayer(1, false);
    const CPtr<CBaseDo> object = t.Add(Square(0), 1);
    t.Select({object});
    QStringList shown;
    int currentRow = -1;
    const DialogValues values([&](CDialog& dialog) {
        const auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(CMoveToLayerDlg::kLayerListId));
        // An assert inside a lambda leaves only the lambda. The test itself goes on, and the check
        // on the number of names after the run catches the failure.
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        // Read before ChooseLayer, which may move the current row.
        currentRow = list->currentRow();
        if (auto* move = dynamic_cast<CMoveToLayerDlg*>(&dialog))
            move->ChooseLayer(0);
    });
    t.Run(ID_ARRANGE_MOVETOLAYER);
    ASSERT_EQ(shown.size(), 3);
    // Rows run opposite to layer indexes: row = 3 - layer - 1, so layer 2 is in row 0 and layer 0
    // in row 2.
    EXPECT_EQ(shown.front(), t.Layer(2)->GetName());
    EXPECT_EQ(shown.back(), t.Layer(0)->GetName());
    EXPECT_EQ(currentRow, 1);   // 3 layers - current 1 - 1
    EXPECT_EQ(t.Spread()->GetLayerIndexOfObject(object), 0);
    EXPECT_EQ(t.UndoSize(), 1);
}

TEST(DepthTarget, ToggleAllLayersShowsAllWhenSomeAreHiddenAndHidesAllWhenNone)
{
    TargetView t;
    ThreeLayers(t);
    // One hidden layer among visible ones is enough for the first toggle to show them all. After
    // that none is hidden, so the second toggle hides all three.
    t.Layer(1)->SetVisible(false);
    t.Run(ID_STUDIOLAYER_TOGGLEALLLAYERSVISIBILITY);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(t.Layer(i)->IsVisible()) << i;
    t.Run(ID_STUDIOLAYER_TOGGLEALLLAYERSVISIBILITY);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(t.Layer(i)->IsVisible()) << i;
}

TEST(DepthTarget, FreezingAMixedSelectionUnfreezesItAll)
{
    TargetView t;
    const CPtr<CBaseDo> frozen = t.Add(Square(0));
    const CPtr<CBaseDo> free = t.Add(Square(2000));
    // One frozen object in the selection decides the direction: the command unfreezes and does not
    // freeze the free one, so both end up free.
    frozen->Freeze();
    t.Select({frozen, free});
    t.Run(ID_ARRANGE_FREEZEOBJECT);
    EXPECT_FALSE(frozen->IsFrozen());
    EXPECT_FALSE(free->IsFrozen());
}

TEST(DepthTarget, LayerPropertiesAreOneStepThatUndoesTheMaskDepthToo)
{
    TargetView t;
    ThreeLayers(t);
    t.Spread()->SetCurrentLayer(2, false);
    const CPtr<CLayer> layer = t.Layer(2);
    const int depthBefore = layer->GetMaskDepth();
    // Both are taken before the dialog runs: the tree for comparing the whole document after Undo,
    // the depth for a direct check on the layer.
    const QByteArray before = t.Tree();
    const DialogValues values([](CDialog& dialog) {
        if (auto* properties = dynamic_cast<CLayerPropertiesDlg*>(&dialog)) {
            properties->SetDlgItemText(CLayerPropertiesDlg::kName, QStringLiteral("Sky"));
            properties->CheckDlgButton(CLayerPropertiesDlg::kMask, 1);
            properties->CheckDlgButton(CLayerPropertiesDlg::kLocked, 1);
            auto* depths = qobject_cast<QComboBox*>(properties->GetDlgItem(CLayerPropertiesDlg::kMaskDepth));
            ASSERT_NE(depths, nullptr);
            // The depth list has two entries and the second is chosen; the layer must then report
            // a mask depth of 2, that is index 1 plus one.
            ASSERT_EQ(depths->count(), 2);
            depths->setCurrentIndex(1);
            auto grain = std::make_unique<CTransparencyBitmap>();
            grain->SetBitmapForFill(SharedBitmapTest::UniqueBitmap());
            // The texture's ownership passes to the dialog here, and grain is empty afterwards.
            properties->ChooseTexture(std::move(grain), 2.0, 1);
        }
    });
    t.Run(kCmdLayerProperties);
    ASSERT_NE(layer->GetPaperTexture(), nullptr);
    EXPECT_DOUBLE_EQ(layer->GetPaperTextureScale(), 2.0);
    EXPECT_EQ(layer->GetName(), QStringLiteral("Sky"));
    EXPECT_EQ(layer->GetMaskDepth(), 2);
    EXPECT_TRUE(layer->IsMask());
    // Name, mask, lock, depth and texture were all changed in one visit to the dialog, and
    // together they may cost one step only.
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Edit Layer"));
    t.doc.GetCmdStack()->Undo();
    // The depth is checked on the layer itself and not left to the tree comparison alone.
    EXPECT_EQ(layer->GetMaskDepth(), depthBefore);
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
}

TEST(DepthTarget, APaperTextureIsOneStepAndTheDesignLayerHasNone)
{
    TargetView t;
    // Both steps must stay on the stack at once, since they are undone one after the other at the
    // end.
    t.doc.GetCmdStack()->SetStackSize(50);
    const CPtr<CLayer> layer = t.Layer(t.Spread()->GetCurrentLayerIndex());
    ASSERT_EQ(layer->GetPaperTexture(), nullptr);
    const QByteArray before = t.Tree();
    // Captured by reference, so changing it between the runs turns the same hook from applying a
    // texture to removing it.
    bool removeNext = false;
    const DialogValues values([&removeNext](CDialog& dialog) {
        auto* texture = dynamic_cast<CPaperTextureDlg*>(&dialog);
        if (!texture)
            return;
        // No gallery item is chosen: OK keeps the present texture, here one set while the dialog runs.
        CTransparencyBitmap grain;
        grain.SetBitmapForFill(SharedBitmapTest::UniqueBitmap());
        // Starts from scale 1.0 and blend model 0, so the values read from the layer later must
        // come from the controls set next and not from this call.
        texture->SetCurrent(&grain, 1.0, 0);
        // The field holds a percentage: 50 becomes a scale of 0.5 on the layer.
        texture->SetDlgItemText(CPaperTextureDlg::kScale, QStringLiteral("50"));
        // With the transparent box cleared the layer gets blend model 1.
        texture->CheckDlgButton(CPaperTextureDlg::kTransparent, 0);
        texture->m_removeRequested = removeNext;
    });
    t.Run(kCmdApplyPaperTexture);
    ASSERT_NE(layer->GetPaperTexture(), nullptr);
    EXPECT_DOUBLE_EQ(layer->GetPaperTextureScale(), 0.5);
    EXPECT_EQ(layer->GetPaperTextureBlendModel(), 1);
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Apply Paper Texture"));

    // Removing is a step too; undo of both gives the layer without texture back.
    removeNext = true;
    t.Run(kCmdApplyPaperTexture);
    EXPECT_EQ(layer->GetPaperTexture(), nullptr);
    ASSERT_EQ(t.UndoSize(), 2);
    // The first Undo takes back the removal, so the texture returns; the second takes back the
    // applying, and the tree must equal the one saved at the start.
    t.doc.GetCmdStack()->Undo();
    EXPECT_NE(layer->GetPaperTexture(), nullptr);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(layer->GetPaperTexture(), nullptr);
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
}

// The resolution typed is taken on Return (which leaves the dialog open) clamped to 30..300; a texture chosen and
// then cancelled never reaches the layer.
TEST(DepthTarget, LayerPropertiesClampTheResolutionAndCancelDropsAChosenTexture)
{
    TargetView t;
    const CPtr<CLayer> layer = t.Layer(t.Spread()->GetCurrentLayerIndex());
    std::vector<QString> shown;
    std::vector<int> slid;
    const DialogValues typed([&](CDialog& dialog) {
        auto* dpi = qobject_cast<QComboBox*>(dialog.GetDlgItem(CLayerPropertiesDlg::kFreezeDpi));
        auto* slider = qobject_cast<QSlider*>(dialog.GetDlgItem(CLayerPropertiesDlg::kFreezeSlider));
        ASSERT_TRUE(dpi && dpi->lineEdit() && slider);
        // Each text follows on from the last: 500 is cut to 300, 10 is raised to 30, "abc" is no
        // number and so the 30 stays, and 144 is in range and taken as typed. The order matters,
        // as the result for "abc" depends on the value before it.
        for (const char* text : {"500", "10", "abc", "144"}) {
            dpi->setEditText(QString::fromLatin1(text));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // The key goes to the line edit inside the combo box, where the typed text is. The
            // slider must follow the accepted value each time.
            QApplication::sendEvent(dpi->lineEdit(), &press);
            shown.push_back(dpi->currentText());
            slid.push_back(slider->value());
            ASSERT_TRUE(dialog.GetDialogWindow()) << "Return closed the dialog";
        }
        // This time no Return follows, so OK has to take the text from the field and clamp it by
        // itself; the layer ends at 300 and not at the 144 accepted before.
        dpi->setEditText(QStringLiteral("500"));
        dialog.OnOK();
    });
    t.Run(kCmdLayerProperties);
    EXPECT_EQ(shown, (std::vector<QString>{"300", "30", "30", "144"}));
    EXPECT_EQ(slid, (std::vector<int>{300, 30, 30, 144}));
    EXPECT_EQ(layer->GetFreezeDPI(), 300);

    // The OK above may have left a step, so the cancelled run is measured against this count and
    // not against zero.
    const int undos = t.UndoSize();
    // Installed while the first guard still lives, this hook takes its place. The guards end in
    // reverse order, so each puts back the hook it found.
    const DialogValues cancelled([](CDialog& dialog) {
        auto* properties = dynamic_cast<CLayerPropertiesDlg*>(&dialog);
        ASSERT_NE(properties, nullptr);
        auto grain = std::make_unique<CTransparencyBitmap>();
        grain->SetBitmapForFill(SharedBitmapTest::UniqueBitmap());
        properties->ChooseTexture(std::move(grain), 2.0, 1);
        // Cancel comes before the two checks on purpose: they show that cancelling makes the
        // dialog itself forget the texture.
        dialog.OnCancel();
        EXPECT_FALSE(properties->IsTextureChanged());
        EXPECT_EQ(properties->GetTexture(), nullptr);
    });
    t.Run(kCmdLayerProperties);
    EXPECT_EQ(layer->GetPaperTexture(), nullptr);
    EXPECT_EQ(t.UndoSize(), undos);
}

// The texture cell shows the layer's paper texture, and then what the person chose or removed; the web layer's
// visibility and mask are not the person's to change.
TEST(DepthTarget, LayerPropertiesShowTheTextureAndKeepTheWebLayersVisibility)
{
    TargetView t;
    const CPtr<CLayer> layer = t.Layer(t.Spread()->GetCurrentLayerIndex());
    CTransparencyBitmap grain;
    grain.SetBitmapForFill(SharedBitmapTest::UniqueBitmap());
    // Set straight on the layer, so the dialog finds a texture when it opens.
    layer->SetPaperTexture(&grain, 1.0, 0);
    // The defaults are the opposite of what the first run expects, so a field that the hook never
    // filled makes its check fail.
    struct Seen {
        bool shownAtStart = false, removeAtStart = false, shownAfterRemove = true, removeAfterRemove = true;
        bool visibleEnabled = false, maskEnabled = false;
    };
    Seen seen;
    const DialogValues look([&seen](CDialog& dialog) {
        auto* properties = dynamic_cast<CLayerPropertiesDlg*>(&dialog);
        ASSERT_NE(properties, nullptr);
        auto* cell = dynamic_cast<OrvexUiGdi::FillCellButton*>(dialog.GetDlgItem(CLayerPropertiesDlg::kTexturePreview));
        QWidget* remove = dialog.GetDlgItem(CLayerPropertiesDlg::kRemoveTexture);
        ASSERT_TRUE(cell && remove);
        seen.shownAtStart = cell->GetFill() != nullptr;
        seen.removeAtStart = remove->isEnabled();
        // Changes the dialog's own choice only: the cell empties and the remove button goes grey
        // at once, but the layer keeps its texture because the dialog is then cancelled.
        properties->RemoveTexture();
        seen.shownAfterRemove = cell->GetFill() != nullptr;
        seen.removeAfterRemove = remove->isEnabled();
        seen.visibleEnabled = dialog.GetDlgItem(CLayerPropertiesDlg::kVisible)->isEnabled();
        seen.maskEnabled = dialog.GetDlgItem(CLayerPropertiesDlg::kMask)->isEnabled();
        dialog.OnCancel();
    });
    t.Run(kCmdLayerProperties);
    EXPECT_TRUE(seen.shownAtStart);
    EXPECT_TRUE(seen.removeAtStart);
    EXPECT_FALSE(seen.shownAfterRemove);
    EXPECT_FALSE(seen.removeAfterRemove);
    EXPECT_TRUE(seen.visibleEnabled);
    EXPECT_TRUE(seen.maskEnabled);
    EXPECT_NE(layer->GetPaperTexture(), nullptr);

    // The hook runs a second time and overwrites the fields. Both enabled flags are true from the
    // first run, so they turn false only if the dialog disables the boxes for a web layer.
    layer->SetWebFlag(1);
    t.Run(kCmdLayerProperties);
    EXPECT_FALSE(seen.visibleEnabled);
    EXPECT_FALSE(seen.maskEnabled);
}

TEST(DepthTarget, AddLayerInsertsTheDialogsLayerAsOneStep)
{
    TargetView t;
    const DialogValues values([](CDialog& dialog) {
        if (auto* properties = dynamic_cast<CLayerPropertiesDlg*>(&dialog)) {
            properties->SetDlgItemText(CLayerPropertiesDlg::kName, QStringLiteral("Notes"));
            // The new layer is made hidden so that the test can see the dialog's values reach the
            // added layer.
            properties->CheckDlgButton(CLayerPropertiesDlg::kVisible, 0);
        }
    });
    t.Run(ID_ARRANGE_ADDLAYER);
    // A new view has two layers, so the added one makes three, and Undo must bring the count back
    // to two.
    ASSERT_EQ(t.Spread()->GetLayerCount(), 3);
    const CPtr<CLayer> added = t.Spread()->FindLayerByName(QStringLiteral("Notes"));
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(added->IsVisible());
    EXPECT_EQ(t.UndoSize(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Spread()->GetLayerCount(), 2);
}

TEST(DepthTarget, TurningEditAllLayersOffDropsASelectionOnAnotherLayer)
{
    TargetView t;
    ThreeLayers(t);
    CPreferences* preferences = CPreferences::Instance();
    // Both settings are on first, so that an object on a layer other than the current one can be
    // selected. Switching the editing of all layers off then leaves that object out of reach, and
    // the selection must drop it.
    preferences->SetViewAllLayers(true);
    preferences->SetEditAllLayers(true);
    t.Select({t.Add(Square(0), 2)});
    t.Run(ID_ARRANGE_EDITALLLAYERS);
    EXPECT_FALSE(preferences->IsEditAllLayers());
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty());
    // Neither the preference nor the selection counts as an edit of the document.
    EXPECT_EQ(t.UndoSize(), 0);
}

// ---- File ----

TEST(FileTarget, RevertOfAFileThatNoLongerReadsKeepsTheDocument)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("card.mivo"));
    TargetView t;
    t.Add(Square(0));
    // The saved file holds one square. The second is added after this, so a count of 1 or 2 later
    // tells the file's state from the unsaved one.
    ASSERT_TRUE(t.doc.DoSave(path, true));
    t.Add(Square(2000));
    t.doc.SetModifiedFlag(true);
    {
        // The inner scope closes the file, so the unreadable text is written out before the revert
        // opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a project");
    }
    // Revert is offered since the document has been saved to a path; that the file can no longer
    // be read shows only when the command runs.
    EXPECT_TRUE(t.Update(ID_FILE_REVERT).enabled);
    t.Answer(IDYES);
    // Taken after the second square was added, so the comparison demands the unsaved state and not
    // the saved one.
    const QByteArray before = t.Tree();
    t.Run(ID_FILE_REVERT);
    // The question, then the reason the file did not read; the document is as it was.
    ASSERT_GE(t.asked.size(), 2);
    EXPECT_EQ(t.asked.front(), QStringLiteral("Abandon changes since last save?"));
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
    EXPECT_EQ(t.Spread()->GetObjectCount(), 2);
    // After a failed revert the changes are still unsaved, so the document must still count as
    // modified.
    EXPECT_TRUE(t.doc.IsModified());
}

TEST(FileTarget, RevertReadsTheSavedFileBackWhenAnsweredYesOnly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("card.mivo"));
    TargetView t;
    t.Add(Square(0));
    ASSERT_TRUE(t.doc.DoSave(path, true));
    t.Add(Square(2000));
    // Marks the document as changed, so that the revert has something to ask about.
    t.doc.SetModifiedFlag(true);

    // No comes first, because it must leave both squares for the Yes run to discard; the other way
    // round there would be nothing left to lose.
    t.Answer(IDNO);
    t.Run(ID_FILE_REVERT);
    EXPECT_EQ(t.doc.GetSpread(0)->GetObjectCount(), 2);

    t.Answer(IDYES);
    t.Run(ID_FILE_REVERT);
    EXPECT_EQ(t.doc.GetSpread(0)->GetObjectCount(), 1);
    EXPECT_FALSE(t.doc.IsModified());
}

TEST(FileTarget, SaveSettingsStoresTheChoicesAndSavesOnlyWhenAsked)
{
    TargetView t;
    CPreferences* preferences = CPreferences::Instance();
    // The hook ticks this box in both runs, so a start at false makes it visible whether the
    // dialog's choices were stored.
    preferences->SetSaveOnExit(false);
    const DialogValues values([](CDialog& dialog) {
        // The user's ticks, which OK takes from the boxes.
        if (auto* settings = dynamic_cast<CSaveSettingsDialog*>(&dialog)) {
            settings->CheckDlgButton(CSaveSettingsDialog::kSaveOnExitId, 1);
            settings->CheckDlgButton(CSaveSettingsDialog::kPageSetupId, 0);
            settings->CheckDlgButton(CSaveSettingsDialog::kOptionsId, 1);
        }
    });
    // The cancelled run uses the same ticks as the accepted one, so the answer alone decides
    // whether they reach the preferences.
    t.Answer(IDCANCEL);
    t.Run(kCmdSaveSettings);
    EXPECT_FALSE(preferences->GetSaveOnExit());
    t.Answer(IDOK);
    t.Run(kCmdSaveSettings);
    EXPECT_TRUE(preferences->GetSaveOnExit());
    EXPECT_TRUE(preferences->GetSaveCategory(0));
    // Category 1 ends up off, like the page setup box, the only one the hook clears.
    EXPECT_FALSE(preferences->GetSaveCategory(1));
    EXPECT_TRUE(preferences->GetSaveCategory(5));
    // The preferences outlive this test, so save on exit is switched off again.
    preferences->SetSaveOnExit(false);
}

} // namespace
