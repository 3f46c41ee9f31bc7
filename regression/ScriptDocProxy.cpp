/*
 * Carries out what a script asks of one document: saving, checks, pictures and XML, lookups,
 * commands and undo. Nearly every method first asks usableDocument, which reports a missing
 * document, and then returns an empty or false result instead of throwing. The proxies, arrays and
 * selections handed out are given the same handle, so they lose the document together when it
 * closes. Commands pass through DoCmd onto the document's command stack, which Undo and Redo then
 * replay. After each of these steps the windows it released are deleted.
 */
#include "regression/ScriptProxies.h"

#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "regression/ScriptAppProxy.h"
#include "regression/ScriptOutput.h"
#include "document/Selection.h"
#include "platform/ui/ReleasedWindows.h"
#include "view/ui/VantilView.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// A script runs inside one event: widgets a step lets go of (the context bar's, rebuilt after the selection
// changes) wait for the event loop to delete them, and without this they pile up for the whole script, every
// later step walking them all. Finding them walks every event posted since the script began, so it is done only
// after a step released a window.
void DeleteReleasedWidgets()
{
    // The count lasts for the whole process, not for one script or document, so it is compared
    // with the running total. If 12 windows were released up to the last clean-up and the total is
    // still 12, the costly walk is skipped.
    static quint64 deletedUpTo = 0;
    const quint64 released = OUI::ReleasedWindowCount();
    if (released == deletedUpTo)
        return;
    // A null receiver means the deferred deletes of every object are carried out, not those of one
    // window. The total was read before this, so a window released while others are being deleted
    // raises it above the stored number and is dealt with on the next call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    deletedUpTo = released;
}

// Steps replayed together are one change of each view's tool, as the undo button's are: a view rebuilds its
// context bar once after the last step, not after every step. A view closed meanwhile is left alone.
class ScriptReplayToolChange {
public:
    // Only drawing views take part. Each one that was begun is remembered, because the set of
    // views may be different by the time the bracket closes.
    explicit ScriptReplayToolChange(CVantilDoc& document) : m_document(document)
    {
        for (CView* view : document.GetViews()) {
            if (auto* drawing = dynamic_cast<CVantilView*>(view)) {
                drawing->BeginToolChange();
                m_views.push_back(drawing);
            }
        }
    }
    ~ScriptReplayToolChange()
    {
        // Goes through the views the document has now and uses the remembered pointers only for
        // comparison. A view that has closed is therefore never touched through its old pointer,
        // and one that opened meanwhile gets no end without a begin.
        for (CView* view : m_document.GetViews()) {
            auto* drawing = dynamic_cast<CVantilView*>(view);
            if (drawing && std::find(m_views.begin(), m_views.end(), drawing) != m_views.end())
                drawing->EndToolChange(true);
        }
    }
    ScriptReplayToolChange(const ScriptReplayToolChange&) = delete;
    ScriptReplayToolChange& operator=(const ScriptReplayToolChange&) = delete;

private:
    CVantilDoc& m_document;
    std::vector<CVantilView*> m_views;
};

} // namespace

// Gives the document, or null after reporting why there is none. A bound handle without a document
// once had one, so the text says closed; an unbound one never did, so it says not valid. A proxy
// without any handle has no core to report through and fails silently.
CVantilDoc* CScriptDocProxy::usableDocument() const
{
    if (!m_handle)
        return nullptr;
    if (CVantilDoc* document = m_handle->GetDocument())
        return document;
    ReportError(m_handle.get(), m_handle->IsBound() ? "Document already closed" : "Document not valid");
    return nullptr;
}

// Asks without reporting, so a script can test the result of an open or create without causing an
// error.
bool CScriptDocProxy::IsValid() const { return m_handle && m_handle->GetDocument(); }

bool CScriptDocProxy::IsModified()
{
    CVantilDoc* document = usableDocument();
    return document && document->IsModified();
}

bool CScriptDocProxy::Close()
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return false;
    // The state is read first, because the flag is cleared below and the answer tells the script
    // whether there were unsaved changes. A false result can also mean that there was no document
    // to close.
    const bool modified = document->IsModified();
    // The handle lets go before the close begins, so nothing that runs during the close can reach
    // the document through it. From here on the local pointer is the only way this method gets to
    // it.
    m_handle->ForgetDocument();
    // Without asking to save: a script decides what is kept.
    document->SetModifiedFlag(false);
    document->OnCloseDocument();
    // Comes last, once the document is done with. The handle stays bound, so later checks are
    // still accepted by check.
    m_handle->CloseContext();
    return modified;
}

bool CScriptDocProxy::Save()
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return false;
    const QString path = document->GetPathName();
    // A document that was never saved has no path. That is reported as a failure, and the script
    // has to use SaveAs to give one.
    if (path.isEmpty()) {
        ReportFailure(m_handle.get(), "Document does not have valid pathname");
        return false;
    }
    // Through the document's save step, so that a recording hears of it.
    if (!document->DoSave(path, true)) {
        ReportFailure(m_handle.get(), QStringLiteral("Failed to save document: %1").arg(path).toUtf8());
        return false;
    }
    return true;
}

bool CScriptDocProxy::SaveAs(const char* path)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return false;
    // Script strings are UTF-8. Null is turned into an empty string, so both end in the same error
    // below.
    const QString widePath = QString::fromUtf8(path ? path : "");
    if (widePath.isEmpty()) {
        ReportError(m_handle.get(), "Invalid pathname");
        return false;
    }
    if (!document->DoSave(widePath, true)) {
        ReportFailure(m_handle.get(), QStringLiteral("Failed to save document: %1").arg(widePath).toUtf8());
        return false;
    }
    // The new name is taken only after the file was written, so a failed save leaves the document
    // under its old path.
    document->SetPathName(widePath, true);
    return true;
}

bool CScriptDocProxy::SaveCopy(const char* path)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return false;
    const QString widePath = QString::fromUtf8(path ? path : "");
    if (widePath.isEmpty()) {
        ReportError(m_handle.get(), "Invalid pathname");
        return false;
    }
    // Unlike SaveAs, this does not set the document's path here, so a later Save is not directed
    // to the copy by this method.
    if (!document->SaveCopy(widePath)) {
        ReportFailure(m_handle.get(), QStringLiteral("Failed to save copy of document: %1").arg(widePath).toUtf8());
        return false;
    }
    return true;
}

const char* CScriptDocProxy::GetPathName()
{
    CVantilDoc* document = usableDocument();
    // The text is kept in a member because the caller gets a bare pointer to it. The pointer holds
    // only until m_text changes or the proxy goes away, so a second call can make the first result
    // stale. Without a document the result is an empty string, not null.
    m_text = document ? document->GetPathName().toStdString() : std::string();
    return m_text.c_str();
}

// ---- Checks ----

unsigned CScriptDocProxy::GetOutputItemCount() const { return m_handle ? m_handle->GetOutputItemCount() : 0; }

// The common end of all timer and resource checks. A null value means that the script gave none,
// which keeps it apart from a given 0; a null label becomes an empty one.
OutputItem CScriptDocProxy::check(int kind, const ScriptTicket& ticket, const unsigned* value, const char* label)
{
    if (!m_handle)
        return {};
    // A closed document's context still takes checks; a document that never opened has none.
    if (!m_handle->GetDocument() && !m_handle->IsBound()) {
        ReportError(m_handle.get(), "Document not valid");
        return {};
    }
    return m_handle->Check(OrvexRegression::ScriptCore::CheckKind(kind), ticket, value,
                           QByteArray(label ? label : ""));
}

using ScriptCheck = OrvexRegression::ScriptCore::CheckKind;

// The overloads differ only in which optional parts they fill in. A value is passed as the address
// of the parameter, which lives until the check returns, so CheckTimer(t, 0) still counts as
// having a value.
OutputItem CScriptDocProxy::CheckTimer(const ScriptTicket& t) { return check(int(ScriptCheck::Timer), t, nullptr, nullptr); }
OutputItem CScriptDocProxy::CheckTimer(const ScriptTicket& t, const char* l) { return check(int(ScriptCheck::Timer), t, nullptr, l); }
OutputItem CScriptDocProxy::CheckTimer(const ScriptTicket& t, unsigned v) { return check(int(ScriptCheck::Timer), t, &v, nullptr); }
OutputItem CScriptDocProxy::CheckTimer(const ScriptTicket& t, unsigned v, const char* l) { return check(int(ScriptCheck::Timer), t, &v, l); }
OutputItem CScriptDocProxy::LapTimer(const ScriptTicket& t) { return check(int(ScriptCheck::Lap), t, nullptr, nullptr); }
OutputItem CScriptDocProxy::LapTimer(const ScriptTicket& t, const char* l) { return check(int(ScriptCheck::Lap), t, nullptr, l); }
OutputItem CScriptDocProxy::LapTimer(const ScriptTicket& t, unsigned v) { return check(int(ScriptCheck::Lap), t, &v, nullptr); }
OutputItem CScriptDocProxy::LapTimer(const ScriptTicket& t, unsigned v, const char* l) { return check(int(ScriptCheck::Lap), t, &v, l); }
OutputItem CScriptDocProxy::StopTimer(const ScriptTicket& t) { return check(int(ScriptCheck::Stop), t, nullptr, nullptr); }
OutputItem CScriptDocProxy::StopTimer(const ScriptTicket& t, const char* l) { return check(int(ScriptCheck::Stop), t, nullptr, l); }
OutputItem CScriptDocProxy::StopTimer(const ScriptTicket& t, unsigned v) { return check(int(ScriptCheck::Stop), t, &v, nullptr); }
OutputItem CScriptDocProxy::StopTimer(const ScriptTicket& t, unsigned v, const char* l) { return check(int(ScriptCheck::Stop), t, &v, l); }
// The resource checks take no label, so theirs is passed as null and ends up empty.
OutputItem CScriptDocProxy::CheckMemory(const ScriptTicket& w) { return check(int(ScriptCheck::Memory), w, nullptr, nullptr); }
OutputItem CScriptDocProxy::CheckMemory(const ScriptTicket& w, unsigned v) { return check(int(ScriptCheck::Memory), w, &v, nullptr); }
OutputItem CScriptDocProxy::CheckThreads(const ScriptTicket& w) { return check(int(ScriptCheck::Threads), w, nullptr, nullptr); }
OutputItem CScriptDocProxy::CheckThreads(const ScriptTicket& w, unsigned v) { return check(int(ScriptCheck::Threads), w, &v, nullptr); }
OutputItem CScriptDocProxy::CheckWinHandles(const ScriptTicket& w) { return check(int(ScriptCheck::WinHandles), w, nullptr, nullptr); }
OutputItem CScriptDocProxy::CheckWinHandles(const ScriptTicket& w, unsigned v) { return check(int(ScriptCheck::WinHandles), w, &v, nullptr); }
OutputItem CScriptDocProxy::CheckGDIHandles(const ScriptTicket& w) { return check(int(ScriptCheck::GDIHandles), w, nullptr, nullptr); }
OutputItem CScriptDocProxy::CheckGDIHandles(const ScriptTicket& w, unsigned v) { return check(int(ScriptCheck::GDIHandles), w, &v, nullptr); }
OutputItem CScriptDocProxy::CheckUserHandles(const ScriptTicket& w) { return check(int(ScriptCheck::UserHandles), w, nullptr, nullptr); }
OutputItem CScriptDocProxy::CheckUserHandles(const ScriptTicket& w, unsigned v) { return check(int(ScriptCheck::UserHandles), w, &v, nullptr); }

// ---- Pictures and XML ----

OutputItem CScriptDocProxy::spreadImage(int spreadNumber, const char* label, bool compare)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return {};
    // Spread numbers start at 1 for scripts. This test comes before the upper limit, so 0 and
    // negative numbers get their own message.
    if (spreadNumber < 1) {
        ReportIndexError(m_handle.get(), "Spread index must be greater than 0");
        return {};
    }
    if (spreadNumber > document->GetSpreadCount()) {
        const QByteArray text = "Value does not index a valid spread (" + QByteArray::number(spreadNumber) + " out of range)";
        // The same text is reported in two ways: as a plain error when the picture was meant for a
        // comparison, otherwise as an index error. Asking for spread 4 of 3 gives "(4 out of
        // range)" in both cases.
        if (compare)
            ReportError(m_handle.get(), text);
        else
            ReportIndexError(m_handle.get(), text);
        return {};
    }
    const CPtr<CSpread> spread = document->GetSpread(spreadNumber - 1);
    if (!spread) {
        ReportFailure(m_handle.get(), "Failed to get valid spread");
        return {};
    }
    // From here the number is an index again, so script spread 1 is passed as 0.
    return SaveSpreadImage(*m_handle, *spread, spreadNumber - 1, label);
}

OutputItem CScriptDocProxy::SaveRegressionImage(int n) { return spreadImage(n, nullptr, false); }
OutputItem CScriptDocProxy::SaveRegressionImage(int n, const char* l) { return spreadImage(n, l, false); }

OutputItem CScriptDocProxy::SaveAndCompareRegressionImage(int n, const OutputItem& earlier)
{
    return SaveAndCompareRegressionImage(n, earlier, nullptr);
}

OutputItem CScriptDocProxy::SaveAndCompareRegressionImage(int n, const OutputItem& earlier, const char* label)
{
    // The earlier item is judged before the new picture is saved, so the answer describes it as it
    // was when the script made the call.
    const bool earlierValid = m_handle && m_handle->Core() && m_handle->Core()->OutputItemValid(earlier);
    const OutputItem item = spreadImage(n, label, true);
    // The comparison is called even when the picture failed and the item is empty, so it has to
    // deal with that case as well as with an earlier item that is not valid.
    return CompareScriptOutput(m_handle.get(), earlierValid, earlier, item);
}

bool CScriptDocProxy::SaveRegressionImageAllSpreads() { return SaveRegressionImageAllSpreads(nullptr); }

bool CScriptDocProxy::SaveRegressionImageAllSpreads(const char* label)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return false;
    for (int i = 0; i < document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = document->GetSpread(i);
        // Each spread gets its own label, counted from 1: "page" becomes "page:1", "page:2" and so
        // on. Without a label null is passed on, not an empty text.
        const QByteArray spreadLabel = label ? QByteArray(label) + ':' + QByteArray::number(i + 1) : QByteArray();
        // The first spread that fails ends the run with false. Pictures already saved for the
        // spreads before it are not taken back.
        if (!spread || SaveSpreadImage(*m_handle, *spread, i, label ? spreadLabel.constData() : nullptr).IsEmpty())
            return false;
    }
    return true;
}

OutputItem CScriptDocProxy::documentXml(const char* label)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return {};
    // The XML is built from the document's own properties, which the callback fills into the node
    // it is given.
    return SavePropertiesXml(*m_handle, "Document", label,
                             [document](IClassProperty* node) { return document->GetProperties(node); });
}

OutputItem CScriptDocProxy::SaveRegressionXML() { return documentXml(nullptr); }
OutputItem CScriptDocProxy::SaveRegressionXML(const char* label) { return documentXml(label); }
OutputItem CScriptDocProxy::SaveAndCompareRegressionXML(const OutputItem& earlier) { return SaveAndCompareRegressionXML(earlier, nullptr); }

OutputItem CScriptDocProxy::SaveAndCompareRegressionXML(const OutputItem& earlier, const char* label)
{
    const bool earlierValid = m_handle && m_handle->Core() && m_handle->Core()->OutputItemValid(earlier);
    // The new XML is made inside the call, after the earlier item was judged, in the same order as
    // for pictures.
    return CompareScriptOutput(m_handle.get(), earlierValid, earlier, documentXml(label));
}

// ---- Spreads and objects ----

int CScriptDocProxy::GetSpreadCount()
{
    CVantilDoc* document = usableDocument();
    return document ? document->GetSpreadCount() : 0;
}

CScriptSpreadProxy CScriptDocProxy::GetSpread(int number)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return {};
    // A number out of range is a plain error here, not an index error as it is for pictures.
    if (number < 1 || number > document->GetSpreadCount()) {
        ReportError(m_handle.get(), "Invalid spread index");
        return {};
    }
    const CPtr<CSpread> spread = document->GetSpread(number - 1);
    return spread ? CScriptSpreadProxy(m_handle, spread) : CScriptSpreadProxy();
}

CScriptSpreadProxy CScriptDocProxy::FindFirstSpreadByName(const char* name)
{
    CVantilDoc* document = usableDocument();
    // A null or empty name finds nothing and is not reported, and neither is a name that no spread
    // has.
    if (!document || !name || !*name)
        return {};
    const QString wanted = QString::fromUtf8(name);
    for (int i = 0; i < document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = document->GetSpread(i);
        // The whole name must match, including upper and lower case. When several spreads share
        // it, the one with the lowest index wins.
        if (spread && spread->GetDisplayName(false, false) == wanted)
            return CScriptSpreadProxy(m_handle, spread);
    }
    return {};
}

CScriptDrawObjectProxy CScriptDocProxy::FindObjectByID(unsigned id)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return {};
    const CPtr<CBaseDo> object = FindScriptObjectById(*document, id);
    // An unknown ID gives an empty proxy without a report; FindObjectsByID, by contrast, warns
    // about the ones it misses.
    return object ? CScriptDrawObjectProxy(m_handle, object) : CScriptDrawObjectProxy();
}

CScriptDrawObjectArray CScriptDocProxy::FindObjectsByName(const char* name)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return {};
    // Made with the handle before the search, so a search without a match still returns an array
    // that belongs to the document, unlike the one returned when there is no document.
    CScriptDrawObjectArray array(m_handle);
    const QString wanted = QString::fromUtf8(name ? name : "");
    // An empty name stops the loop before the first spread, so it never matches unnamed objects.
    // Matches are added spread by spread, which keeps the results in spread order.
    for (int i = 0; i < document->GetSpreadCount() && !wanted.isEmpty(); ++i) {
        std::vector<CPtr<CBaseDo>> found;
        if (const CPtr<CSpread> spread = document->GetSpread(i))
            FindScriptObjectsByName(*spread, wanted, found);
        for (const CPtr<CBaseDo>& object : found)
            array.Append(object);
    }
    return array;
}

CScriptDrawObjectArray CScriptDocProxy::FindObjectsByID(int count, const unsigned* ids)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return {};
    CScriptDrawObjectArray array(m_handle);
    QByteArray missing;
    // A null list is treated as empty whatever the count says, and a count of 0 or less finds
    // nothing.
    for (int i = 0; i < count && ids; ++i) {
        if (const CPtr<CBaseDo> object = FindScriptObjectById(*document, ids[i])) {
            // Only objects that were found are added, so the array closes up: if the second of
            // three IDs is missing, the third object becomes the second entry.
            array.Append(object);
            continue;
        }
        // Missing IDs are gathered for a single warning and written as signed numbers, so 7 and
        // 4294967295 appear as "7, -1".
        missing += (missing.isEmpty() ? "" : ", ") + QByteArray::number(qint32(ids[i]));
    }
    if (!missing.isEmpty())
        ReportWarning(m_handle.get(), "Objects could not be found: " + missing);
    return array;
}

// ---- Selections and commands ----

CScriptSelection CScriptDocProxy::CreateSelection()
{
    return usableDocument() ? CScriptSelection(m_handle) : CScriptSelection();
}

CScriptSelection CScriptDocProxy::CreateSelectionWithObject(unsigned id)
{
    if (!usableDocument())
        return {};
    CScriptSelection selection(m_handle);
    // The selection is returned whether or not the ID was found, so a script that needs the object
    // has to look at the selection.
    selection.AddObjectFromID(id, false);
    return selection;
}

CScriptSelection CScriptDocProxy::CreateSelectionWithObjects(int count, const unsigned* ids)
{
    if (!usableDocument())
        return {};
    CScriptSelection selection(m_handle);
    // A count of 0 or less leaves the selection empty but still tied to the document.
    if (count > 0)
        selection.AddObjectsFromID(count, ids, false);
    return selection;
}

bool CScriptDocProxy::DoCmd(OrvexRegression::Command& command)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return false;
    if (!command.IsValid()) {
        ReportError(m_handle.get(), "Command not valid");
        return false;
    }
    // With no selection to offer, the command must be able to run on its own. A refusal here
    // leaves the script's command intact, so it can be tried again with a selection.
    if (!command.Get()->CanBaseDo(nullptr)) {
        ReportError(m_handle.get(), "Command requires a valid selection");
        return false;
    }
    // A command is performed once. Our own reference keeps it alive while the script's is emptied,
    // so a second DoCmd with the same variable reports "Command not valid". It is emptied even if
    // the step below fails.
    const CPtr<OCCmd> held = command.Get();
    command.Reset();
    // A do step that fails leaves no trace on the stack; saying so beats reporting success.
    if (!document->DoCommand(held, nullptr)) {
        ReportFailure(m_handle.get(), "Failed to perform command");
        return false;
    }
    DeleteReleasedWidgets();
    return true;
}

// Performs a command on a selection. Whether the command could also run without one decides how
// strictly the selection is judged: if it could, an unusable selection is simply left out; if not,
// it is an error. The script's command is emptied only after these tests pass.
bool CScriptDocProxy::DoCmd(OrvexRegression::Command& command, const CScriptSelection& selection)
{
    CVantilDoc* document = usableDocument();
    if (!document)
        return false;
    if (!command.IsValid()) {
        ReportError(m_handle.get(), "Command not valid");
        return false;
    }
    const bool usable = selection.IsUsable();
    // Compares handles, not documents, so the selection must have been made through the same
    // handle as this proxy.
    const bool ours = selection.GetHandle() == m_handle;
    CSelection* target = nullptr;
    if (command.Get()->CanBaseDo(nullptr)) {
        // The command does not need a selection, so only a usable one from elsewhere is an error.
        // Running without it would silently ignore what the script pointed at.
        if (selection.GetSelection() && selection.GetHandle() && selection.GetHandle()->IsUsable() && !ours) {
            ReportError(m_handle.get(), "Selection does not belong to document");
            return false;
        }
        // An empty or closed selection becomes null here, and the command runs as it would in the
        // version without a selection.
        target = usable ? selection.GetSelection() : nullptr;
    } else {
        if (!usable) {
            // Usability is tested before ownership, so a selection that is both unusable and
            // foreign is reported as not valid.
            ReportError(m_handle.get(), "Selection not valid");
            return false;
        }
        if (!ours) {
            ReportError(m_handle.get(), "Selection does not belong to document");
            return false;
        }
        target = selection.GetSelection();
    }
    // Being able to run without a selection does not mean that the command accepts this one, so
    // the actual target is tested as well.
    if (target && !command.Get()->CanBaseDo(target)) {
        ReportFailure(m_handle.get(), "Failed to perform command");
        return false;
    }
    const CPtr<OCCmd> held = command.Get();
    command.Reset();
    if (!document->DoCommand(held, target)) {
        ReportFailure(m_handle.get(), "Failed to perform command");
        return false;
    }
    DeleteReleasedWidgets();
    return true;
}

namespace {

// Undoes or redoes count steps, or none if the stack holds fewer. The shortage is found before the
// first step, so a script that asks for too much leaves the document as it was.
bool ReplayScriptSteps(CScriptDocHandle* handle, CVantilDoc& document, unsigned count, bool redo)
{
    // Zero steps give false without a report, so the result does not mean that something went
    // wrong on the stack.
    if (count == 0)
        return false;
    CVantilCmdStack* stack = document.GetCmdStack();
    const int available = redo ? stack->RedoSize() : stack->UndoSize();
    const char* verb = redo ? "redo" : "undo";
    if (available == 0) {
        ReportError(handle, QByteArray("Document has no commands to ") + verb);
        return false;
    }
    // The cast is sound because the size is compared as a count of commands. Asking for 5 undos
    // with 3 available gives "Document has only 3 commands to undo. Attempted to undo 5"; with one
    // available the wording is singular.
    if (unsigned(available) < count) {
        const QByteArray text = available == 1
                                    ? QByteArray("Document has only 1 command to ") + verb + ". Attempted to " + verb + ' ' + QByteArray::number(count)
                                    : "Document has only " + QByteArray::number(available) + " commands to " + verb +
                                          ". Attempted to " + verb + ' ' + QByteArray::number(count);
        ReportError(handle, text);
        return false;
    }
    bool replayed = true;
    {
        // The two guards end in reverse order at the closing brace: the gathered notices first,
        // then the tool change. Both must end before the clean-up after the block, or the windows
        // they release would wait for a later step.
        const ScriptReplayToolChange bracket(document);
        // Nobody sees the steps between: what listeners only show is brought up to date once, after the last.
        const CVantilDoc::CNoticeGathering gathering(document);
        // Stops at the first step that fails. The steps before it stay done, so false after a
        // count of 3 may leave one or two of them in effect.
        for (unsigned i = 0; i < count && replayed; ++i) {
            replayed = redo ? stack->Redo() : stack->Undo();
            DeleteReleasedWidgets();
        }
    }
    // Closing the bracket rebuilds the views' context bars, releasing the old ones.
    DeleteReleasedWidgets();
    return replayed;
}

} // namespace

bool CScriptDocProxy::Undo(unsigned count)
{
    CVantilDoc* document = usableDocument();
    // The count is tested only when there is a document, so a closed one is reported even for a
    // count of 0.
    return document && ReplayScriptSteps(m_handle.get(), *document, count, false);
}

bool CScriptDocProxy::Redo(unsigned count)
{
    CVantilDoc* document = usableDocument();
    return document && ReplayScriptSteps(m_handle.get(), *document, count, true);
}

bool CScriptDocProxy::CanUndo()
{
    CVantilDoc* document = usableDocument();
    return document && document->GetCmdStack()->CanUndo();
}

bool CScriptDocProxy::CanRedo()
{
    CVantilDoc* document = usableDocument();
    return document && document->GetCmdStack()->CanRedo();
}

int CScriptDocProxy::GetUndoCount()
{
    CVantilDoc* document = usableDocument();
    // A result of 0 can mean an empty stack or no document; only the second is reported.
    return document ? document->GetCmdStack()->UndoSize() : 0;
}

int CScriptDocProxy::GetRedoCount()
{
    CVantilDoc* document = usableDocument();
    return document ? document->GetCmdStack()->RedoSize() : 0;
}

int CScriptDocProxy::GetCmdStackMaxSize()
{
    CVantilDoc* document = usableDocument();
    return document ? document->GetCmdStack()->GetStackSize() : 0;
}

void CScriptDocProxy::SetCmdStackMaxSize(int size)
{
    // The size is kept at 1 or more, so 0 and -5 both become 1 and the stack is never given an
    // empty limit from here.
    if (CVantilDoc* document = usableDocument())
        document->GetCmdStack()->SetStackSize(std::max(size, 1));
}
