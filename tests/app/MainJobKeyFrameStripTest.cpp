// A key-frame animation worked from the Pages pane and the Animation menu with the mouse only: the pane's Insert
// button inserts key frames through their dialog; a second square drawn on the first frame is run to the end
// from Animation > Run > Run Forward in one step that Ctrl+Z takes back; the Auto-run button's arrow sets the
// mode and the button itself switches it; Preview shows the movie in the browser; Select Camera selects the
// frame's camera; a frame is given a sound in one step; the project, saved, reopens as it was; and a frame's
// squares become multi-state objects in one step.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "dialogs/BrowserPreviewDlg.h"
#include "dialogs/InsertKeyframesDlg.h"
#include "dialogs/KeyFrameRunDlg.h"
#include "dialogs/MoviePlayerDlg.h"
#include "dialogs/SplitMovieDlg.h"
#include "document/DocumentExternalFile.h"
#include "document/KeyCamera.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "exchange/HtmlPage.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/DockPaneButton.h"
#include "panes/MivoPagePane.h"
#include "panes/MivoSpreadViewControl.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Dialog.h"
#include "render/ObjectKinds.h"
#include "support/ContextMenuChoice.h"

#include <QFile>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The frame's objects that are not the key camera, bottom first.
std::vector<CPtr<CBaseDo>> ShapesOn(const CVantilDoc& project, int frame)
{
    std::vector<CPtr<CBaseDo>> shapes;
    const CPtr<CSpread> spread = project.GetSpread(frame);
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; i < layer->GetObjectCount(); ++i) {
            if (!ObjectKind::Is(layer->GetObject(i).get(), ObjectKind::KeyCamera))
                shapes.push_back(layer->GetObject(i));
        }
    }
    return shapes;
}

// What a frame shows, as far as a reopened project must repeat it.
struct FrameSummary {
    std::vector<CRect> bounds;
    std::vector<bool> ghosts;
    bool camera = false;
    QString sound;
    bool operator==(const FrameSummary&) const = default;
};

std::vector<FrameSummary> Summary(const CVantilDoc& project)
{
    std::vector<FrameSummary> frames;
    for (int f = 0; f < project.GetSpreadCount(); ++f) {
        FrameSummary frame;
        for (const CPtr<CBaseDo>& shape : ShapesOn(project, f)) {
            frame.bounds.push_back(shape->GetBounds());
            frame.ghosts.push_back(shape->IsGhost());
        }
        frame.camera = GetKeyCamera(project.GetSpread(f).get()) != nullptr;
        frame.sound = project.GetSpread(f)->GetSound().GetSourceFile().Get();
        frames.push_back(frame);
    }
    return frames;
}

QPoint OnArrow(const QWidget& button)
{
    return QPoint(button.width() - FlexiDlgButton::kSplitArrowWidth / 2, button.height() / 2);
}

} // namespace

TEST(MainJob, AKeyFrameAnimationWorkedFromThePagesPaneAndTheAnimationMenu)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);
    auto* pages = farm->GetPaneAs<MivoPagePane>(MivoPagePane::kPaneId);
    ASSERT_NE(pages, nullptr);
    if (!pages->IsVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Pages Tab"}));
    mainjob::Gestures::Settle();
    pages->UpdateButtons();
    EXPECT_TRUE(pages->GetButton(MivoPagePane::kAutoRunButton)->isHidden()) << "only in key-frame animations";
    EXPECT_FALSE(person.MenuItemEnabled({"Animation", "Set Background Sound..."}));

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.4), person.OnPage(0.2, 0.5));
    {
        OCScopedResponder answers({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Convert to Animation"}));
    }
    ASSERT_TRUE(project.IsKeyframeAnimation());
    mainjob::Gestures::Settle();
    pages->UpdateButtons();
    DockPaneButton* autoRun = pages->GetButton(MivoPagePane::kAutoRunButton);
    DockPaneButton* preview = pages->GetButton(MivoPagePane::kPreviewButton);
    ASSERT_TRUE(autoRun && preview);
    ASSERT_FALSE(autoRun->isHidden());
    ASSERT_FALSE(preview->isHidden());
    EXPECT_FALSE(pages->GetButton(MivoPagePane::kDeletePageButton)->isEnabled()) << "one frame is kept";

    // The pane's Insert button asks for key frames: four after the current one.
    int asked = 0;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* insert = dynamic_cast<CInsertKeyframesDlg*>(&dialog);
        ASSERT_NE(insert, nullptr);
        auto* count = qobject_cast<QSpinBox*>(insert->GetDlgItem(CInsertKeyframesDlg::kCountId));
        ASSERT_NE(count, nullptr);
        count->selectAll();
        mainjob::TypeText(count, QStringLiteral("4"));
        ++asked;
        insert->OnOK();
    });
    mainjob::ClickWidget(pages->GetButton(MivoPagePane::kInsertPageButton));
    CDialog::SetModalHook(previous);
    mainjob::Gestures::Settle();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(project.GetSpreadCount(), 5);
    EXPECT_TRUE(pages->GetButton(MivoPagePane::kDeletePageButton)->isEnabled());

    // Back on the first frame through the strip, a second square is drawn and run to the end of the storyboard.
    MivoSpreadViewControl* strip = pages->GetStrip();
    strip->resize(std::max(strip->width(), 600), std::max(strip->height(), 90));
    mainjob::ClickWidget(strip, strip->GetItemRect(0, false).center());
    mainjob::Gestures::Settle();
    ASSERT_EQ(person.View()->GetCurrentSpreadIndex(), 0);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.5, 0.2), person.OnPage(0.6, 0.3));
    ASSERT_EQ(ShapesOn(project, 0).size(), 2u);
    const CPtr<CBaseDo> second = ShapesOn(project, 0).back();
    EXPECT_EQ(ShapesOn(project, 3).size(), 1u) << "auto-run is off";
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    const int steps = project.GetCmdStack()->UndoSize();
    const CDialog::ModalHook toEnd = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* run = dynamic_cast<CKeyFrameRunDlg*>(&dialog);
        ASSERT_NE(run, nullptr);
        ++asked;
        run->OnOK();
    });
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Run", "Run Forward..."}));
    CDialog::SetModalHook(toEnd);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    for (int frame = 1; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<CPtr<CBaseDo>> shapes = ShapesOn(project, frame);
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_EQ(shapes.back()->GetAnimationRun(), second->GetAnimationRun());
        EXPECT_EQ(shapes.back()->IsGhost(), frame != 4) << "the run ends in a key object";
        EXPECT_EQ(shapes.back()->GetBounds(), second->GetBounds());
    }
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    for (int frame = 1; frame < 5; ++frame)
        EXPECT_EQ(ShapesOn(project, frame).size(), 1u) << frame;
    ASSERT_EQ(ShapesOn(project, 0).size(), 2u);

    // Extend On carries the selected square onto the next frame alone, as one step; on the first frame there
    // is nothing to extend back onto.
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    pages->UpdateButtons();
    DockPaneButton* extendOn = pages->GetButton(MivoPagePane::kExtendToNextButton);
    ASSERT_TRUE(extendOn && !extendOn->isHidden());
    EXPECT_TRUE(extendOn->isEnabled());
    EXPECT_FALSE(pages->GetButton(MivoPagePane::kExtendToPreviousButton)->isEnabled());
    const int beforeExtend = project.GetCmdStack()->UndoSize();
    mainjob::ClickWidget(extendOn);
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), beforeExtend + 1);
    EXPECT_EQ(ShapesOn(project, 1).size(), 2u);
    EXPECT_EQ(ShapesOn(project, 2).size(), 1u);
    EXPECT_FALSE(extendOn->isEnabled()) << "the next frame has the square now";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShapesOn(project, 1).size(), 1u);

    // Split asks into how many parts; cancelled, the storyboard stays as it was.
    int splitAsked = 0;
    const CDialog::ModalHook noSplit = CDialog::SetModalHook([&](CDialog& dialog) {
        if (dynamic_cast<CSplitMovieDlg*>(&dialog))
            ++splitAsked;
        dialog.OnCancel();
    });
    mainjob::ClickWidget(pages->GetButton(MivoPagePane::kSplitKeyframeButton));
    CDialog::SetModalHook(noSplit);
    mainjob::Gestures::Settle();
    EXPECT_EQ(splitAsked, 1);
    EXPECT_EQ(project.GetSpreadCount(), 5);

    // Auto-run: its arrow's menu shows the mode and sets another; the button itself switches it on.
    EXPECT_FALSE(project.IsAutoKeyOn());
    bool markedMode0 = false;
    QTimer::singleShot(0, [&markedMode0] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QAction* mode0 = CMenu::FindCommand(*menu, MivoPagePane::kAutoRunModeItems[0]);
        markedMode0 = mode0 && mode0->isChecked();
    });
    contextmenu_test::ChooseInNextPopup(MivoPagePane::kAutoRunModeItems[2]);
    mainjob::ClickWidget(autoRun, OnArrow(*autoRun));
    mainjob::Gestures::Settle();
    EXPECT_TRUE(markedMode0);
    EXPECT_EQ(project.GetAutoKeyMode(), 2);
    EXPECT_FALSE(project.IsAutoKeyOn()) << "the menu sets the mode only";
    mainjob::ClickWidget(autoRun, QPoint(4, autoRun->height() / 2));
    mainjob::Gestures::Settle();
    EXPECT_TRUE(project.IsAutoKeyOn());
    EXPECT_TRUE(autoRun->isChecked());
    mainjob::ClickWidget(autoRun, QPoint(4, autoRun->height() / 2));
    mainjob::Gestures::Settle();
    EXPECT_FALSE(project.IsAutoKeyOn());
    EXPECT_FALSE(autoRun->isChecked());

    // Preview shows the movie in the browser; its arrow's menu offers the same.
    QString opened;
    const HtmlPage::Opener before = HtmlPage::SetOpener([&opened](const QString& page) {
        opened = page;
        return 0;
    });
    // The browser preview asks first whether to use a page of the person's: a fresh one here.
    const CDialog::ModalHook fresh = CDialog::SetModalHook([](CDialog& dialog) {
        if (auto* asked = dynamic_cast<CBrowserPreviewDlg*>(&dialog))
            asked->OnOK();
    });
    mainjob::ClickWidget(preview, QPoint(4, preview->height() / 2));
    mainjob::Gestures::Settle();
    EXPECT_FALSE(opened.isEmpty()) << "the posted Preview in Browser ran";
    opened.clear();
    contextmenu_test::ChooseInNextPopup(MivoPagePane::kPreviewInBrowserItem);
    mainjob::ClickWidget(preview, OnArrow(*preview));
    mainjob::Gestures::Settle();
    CDialog::SetModalHook(fresh);
    HtmlPage::SetOpener(before);
    EXPECT_FALSE(opened.isEmpty());
    // The arrow's player item plays the movie in a player window, and the button remembers it.
    ASSERT_TRUE(CMoviePlayerDlg::OpenPlayers().empty());
    contextmenu_test::ChooseInNextPopup(MivoPagePane::kPreviewInPlayerItem);
    mainjob::ClickWidget(preview, OnArrow(*preview));
    mainjob::Gestures::Settle();
    ASSERT_EQ(CMoviePlayerDlg::OpenPlayers().size(), 1u);
    EXPECT_TRUE(CMoviePlayerDlg::OpenPlayers().front()->IsMovieOpen());
    EXPECT_EQ(pages->GetPreviewCommand(), 2512u);
    CMoviePlayerDlg::OpenPlayers().front()->GetWidget()->close();
    mainjob::Gestures::Settle();
    EXPECT_TRUE(CMoviePlayerDlg::OpenPlayers().empty());

    // Animation > Select Camera: the frame's camera alone is selected.
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Select Camera"}));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    EXPECT_EQ(project.GetSelection()->GetChild(0), GetKeyCamera(project.GetSpread(0).get()));
    EXPECT_TRUE(person.MenuItemEnabled({"Animation", "Reset Camera"}));

    // A sound for the first frame, one step; Clear is offered once the frame has one.
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("bell.wav"));
    const QByteArray bytes("RIFF1234WAVEfmt bell");
    ASSERT_TRUE(OCFileName::Save(wav, bytes));
    EXPECT_FALSE(person.MenuItemEnabled({"Animation", "Clear Background Sound"}));
    const int beforeSound = project.GetCmdStack()->UndoSize();
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(wav)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Animation", "Set Background Sound..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), beforeSound + 1);
    EXPECT_EQ(project.GetSpread(0)->GetSound().GetSourceFile().Get(), wav);
    EXPECT_NE(project.GetSpread(0)->GetSound().GetPath().Get(), wav) << "the frame plays a copy of its own";
    EXPECT_TRUE(person.MenuItemEnabled({"Animation", "Clear Background Sound"}));

    // Saved under a new name and opened again: every frame as it was, the sound with it.
    const std::vector<FrameSummary> saved = Summary(project);
    const QString path = dir.filePath(QStringLiteral("strip.mivo"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Save As..."}));
    EXPECT_EQ(answered, 1);
    ASSERT_TRUE(QFile::exists(path));
    {
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        EXPECT_TRUE(reopened.IsKeyframeAnimation());
        EXPECT_EQ(Summary(reopened), saved);
        QFile sound(reopened.GetSpread(0)->GetSound().GetPath().Get());
        ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
        EXPECT_EQ(sound.readAll(), bytes);
    }

    ASSERT_TRUE(person.ChooseMenu({"Animation", "Clear Background Sound"}));
    EXPECT_TRUE(project.GetSpread(0)->GetSound().GetPath().Get().isEmpty());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.GetSpread(0)->GetSound().GetSourceFile().Get(), wav);

    // Animation > State > Convert to State Object: the frame's two squares become multi-state objects in one
    // step, whose state the State menu then sets; Ctrl+Z gives the plain squares back.
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Select All"}));
    ASSERT_EQ(project.GetSelection()->GetCount(), 2);
    EXPECT_FALSE(person.MenuItemEnabled({"Animation", "State", "Convert to Non-state Object"}));
    const std::vector<CPtr<CBaseDo>> plain = ShapesOn(project, 0);
    const int beforeState = project.GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.ChooseMenu({"Animation", "State", "Convert to State Object"}));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), beforeState + 1);
    for (const CPtr<CBaseDo>& shape : ShapesOn(project, 0))
        EXPECT_TRUE(ObjectKind::Is(shape.get(), ObjectKind::State));
    EXPECT_TRUE(person.MenuItemEnabled({"Animation", "State", "Pressed"}));
    EXPECT_FALSE(person.MenuItemEnabled({"Animation", "State", "Convert to State Object"}));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShapesOn(project, 0), plain);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
