/*
 * Turns a selected group of two into an instruction button, gives a button its action, and writes,
 * places and plays movies. The menu handlers forward to public methods that return whether
 * something was done, and the enabling of the button commands rests on the same selection tests
 * that those methods run first. Changes to objects already in the document go through DoCommand
 * and a new movie goes in through the view, so each can be undone. Playing needs no command
 * target: a static function is handed to CSwfDo while the program's static objects are set up.
 */
#include "commandtargets/InstructionCmdCt.h"

#include "commands/CmdEditObject.h"
#include "commands/CmdReplaceObject.h"
#include "decor/instruction/InstructionDo.h"
#include "decor/instruction/SwfDo.h"
#include "dialogs/MoviePlayerDlg.h"
#include "dialogs/PromptDialog.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/OCFileDialog.h"
#include "view/ui/VantilView.h"
#include "dialogs/InstructionCmdDlg.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/uicore/CmdUI.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

BEGIN_MESSAGE_MAP(InstructionCmdCt, CBaseCt)
    ON_COMMAND(InstructionCmdCt::kConvertToInstruction, &InstructionCmdCt::OnConvertToInstruction)
    ON_UPDATE_COMMAND_UI(InstructionCmdCt::kConvertToInstruction, &InstructionCmdCt::OnUpdateConvertToInstruction)
    ON_COMMAND(InstructionCmdCt::kAttachInstruction, &InstructionCmdCt::OnAttachInstruction)
    ON_UPDATE_COMMAND_UI(InstructionCmdCt::kAttachInstruction, &InstructionCmdCt::OnUpdateAttachInstruction)
    ON_COMMAND(InstructionCmdCt::kWriteMovieXml, &InstructionCmdCt::OnWriteMovieXml)
    ON_UPDATE_COMMAND_UI(InstructionCmdCt::kWriteMovieXml, &InstructionCmdCt::OnUpdateMovieCommand)
    ON_COMMAND(InstructionCmdCt::kPlaceMovie, &InstructionCmdCt::OnPlaceMovie)
    ON_UPDATE_COMMAND_UI(InstructionCmdCt::kPlaceMovie, &InstructionCmdCt::OnUpdateMovieCommand)
END_MESSAGE_MAP()

namespace {

// The two looks of a button: its first item shows normally, the other while the pointer is over it.
constexpr int kInstructionLookCount = 2;
constexpr unsigned kXmlAlreadyThere = 4588;
constexpr unsigned kXmlNotWritten = 4589;
constexpr unsigned kXmlWritten = 4590;
constexpr unsigned kXmlDisplayName = 4591;
constexpr unsigned kXmlNamesNoMovie = 4592;
constexpr unsigned kMovieFilesFilter = 4593;
constexpr unsigned kMovieXmlFilter = 4594;
// Both movie dialogs accept only a file that exists: WriteMovieXml refers to the chosen movie, and
// PlaceMovie reads the chosen XML.
constexpr quint32 kMovieFileFlags = OFN_READONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
// The movie window is this much taller than the movie, for its buttons.
constexpr int kMovieWindowExtra = 60;

QWidget* mainWindowWidget()
{
    // Null while there is no main window; the dialogs then open without a parent.
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}

// Clicks on movie objects play in the program's movie window.
const bool kMoviePlayerInstalled = [] {
    // Runs once during static initialisation, before any movie object can be clicked. The constant
    // exists only to make this call happen; its value is not read.
    CSwfDo::SetPlayer(&InstructionCmdCt::PlayMovie);
    return true;
}();

} // namespace

CPtr<CBaseDo> InstructionCmdCt::singleSelected() const
{
    // Two or more selected objects give null just as an empty selection does, so the callers need
    // a single test.
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return selection->GetObjects().front();
}

CGroupDo* InstructionCmdCt::ConvertibleGroup() const
{
    // Buttons are turned away before the group test, so that one cannot be converted a second
    // time.
    const CPtr<CBaseDo> object = singleSelected();
    if (!object || dynamic_cast<CInstructionDo*>(object.get()))
        return nullptr;
    CPtr<CGroupDo> group = object->AsGroup();
    if (!group || group->GetCount() != kInstructionLookCount)
        return nullptr;
    // The raw pointer does not keep the group alive. It is good for immediate use, as in
    // ConvertToInstruction, which wraps it in a CPtr for its command.
    return group.get();
}

CInstructionDo* InstructionCmdCt::SelectedInstruction() const
{
    // The cast gives null both for an empty result and for an object of another type. As with the
    // group, the caller must hold a CPtr of its own if it keeps the button for longer.
    return dynamic_cast<CInstructionDo*>(singleSelected().get());
}

bool InstructionCmdCt::ConvertToInstruction()
{
    CGroupDo* group = ConvertibleGroup();
    if (!group || !GetDocument())
        return false;
    const auto instruction = MakePtr<CInstructionDo>();
    // The new button is filled from the group while the group is still in the document; the
    // command then swaps one for the other.
    instruction->CopyFrom(group);
    CSelection* selection = GetSelection();
    // The spread is read before the command replaces the selected object; -1 stands for no
    // selection, and the reselection below is then left out.
    const int spread = selection ? selection->GetSpreadIndex() : -1;
    if (!DoCommand(MakePtr<CCmdReplaceObject>(CPtr<CBaseDo>(instruction), CPtr<CBaseDo>(group),
                                              QStringLiteral("Convert to instruction"))))
        return false;
    // The button takes the group's place in the selection, so that its action can be attached at once.
    if (selection && spread >= 0)
        selection->SelectOnlyOnSpread(CPtr<CBaseDo>(instruction), spread);
    return true;
}

bool InstructionCmdCt::AttachInstruction()
{
    CInstructionDo* instruction = SelectedInstruction();
    if (!instruction)
        return false;
    // The button stays alive while the dialog runs, whatever else happens to the selection.
    const CPtr<CBaseDo> keep(instruction);
    CWnd* mainWindow = AfxGetMainWnd();
    CInstructionCmdDlg dialog(instruction->GetKind(), instruction->GetData(),
                              mainWindow ? mainWindow->GetWidget() : nullptr);
    // Cancelling leaves the button alone. What OK chose still passes through SetInstruction, which
    // submits nothing if kind and data are the same as before.
    if (dialog.DoModal() != IDOK)
        return false;
    return SetInstruction(*instruction, dialog.GetKind(), dialog.GetData());
}

bool InstructionCmdCt::SetInstruction(CInstructionDo& instruction, int kind, const QString& data)
{
    // An unchanged choice would otherwise leave an undo step that does nothing.
    if (kind == instruction.GetKind() && data == instruction.GetData())
        return false;
    // The new values go into a clone and the command gets both the clone and the live button. The
    // button itself is not touched here, so its old state is still there when the command runs.
    const CPtr<CInstructionDo> state = instruction.Clone().Cast<CInstructionDo>();
    if (!state)
        return false;
    state->SetKind(kind);
    state->SetData(data);
    return DoCommand(MakePtr<CCmdEditObject>(CPtr<CBaseDo>(state), CPtr<CBaseDo>(&instruction),
                                             QStringLiteral("Attach an instruction")));
}

void InstructionCmdCt::OnUpdateConvertToInstruction(CCmdUI* cmdUI)
{
    cmdUI->Enable(ConvertibleGroup() != nullptr);
}

void InstructionCmdCt::OnUpdateAttachInstruction(CCmdUI* cmdUI)
{
    cmdUI->Enable(SelectedInstruction() != nullptr);
}

// ---- Movies ----

void InstructionCmdCt::OnUpdateMovieCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetDocument() && GetView() ? TRUE : FALSE);
}

bool InstructionCmdCt::WriteMovieXml()
{
    OCFileDialog dialog(OCFileDialog::KindOpen, QStringLiteral("swf"), QString(), kMovieFileFlags,
                        LoadResString(kMovieFilesFilter), mainWindowWidget());
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return false;
    const QString movie = dialog.GetPathName();
    const QFileInfo info(movie);
    // The XML takes the movie's folder and its name up to the last dot: "intro.v2.swf" gives
    // "intro.v2.xml". It is checked before the prompt, so an existing file is neither replaced nor
    // is a name asked for in vain.
    const QString xmlPath = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".xml"));
    if (QFileInfo::exists(xmlPath)) {
        OCMessageBox(LoadResString(kXmlAlreadyThere), MB_OK | MB_ICONERROR);
        return false;
    }
    CPromptDialog prompt(LoadResString(kXmlDisplayName), QString(), mainWindowWidget());
    if (prompt.DoModal() != IDOK)
        return false;
    // WriteReference reports the path it wrote in this string. The success message shows that
    // path, while the failure message can only show the one worked out above.
    QString written;
    if (!CSwfDo::WriteReference(movie, prompt.GetResult(), written)) {
        OCMessageBox(LoadResString(kXmlNotWritten).arg(QDir::toNativeSeparators(xmlPath)), MB_OK | MB_ICONERROR);
        return false;
    }
    OCMessageBox(LoadResString(kXmlWritten).arg(QDir::toNativeSeparators(written)), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool InstructionCmdCt::PlaceMovie()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view)
        return false;
    OCFileDialog dialog(OCFileDialog::KindOpen, QStringLiteral("xml"), QString(), kMovieFileFlags,
                        LoadResString(kMovieXmlFilter), mainWindowWidget());
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return false;
    CSwfDo::Reference reference;
    // The movie object is made and loaded before the document is touched, so a file that cannot be
    // read, or that names no loadable movie, leaves no trace in it.
    const auto movie = MakePtr<CSwfDo>();
    if (!CSwfDo::ReadReference(dialog.GetPathName(), reference) || !movie->Load(reference)) {
        OCMessageBox(LoadResString(kXmlNamesNoMovie).arg(QDir::toNativeSeparators(dialog.GetPathName())),
                     MB_OK | MB_ICONWARNING);
        return false;
    }
    const OrvexGDI::CFillSolid placeholder(RGB(216, 224, 236), QString());
    movie->SetBrushFill(&placeholder, false, false);
    // InsertNewObject's outcome is judged by the undo stack: going from 4 steps to 5 means that
    // the movie was added. Without a stack there is nothing to compare, and the method returns
    // true.
    const int before = document->GetCmdStack() ? document->GetCmdStack()->UndoSize() : 0;
    view->InsertNewObject(document, CPtr<CBaseDo>(movie.get()), QStringLiteral("Add SWF Video"), CPtr<CLayer>(), true, true);
    return !document->GetCmdStack() || document->GetCmdStack()->UndoSize() > before;
}

void InstructionCmdCt::PlayMovie(const QString& moviePath, const QSize& size)
{
    // The QPointer becomes null by itself when the window's widget is destroyed. The plain player
    // pointer does not, so it may be used only while window is set.
    static QPointer<QWidget> window;
    static CMoviePlayerDlg* player = nullptr;
    // A window still open from an earlier click is closed first, which keeps the number of movie
    // windows at one.
    if (window && player) {
        player->OnCancel();
        window = nullptr;
    }
    CWnd* main = AfxGetMainWnd();
    player = CMoviePlayerDlg::Open(moviePath, main);
    if (!player)
        return;
    window = player->GetWidget();
    QWidget* mainWidget = main ? main->GetWidget() : nullptr;
    if (!window || !mainWidget)
        return;
    // Centred on the main window's client area, that area's point taken to the screen.
    const QSize client = mainWidget->size();
    // For a client area of 1000 by 800 and a movie of 400 by 300, x is 500 - 200 = 300 and y is
    // 400 - 360 / 2 = 220, the 360 being the movie plus the room for the buttons.
    const QPoint inClient(client.width() / 2 - size.width() / 2, client.height() / 2 - (size.height() + kMovieWindowExtra) / 2);
    window->move(mainWidget->mapToGlobal(inClient));
}
