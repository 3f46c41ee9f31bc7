/*
 * Connects the model, exchange and drawing classes to the dialogs and application objects that
 * answer their questions. Install gives each class a callable, and Remove hands the same setters
 * an empty one, so a hook added to the first belongs in the second too. The model calls these
 * functions later, when it needs an answer, so they look up the active project, window or
 * application at that moment instead of keeping pointers. A cancelled dialog is reported through
 * the return value: false, an empty string or an empty optional.
 */
#include "app/ModelHooks.h"

#include "app/Application.h"
#include "app/ConversionNotice.h"
#include "assets/AssetPackManager.h"
#include "assets/OnlineCatalogue.h"
#include "assets/OnlineContentAccess.h"

#include "document/AppFillTables.h"
#include "commands/CmdConvertToCurves.h"
#include "commandtargets/PageCt.h"
#include "commandtargets/FileCt.h"
#include "newproject/SelectSpreadDialog.h"
#include "newproject/ShareProject.h"
#include "assetui/AssetPackManagerDialog.h"
#include "controls/ColourPaletteCtrl.h"
#include "dialogs/CheckPasswordDlg.h"
#include "dialogs/DocSaveDlg.h"
#include "document/ActiveVantilDoc.h"
#include "document/VantilDoc.h"
#include "dialogs/ColourPickerDlg.h"
#include "document/SavePrompts.h"
#include "exchange/PdfImporter.h"
#include "objects/ClipFrameDo.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/ui/CropperStudio.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"
#include "platform/video/FlvFrameEncoder.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>

namespace ModelHooks {

namespace {

// Hide the read-only box, the path must exist; ask before replacing a file.
constexpr quint32 kSaveDialogFlags = 2052 | OFN_OVERWRITEPROMPT;
// The import window appears only for an import that takes a while; the walk asks often, events run at most
// this often.
constexpr int kPdfImportWindowDelayMs = 500;
// At 50 ms, a walk that asks thousands of times a second runs the events at most about twenty
// times in that second.
constexpr int kPdfImportPumpMs = 50;
constexpr UINT kModelHooksCleanCurves = 32846;

// A busy bar with Cancel over every other window while a PDF becomes a document.
class PdfImportCancelWindow : public PdfImporter::CancelWindow {
public:
    // A minimum and maximum of 0 make the bar show activity instead of a percentage. The parent is
    // whichever window is active at construction, and may be null.
    explicit PdfImportCancelWindow(const QString& caption)
        : m_window(caption, QStringLiteral("Cancel"), 0, 0, QApplication::activeWindow())
    {
        m_window.setWindowTitle(QStringLiteral("Import PDF"));
        m_window.setWindowModality(Qt::ApplicationModal);
        m_window.setMinimumDuration(kPdfImportWindowDelayMs);
        m_window.setAutoClose(false);
        // The value stays at 0, which is also the maximum. With auto reset on, the dialog would
        // take that as finished and reset itself at each setValue.
        m_window.setAutoReset(false);
        m_window.setValue(0);
        m_clock.start();
    }

    // Doubles as the import's event pump, since the import runs on the thread that draws the
    // window. Calls 10 and 30 ms after a restart only read the cancel flag; one at 60 ms also runs
    // the events.
    bool IsCancelled() override
    {
        if (m_clock.elapsed() >= kPdfImportPumpMs) {
            // Restarted before the events run, so a call made from inside them does not start
            // pumping again straight away.
            m_clock.restart();
            // Moving the busy bar shows the window once the delay has passed; the events let Cancel be pressed.
            m_window.setValue(0);
            QApplication::processEvents();
        }
        return m_window.wasCanceled();
    }

private:
    QProgressDialog m_window;
    QElapsedTimer m_clock;
};

std::unique_ptr<PdfImporter::CancelWindow> OpenPdfImportWindow(const QString& caption)
{
    return std::make_unique<PdfImportCancelWindow>(caption);
}

constexpr unsigned kProfileQuestionOne = 62042;
constexpr unsigned kProfileQuestionMany = 62043;

// Asked only where a window can be shown; elsewhere the picture is converted, as the default setting does.
bool AskToConvertProfile(const QString& file, bool multipleFiles)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return true;
    // The question names the file without its folder; arg puts the name into the resource string's
    // placeholder.
    const QString name = QFileInfo(file).fileName();
    const QString question = LoadResString(multipleFiles ? kProfileQuestionMany : kProfileQuestionOne).arg(name);
    return OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

// The drawing view is consulted only when the main window is no CMDIFrameWnd. A frame without an
// active child gives null at once, as does a child whose document is of another type.
CVantilDoc* ActiveProject()
{
    if (auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) {
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? dynamic_cast<CVantilDoc*>(child->GetActiveDocument()) : nullptr;
    }
    const CVantilView* view = CVantilView::GetActiveDrawingView();
    return view ? view->GetDocument() : nullptr;
}

void Install()
{
    SetActiveVantilDocSource(&ActiveProject);
    SavePrompts::SetSaveName(&AskSaveName);
    AppFillTables::SetColourChooser(&CColourPickerDlg::ChooseColourToAdd);
    // Looks the project up on each call, so the palette follows a switch between projects; null
    // means that no project is active.
    CColourPaletteCtrl::SetDocumentPaletteSource([]() -> CFillTableBase* {
        const CVantilDoc* project = ActiveProject();
        return project ? project->GetFillTable() : nullptr;
    });
    CClipFrameDo::SetStudioHook(&DrawFrameHoles);
    PdfImporter::SetPasswordPrompt(&AskPdfPassword);
    PdfImporter::SetCancelWindowFactory(&OpenPdfImportWindow);
    OrvexGDI::FilterManager::SetProfileQuestion(&AskToConvertProfile);
    // Posted: the clean-up is a command of its own and runs after the conversion has left the stack.
    CCmdConvertToCurves::SetCleanCurvesRequest([] {
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_COMMAND, kModelHooksCleanCurves, 0);
    });
    // Gives an empty string when the running application object is not an Application.
    OnlineContentAccess::SetWebBaseHook([] {
        const auto* app = dynamic_cast<const Application*>(AfxGetApp());
        return app ? app->GetWebsiteUrl(true) : QString();
    });
    AssetPackManager::GetInstance().SetOnlineRequest([] { OnlineCatalogue::GetInstance().Request(); });
    CPageCt::SetPageManagerHook(&CPageCt::ShowPageManager);
    CFileCt::SetShareRunner(&ShareProject);
    // The caller's spreads and template flag are written only after OK, so a cancelled dialog
    // leaves both as they were.
    CAssetPackManagerDialog::SetSpreadChooser([](CVantilDoc& document, QWidget* parent,
                                                 std::vector<CPtr<CSpread>>& spreads, bool& asTemplate) {
        CSelectSpreadDialog dialog(&document, parent);
        if (dialog.DoModal() != IDOK)
            return false;
        spreads = dialog.GetSelectedSpreads();
        asTemplate = dialog.GetMode() == CSelectSpreadDialog::kModeTemplate;
        return true;
    });
    LegacyConverter::SetNotice(ConversionNotice::Make());
    // Movies' video streams in our player: one decoder a drawing thread.
    CSWFPlayer::SetVideoFrameDecoder([](const QByteArray& frame) {
        // Made at a thread's first frame and kept until that thread ends, so decoder state carries
        // over from frame to frame without locking, and Remove does not destroy it.
        thread_local OCFlvFrameDecoder decoder;
        return decoder.Decode(frame);
    });
}

void Remove()
{
    SetActiveVantilDocSource({});
    SavePrompts::SetSaveName({});
    AppFillTables::SetColourChooser({});
    CColourPaletteCtrl::SetDocumentPaletteSource({});
    CClipFrameDo::SetStudioHook({});
    PdfImporter::SetPasswordPrompt({});
    PdfImporter::SetCancelWindowFactory({});
    OrvexGDI::FilterManager::SetProfileQuestion({});
    CCmdConvertToCurves::SetCleanCurvesRequest({});
    OnlineContentAccess::SetWebBaseHook({});
    AssetPackManager::GetInstance().SetOnlineRequest({});
    CPageCt::SetPageManagerHook({});
    CFileCt::SetShareRunner({});
    CAssetPackManagerDialog::SetSpreadChooser({});
    LegacyConverter::SetNotice({});
    CSWFPlayer::SetVideoFrameDecoder({});
}

// OK yields a value even when the password is empty, so a caller must test the optional itself,
// not the string, to recognise a cancel.
std::optional<QString> AskPdfPassword(const QString& path)
{
    CheckPasswordDlg dialog(nullptr, path);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.m_password;
}

// Besides a cancel, an output type of none or a missing output image gives false. In the last case
// the result has already been written, so callers should read it only after true.
bool DrawFrameHoles(const CPtr<OrvexGDI::CLtBitmap>& source, CClipFrameDo::StudioResult& result)
{
    OrvexCrop::CCropperStudio studio(QApplication::activeWindow());
    studio.SetSourceImage(source);
    if (!studio.DoImage() || studio.GetOutputType() == OrvexCrop::CCropperStudio::OutputNone)
        return false;
    result.image = studio.GetOutputImage();
    // The top left corner of the output bounds tells the caller where the returned image lies.
    result.offset = studio.GetOutputBounds().TopLeft();
    return result.image != nullptr;
}

QString AskSaveName(const SavePrompts::SaveNameRequest& request)
{
    DocSaveDlg dialog(false, request.defaultExt, QString(), kSaveDialogFlags, request.filter);
    dialog.SetTitle(request.title);
    // Restored before the request's folder and file name are applied, so that those win over the
    // remembered state; an empty one leaves it alone.
    dialog.RestoreUserState(QStringLiteral("Preferences"), QStringLiteral("OpenDialog"));
    if (!request.folder.isEmpty())
        dialog.SetFolder(request.folder);
    if (!request.fileName.isEmpty())
        dialog.SetDefaultFile(request.fileName);
    if (dialog.DoModal() != IDOK)
        return {};
    // Saved under the same two keys that were restored above, and only after OK, so a cancelled
    // dialog does not change where the next one starts.
    dialog.SaveUserState(QStringLiteral("Preferences"), QStringLiteral("OpenDialog"));
    return dialog.GetPathName();
}

} // namespace ModelHooks
