// The Picture Export dialog's previews as File > Export as Picture shows them: one, two or four live previews,
// each drawn and encoded in its own format, the controls editing the one clicked, zoom, and what the dialog
// remembers for its next run; what was stored wrongly gives way to the defaults. For an animation, the frames'
// durations and the loop count become one step when the dialog ends with Export, and none with Cancel.
#include "ViewCommandsFixture.h"
#include "commandtargets/FileCt.h"
#include "controls/CommandIds.h"
#include "dialogs/ExportOptionsDialog.h"
#include "dialogs/ExportPreviewState.h"
#include "document/AnimationInfo.h"
#include "document/Preferences.h"
#include "document/VantilCmdStack.h"
#include "exchange/FilterManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/OCFileDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <utility>

using namespace viewcommands_test;

namespace {

const QString kPreviewsTestSection = QStringLiteral("Preferences");

// The remembered state is kept in the user's settings, which this program opens on first use.
OCRegistry& previewsTestSettings()
{
    OCAppRegistry* app = OCAppRegistry::Instance();
    if (!app->GetRegistry(OCAppRegistry::kUserSettings))
        app->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"), QStringLiteral("0.1"),
                  QStringLiteral("Misc"));
    return *app->GetRegistry(OCAppRegistry::kUserSettings);
}

// Every test starts from a dialog that remembers nothing.
void forgetPreviewsTestState()
{
    previewsTestSettings().Set(kPreviewsTestSection, QStringLiteral("Export Optimizer Previews"), 0);
    previewsTestSettings().Set(kPreviewsTestSection, QStringLiteral("Export Optimizer State"), 0u);
    previewsTestSettings().Set(kPreviewsTestSection, QStringLiteral("Export Optimizer Rect"), QString());
    previewsTestSettings().Set(kPreviewsTestSection, QStringLiteral("Export Selected Region"), QString());
    for (int i = 0; i < CExportPreviewState::kMaxPreviews; ++i)
        previewsTestSettings().DeleteKey(CExportPreviewState::SectionOf(i));
}

// Runs the event loop until every preview the dialog shows is drawn.
bool waitForExportPreviews(CExportOptionsDialog& dialog)
{
    QEventLoop loop;
    dialog.SetPreviewReadyCallback([&](int) {
        if (dialog.ArePreviewsReady())
            loop.quit();
    });
    if (!dialog.ArePreviewsReady())
        loop.exec();
    dialog.SetPreviewReadyCallback({});
    return dialog.ArePreviewsReady();
}

void clickPreviewCell(QWidget* widget)
{
    ASSERT_TRUE(widget);
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

QList<QWidget*> previewCellsOf(CExportOptionsDialog& dialog)
{
    return dialog.GetDlgItem(CExportOptionsDialog::kPreviewAreaId)->findChildren<QWidget*>(QStringLiteral("exportPreviewCell"));
}

void typePreviewDpi(CExportOptionsDialog& dialog, const char* dpi)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CExportOptionsDialog::kDpiId));
    ASSERT_TRUE(edit);
    edit->setText(QString::fromLatin1(dpi));
    emit edit->editingFinished();
}

// Export as Picture with the dialog answered by check, and the file chosen as path.
void exportPictureWith(CommandView& t, const QString& path, std::function<void(CExportOptionsDialog&)> check)
{
    const CDialog::ModalHook oldHook = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* exportDialog = dynamic_cast<CExportOptionsDialog*>(&dialog);
        ASSERT_TRUE(exportDialog);
        check(*exportDialog);
    });
    const OCFileDialog::Chooser oldChooser = OCFileDialog::SetChooser([&](OCFileDialog& files) {
        files.SetResults({path});
        return IDOK;
    });
    t.Run(ID_FILE_EXPORTASPICTURE);
    CDialog::SetModalHook(oldHook);
    OCFileDialog::SetChooser(oldChooser);
}

struct PreviewsTestView : CommandView {
    PreviewsTestView()
    {
        Add(std::make_unique<CFileCt>());
        const CPtr<CBaseDo> square = AddSquare(0, false);
        const OrvexGDI::CFillSolid blue(RGB(0, 0, 255), QString());
        square->SetBrushFill(&blue, false, false);
        doc.SetNotReady(false);
        forgetPreviewsTestState();
    }
    ~PreviewsTestView() { forgetPreviewsTestState(); }
};

bool isJpegBytes(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xD8");
}

} // namespace

// A person compares PNG with JPEG side by side, picks the JPEG by clicking it, raises its resolution and exports:
// the file is that JPEG, and the next run shows the two previews with the JPEG current.
TEST(PictureExportPreviews, TwoPreviewsAreDrawnLiveAndTheClickedOneIsExportedAndRemembered)
{
    PreviewsTestView t;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.jpg"));
    exportPictureWith(t, path, [](CExportOptionsDialog& d) {
        d.GetDialogWindow()->show();
        ASSERT_EQ(d.GetPreviewCount(), 1) << "first use shows one preview";
        auto* formats = qobject_cast<QComboBox*>(d.GetDlgItem(CExportOptionsDialog::kFormatId));
        formats->setCurrentIndex(0);   // PNG
        typePreviewDpi(d, "36");
        ASSERT_TRUE(waitForExportPreviews(d));
        EXPECT_EQ(QImage::fromData(d.GetPreviewPicture(0)).size(), QSize(360, 288));

        qobject_cast<QAbstractButton*>(d.GetDlgItem(CExportOptionsDialog::kPreviews2Id))->click();
        ASSERT_EQ(d.GetPreviewCount(), 2);
        ASSERT_EQ(previewCellsOf(d).size(), 2);
        ASSERT_TRUE(waitForExportPreviews(d));
        EXPECT_EQ(d.GetPreviewOptions(1).formatGuid, OrvexGDI::ContainerFormat::Jpeg);
        EXPECT_TRUE(isJpegBytes(d.GetPreviewPicture(1)));
        EXPECT_EQ(QImage::fromData(d.GetPreviewPicture(1)).size(), QSize(360, 288)) << "the same area at the same resolution";

        // A click on the second preview makes it current: the controls show its format.
        clickPreviewCell(previewCellsOf(d).at(1));
        EXPECT_EQ(d.GetCurrentPreview(), 1);
        EXPECT_EQ(d.GetFormats().at(size_t(formats->currentIndex())), OrvexGDI::ContainerFormat::Jpeg);

        // A new resolution redraws the current preview only.
        const QByteArray png = d.GetPreviewPicture(0);
        typePreviewDpi(d, "72");
        ASSERT_TRUE(waitForExportPreviews(d));
        EXPECT_EQ(QImage::fromData(d.GetPreviewPicture(1)).size(), QSize(720, 576));
        EXPECT_EQ(d.GetPreviewPicture(0), png);

        // Zoom steps in from the fitted view and shows the picture at twice its pixels.
        qobject_cast<QAbstractButton*>(d.GetDlgItem(CExportOptionsDialog::kZoomFitId))->click();
        qobject_cast<QAbstractButton*>(d.GetDlgItem(CExportOptionsDialog::kZoomInId))->click();
        EXPECT_EQ(d.GetZoom(), 200);
        EXPECT_EQ(qobject_cast<QLabel*>(d.GetDlgItem(CExportOptionsDialog::kZoomTextId))->text(), QStringLiteral("200%"));
        d.OnOK();
    });
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(isJpegBytes(bytes));
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(720, 576));

    exportPictureWith(t, path, [](CExportOptionsDialog& d) {
        EXPECT_EQ(d.GetPreviewCount(), 2);
        EXPECT_EQ(d.GetCurrentPreview(), 1);
        EXPECT_EQ(d.GetPreviewOptions(0).formatGuid, OrvexGDI::ContainerFormat::Png);
        EXPECT_EQ(d.GetPreviewOptions(1).formatGuid, OrvexGDI::ContainerFormat::Jpeg);
        EXPECT_EQ(d.GetZoom(), 200);
        ASSERT_TRUE(waitForExportPreviews(d));
        d.OnCancel();
    });
}

// Four previews; going back to one keeps the current preview's options, and Cancel also remembers the layout.
TEST(PictureExportPreviews, FourPreviewsThenOneKeepsTheFirstAndCancelRemembersTheLayout)
{
    PreviewsTestView t;
    QTemporaryDir dir;
    exportPictureWith(t, dir.filePath(QStringLiteral("card.png")), [](CExportOptionsDialog& d) {
        typePreviewDpi(d, "18");
        qobject_cast<QAbstractButton*>(d.GetDlgItem(CExportOptionsDialog::kPreviews4Id))->click();
        ASSERT_TRUE(waitForExportPreviews(d));
        ASSERT_EQ(previewCellsOf(d).size(), 4);
        QSet<QUuid> formats;
        for (int i = 0; i < 4; ++i)
            formats.insert(d.GetPreviewOptions(i).formatGuid);
        EXPECT_EQ(formats.size(), 4) << "each preview shows another format";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(QImage::fromData(d.GetPreviewPicture(i)).size(), QSize(180, 144)) << i;
        d.OnCancel();
    });
    exportPictureWith(t, dir.filePath(QStringLiteral("card.png")), [](CExportOptionsDialog& d) {
        EXPECT_EQ(d.GetPreviewCount(), 4);
        qobject_cast<QAbstractButton*>(d.GetDlgItem(CExportOptionsDialog::kPreviews1Id))->click();
        EXPECT_EQ(d.GetPreviewCount(), 1);
        EXPECT_EQ(previewCellsOf(d).size(), 1);
        EXPECT_EQ(d.GetPreviewOptions(0).dpi, 18.0);
        d.OnCancel();
    });
}

// What was stored wrongly gives way to the defaults; what was stored rightly comes back.
TEST(PictureExportPreviews, StoredStateIsReadBackAndBadValuesGiveWayToDefaults)
{
    struct Case {
        const char* what;
        int count;
        QString format1;
        unsigned state;
        QString rect;
        int wantCount;
        QUuid wantFormat1;
        int wantCurrent;
        int wantZoom;
        bool wantRect;
    };
    const QString jpeg = OrvexGDI::ContainerFormat::Jpeg.toString(QUuid::WithBraces);
    const QString unknown = QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}");
    const Case cases[] = {
        {"two previews, the second current, zoom 400", 2, jpeg, 1u | (400u << 8), QStringLiteral("20,20,600,400"), 2,
         OrvexGDI::ContainerFormat::Jpeg, 1, 400, true},
        {"three previews are no layout", 3, jpeg, 0u, QString(), 1, QUuid(), 0, 0, false},
        {"a negative count", -4, jpeg, 0u, QString(), 1, QUuid(), 0, 0, false},
        {"a format no filter writes", 2, unknown, 0u, QString(), 2, OrvexGDI::ContainerFormat::Png, 0, 0, false},
        {"a current preview past the last, an odd zoom", 2, jpeg, 7u | (333u << 8), QString(), 2, OrvexGDI::ContainerFormat::Jpeg,
         1, 0, false},
        {"a window off every screen", 1, jpeg, 0u, QStringLiteral("-30000,-30000,600,400"), 1, QUuid(), 0, 0, false},
        {"a window that is no rectangle", 1, jpeg, 0u, QStringLiteral("10,10,six"), 1, QUuid(), 0, 0, false},
    };
    ExportOptions first;
    GetFilterManager().LoadExportOptions(first, OrvexGDI::ContainerFormat::Png);
    first.formatGuid = OrvexGDI::ContainerFormat::Png;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forgetPreviewsTestState();
        previewsTestSettings().Set(kPreviewsTestSection, QStringLiteral("Export Optimizer Previews"), c.count);
        previewsTestSettings().Set(CExportPreviewState::SectionOf(1), QStringLiteral("Format"), c.format1);
        previewsTestSettings().Set(kPreviewsTestSection, QStringLiteral("Export Optimizer State"), c.state);
        previewsTestSettings().Set(kPreviewsTestSection, QStringLiteral("Export Optimizer Rect"), c.rect);
        CExportPreviewState state(first);
        state.Load();
        ASSERT_EQ(state.GetCount(), c.wantCount);
        EXPECT_EQ(state.GetPreview(0).formatGuid, OrvexGDI::ContainerFormat::Png);
        if (c.wantCount > 1)
            EXPECT_EQ(state.GetPreview(1).formatGuid, c.wantFormat1);
        EXPECT_EQ(state.GetCurrent(), c.wantCurrent);
        EXPECT_EQ(state.GetZoom(), c.wantZoom);
        EXPECT_EQ(state.GetWindowRect().isValid(), c.wantRect);
    }
    forgetPreviewsTestState();
}

namespace {

// A stop-frame animation of three frames of 200, 400 and 600 ms.
struct PreviewsAnimationView : CommandView {
    PreviewsAnimationView() : CommandView(3)
    {
        Add(std::make_unique<CFileCt>());
        doc.SetDocType(CVantilDoc::TypeAnimation);
        for (int i = 0; i < 3; ++i) {
            AddSquare(i, false);
            doc.GetSpread(i)->SetDuration(200 * (i + 1));
        }
        doc.SetNotReady(false);
        forgetPreviewsTestState();
    }
    ~PreviewsAnimationView() { forgetPreviewsTestState(); }
};

} // namespace

// The frames table and loop count: Export makes one undoable step of what changed; Cancel changes nothing.
TEST(PictureExportPreviews, FrameTimingBecomesOneStepOnExportAndNothingOnCancel)
{
    for (const bool exportIt : {true, false}) {
        SCOPED_TRACE(exportIt ? "Export" : "Cancel");
        PreviewsAnimationView t;
        QTemporaryDir dir;
        const int stepsBefore = t.doc.GetCmdStack()->UndoSize();
        exportPictureWith(t, dir.filePath(QStringLiteral("anim.gif")), [exportIt](CExportOptionsDialog& d) {
            auto* frames = qobject_cast<QTableWidget*>(d.GetDlgItem(CExportOptionsDialog::kFramesId));
            ASSERT_TRUE(frames);
            ASSERT_EQ(frames->rowCount(), 3);
            EXPECT_EQ(frames->item(1, CExportOptionsDialog::kFrameSecondsColumn)->text(), QStringLiteral("0.4"));
            frames->item(1, CExportOptionsDialog::kFrameSecondsColumn)->setText(QStringLiteral("0.0625"));
            frames->item(2, CExportOptionsDialog::kFrameSecondsColumn)->setText(QStringLiteral("soon"));   // ignored
            qobject_cast<QSpinBox*>(d.GetDlgItem(CExportOptionsDialog::kLoopId))->setValue(3);
            typePreviewDpi(d, "18");
            if (exportIt)
                d.OnOK();
            else
                d.OnCancel();
        });
        if (!exportIt) {
            EXPECT_EQ(t.doc.GetSpread(1)->GetDuration(), 400);
            EXPECT_EQ(t.doc.GetAnimationInfo()->GetLoopValue(), -1);
            EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), stepsBefore);
            continue;
        }
        EXPECT_EQ(t.doc.GetSpread(1)->GetDuration(), 63) << "62.5 ms rounds half away from zero";
        EXPECT_EQ(t.doc.GetSpread(2)->GetDuration(), 600);
        EXPECT_EQ(t.doc.GetAnimationInfo()->GetLoopValue(), 3);
        ASSERT_EQ(t.doc.GetCmdStack()->UndoSize(), stepsBefore + 1);
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.doc.GetSpread(1)->GetDuration(), 400);
        EXPECT_EQ(t.doc.GetAnimationInfo()->GetLoopValue(), -1);
        ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
        EXPECT_EQ(t.doc.GetSpread(1)->GetDuration(), 63);
    }
}

// Dynamic Preview Settings edits the view's preview: its own title, and no frames even for an animation.
TEST(PictureExportPreviews, DynamicPreviewSettingsHasItsOwnTitleAndNoFrames)
{
    PreviewsAnimationView t;
    QString title;
    bool framesShown = true;
    const CDialog::ModalHook oldHook = CDialog::SetModalHook([&](CDialog& dialog) {
        title = dialog.GetDialogWindow()->windowTitle();
        framesShown = !dialog.GetDlgItem(CExportOptionsDialog::kFramesId)->isHidden();
        dialog.OnCancel();
    });
    t.Run(2282);
    CDialog::SetModalHook(oldHook);
    EXPECT_EQ(title, QStringLiteral("Dynamic Preview Options"));
    EXPECT_FALSE(framesShown);
}

// Onion skins would show in an animation's previews and exported frames: they are off while Picture Export is
// open and on again after it. Dynamic Preview Settings draws no frames and leaves them as they are.
TEST(PictureExportPreviews, OnionSkinsAreOffWhileAnAnimationIsExported)
{
    struct Case {
        const char* what;
        UINT command;
        bool onWhileOpen;
    };
    const Case kCases[] = {{"Export as Picture", ID_FILE_EXPORTASPICTURE, false}, {"Dynamic Preview Settings", 2282, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        PreviewsAnimationView t;
        const bool before = CPreferences::Instance()->GetOnionSkinning();
        CPreferences::Instance()->SetOnionSkinning(true);
        bool whileOpen = !c.onWhileOpen;
        const CDialog::ModalHook oldHook = CDialog::SetModalHook([&](CDialog& dialog) {
            whileOpen = CPreferences::Instance()->GetOnionSkinning();
            dialog.OnCancel();
        });
        t.Run(c.command);
        CDialog::SetModalHook(oldHook);
        EXPECT_EQ(whileOpen, c.onWhileOpen);
        EXPECT_TRUE(CPreferences::Instance()->GetOnionSkinning());
        CPreferences::Instance()->SetOnionSkinning(before);
    }
}

// The area an export starts with is the one last chosen when something is selected, the selected area at first,
// and the whole page area without a selection; the area chosen is what the next run starts with.
TEST(PictureExportPreviews, TheStartingAreaIsTheLastChosenOneWhenSomethingIsSelected)
{
    struct Case {
        const char* what;
        bool selected;
        int stored;   // -1: nothing stored
        int starting;
    };
    const Case kCases[] = {
        {"first use, a selection", true, -1, 1},
        {"first use, nothing selected", false, -1, 0},
        {"selected objects last time", true, 2, 2},
        {"selected objects last time, nothing selected now", false, 2, 0},
        {"every page last time", true, 3, 3},
        {"a stored area that is none", true, 17, 1},
    };
    const QString key = QStringLiteral("Export Selected Region");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CommandView t;
        t.Add(std::make_unique<CFileCt>());
        t.AddSquare(0, c.selected);
        t.doc.SetNotReady(false);
        forgetPreviewsTestState();
        if (c.stored < 0)
            previewsTestSettings().Set(kPreviewsTestSection, key, QString());
        else
            previewsTestSettings().Set(kPreviewsTestSection, key, c.stored);
        int starting = -1;
        const CDialog::ModalHook oldHook = CDialog::SetModalHook([&](CDialog& dialog) {
            auto& exportDialog = dynamic_cast<CExportOptionsDialog&>(dialog);
            starting = exportDialog.GetPreviewOptions(exportDialog.GetCurrentPreview()).area;
            // The person picks the whole page area and leaves.
            auto* areas = qobject_cast<QComboBox*>(dialog.GetDlgItem(CExportOptionsDialog::kAreaId));
            ASSERT_TRUE(areas);
            areas->setCurrentIndex(areas->findText(QStringLiteral("Current page")));
            dialog.OnCancel();
        });
        t.Run(ID_FILE_EXPORTASPICTURE);
        CDialog::SetModalHook(oldHook);
        EXPECT_EQ(starting, c.starting);
        EXPECT_EQ(previewsTestSettings().GetInt(kPreviewsTestSection, key, -1), 0);
    }
}
