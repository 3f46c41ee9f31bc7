/*
 * Runs the event loop and the idle passes around it, and keeps the list of document templates. Run
 * makes a CIdleLoop whose application-wide filter turns Qt input into messages for IsIdleMessage;
 * an accepted one sets the count back to 0 and starts the timer, which calls OnIdle until it
 * returns FALSE. File commands go through the templates in the order they were added: the first
 * one makes new documents and takes files whose extension no template claims. The single
 * application object registers itself on construction, which is how the window layer finds it for
 * escaped exceptions and key input.
 */
#include "platform/ui/WinApp.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/RecentFileList.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/View.h"
#include "platform/uicore/DocTemplate.h"
#include "platform/uicore/Document.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace {

CWinApp* s_application = nullptr;

// The -1 for WM_CREATE makes CWnd::Create destroy the half-made window and return FALSE; for other
// messages 0 is the neutral result.
LRESULT defaultEscapedResult(const std::exception* e, const MSG& msg)
{
    const QByteArray text = QByteArrayLiteral("an exception escaped a message handler: ") +
                            (e ? QByteArray(e->what()) : QByteArrayLiteral("unknown"));
    OCAssertFailed(__FILE__, __LINE__, text.constData());
    return msg.message == WM_CREATE ? -1 : 0;
}

bool isIdleInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

bool isWindowSizeEvent(const QObject* object, QEvent::Type type)
{
    if (type == QEvent::WindowStateChange)
        return true;
    // The widget test has to come before the static_cast below, since the filter also sees events
    // of plain QObjects.
    if (type != QEvent::Resize || !object->isWidgetType())
        return false;
    // Main windows and dialogs; popups and tips come and go with the pointer.
    const Qt::WindowType kind = static_cast<const QWidget*>(object)->windowType();
    return kind == Qt::Window || kind == Qt::Dialog;
}

// IsIdleMessage only tells pointer moves, paints and system timers from the rest, so a right or
// middle button may pass as the left one here.
UINT idleInputMessage(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
        return WM_LBUTTONDOWN;
    case QEvent::MouseButtonRelease:
        return WM_LBUTTONUP;
    case QEvent::MouseButtonDblClick:
        return WM_LBUTTONDBLCLK;
    case QEvent::MouseMove:
        return WM_MOUSEMOVE;
    case QEvent::Wheel:
        return WM_MOUSEWHEEL;
    case QEvent::KeyPress:
        return WM_KEYDOWN;
    default:
        return WM_KEYUP;
    }
}

} // namespace

// Drives the idle passes: a zero-time timer runs one pass per turn of the event loop, after the events waiting
// in it; an application-wide filter sees the input that starts the count again.
class CIdleLoop final : public QObject {
public:
    explicit CIdleLoop(CWinApp& app) : m_app(app)
    {
        // Single shot, so the passes stop by themselves unless runPass or Restart starts the timer
        // again.
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { runPass(); });
    }

    void Start()
    {
        qApp->installEventFilter(this);
        Restart();
    }
    void Stop()
    {
        qApp->removeEventFilter(this);
        m_timer.stop();
    }
    void Restart()
    {
        // Starting a timer that already runs restarts it, so a burst of input before the next pass
        // gives one series of passes, not several.
        m_count = 0;
        m_timer.start();
    }

    // Only watches: each path returns false, so the event goes on to its receiver.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        MSG msg;
        if (GetPostedMessage(*event, msg)) {
            msg.pt = cursorPoint();
        } else if (isWindowSizeEvent(object, event->type())) {
            // A window resized, maximised or restored may change what the bars show (the zoom a fit gives).
            msg.message = WM_SIZE;
            msg.pt = cursorPoint();
        } else if (isIdleInputEvent(event->type())) {
            msg.message = idleInputMessage(event->type());
            msg.pt = cursorPoint();
        } else {
            return false;
        }
        if (m_app.IsIdleMessage(&msg))
            Restart();
        return false;
    }

private:
    static POINT cursorPoint()
    {
        const QPoint p = QCursor::pos();
        return POINT{p.x(), p.y()};
    }

    void runPass()
    {
        // The count goes up before OnIdle runs. Input that calls Restart during the pass therefore
        // leaves it at 0, and the next pass is a full one again.
        if (m_app.OnIdle(m_count++))
            m_timer.start();
    }

    CWinApp& m_app;
    QTimer m_timer;
    LONG m_count = 0;
};

CWinApp::CWinApp()
{
    OC_VERIFY(!s_application);
    s_application = this;
}

CWinApp::~CWinApp()
{
    // Only the registered object clears the pointer; another CWinApp that goes leaves it alone.
    if (s_application == this)
        s_application = nullptr;
}

CWinApp* AfxGetApp()
{
    return s_application;
}

CWnd* AfxGetMainWnd()
{
    return s_application ? s_application->m_pMainWnd : nullptr;
}

int CWinApp::Run()
{
    // Without a QCoreApplication there is no event loop to enter, so the program goes straight to
    // its exit value.
    if (!OC_VERIFY(QCoreApplication::instance()))
        return ExitInstance();
    m_idle = std::make_unique<CIdleLoop>(*this);
    m_idle->Start();
    m_exitCode = QCoreApplication::exec();
    m_idle->Stop();
    m_idle.reset();
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count == 0) {
        // The update message may end the main window, so the handle is asked for again before the
        // descendants get theirs.
        if (CWnd* main = m_pMainWnd; main && main->GetSafeHwnd()) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            if (main->GetSafeHwnd())
                main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    }
    // OnIdle(0) returns TRUE and asks for a second pass; OnIdle(1) returns FALSE and the timer
    // rests until the next input.
    return count < 1;
}

BOOL CWinApp::IsIdleMessage(MSG* msg)
{
    if (!msg)
        return FALSE;
    if (msg->message == WM_MOUSEMOVE) {
        // A move is dropped only when it directly follows another move to the same point. Move to
        // (10,10): accepted; again (10,10): refused; a key, then (10,10): accepted, because the
        // key replaced m_lastMouseMessage.
        const bool same = m_lastMouseMessage == WM_MOUSEMOVE && msg->pt == m_lastMousePoint;
        m_lastMousePoint = msg->pt;
        m_lastMouseMessage = msg->message;
        return !same;
    }
    m_lastMouseMessage = msg->message;
    return msg->message != WM_PAINT && msg->message != WM_SYSTIMER;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    return CWnd::WalkPreTranslateTree(nullptr, msg);
}

LRESULT CWinApp::ProcessWndProcException(const std::exception* e, const MSG* msg)
{
    return defaultEscapedResult(e, msg ? *msg : MSG{});
}

LRESULT ProcessEscapedException(const std::exception* e, const MSG& msg)
{
    if (CWinApp* app = AfxGetApp())
        return app->ProcessWndProcException(e, &msg);
    return defaultEscapedResult(e, msg);
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (!OC_VERIFY(docTemplate))
        return;
    // A template added twice keeps its first place, which matters because the front one is the
    // default.
    if (std::find(m_docTemplates.begin(), m_docTemplates.end(), docTemplate) == m_docTemplates.end())
        m_docTemplates.push_back(docTemplate);
}

void CWinApp::RemoveDocTemplate(CDocTemplate* docTemplate)
{
    // Later templates move down one index, so a POSITION taken before the removal may name a
    // different template afterwards.
    m_docTemplates.erase(std::remove(m_docTemplates.begin(), m_docTemplates.end(), docTemplate),
                         m_docTemplates.end());
}

// A position is the index of the next template, plus one, so that the end is null.
POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_docTemplates.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    // With two templates the walk runs 1, 2, null: position 1 gives element 0 and moves on to 2,
    // position 2 gives element 1 and sets null. Null or a position past the end fails the check
    // and returns null.
    const auto index = static_cast<size_t>(reinterpret_cast<std::uintptr_t>(pos));
    if (!OC_VERIFY(index >= 1 && index <= m_docTemplates.size())) {
        pos = nullptr;
        return nullptr;
    }
    pos = index < m_docTemplates.size() ? reinterpret_cast<POSITION>(std::uintptr_t{index + 1}) : nullptr;
    return m_docTemplates[index - 1];
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
    if (path.isEmpty() || m_docTemplates.empty())
        return nullptr;
    // All templates are asked for an open document before one is chosen by extension, so a file
    // opened through the default template is found again too.
    for (CDocTemplate* docTemplate : m_docTemplates) {
        CDocument* open = docTemplate->FindOpenDocument(path);
        if (!open)
            continue;
        // Already open: its frames come forward, the first one last so that it ends active.
        const std::vector<CView*> views = open->GetViews();
        for (auto view = views.rbegin(); view != views.rend(); ++view) {
            CFrameWnd* frame = (*view)->GetParentFrame();
            if (!frame)
                continue;
            frame->ActivateFrame();
            // A frame inside another frame also needs the outer one brought forward.
            if (CFrameWnd* outer = frame->GetParentFrame())
                outer->ActivateFrame();
        }
        return open;
    }
    // The suffix is what follows the last dot, without it: "plan.TXT" gives "TXT", which matches a
    // template extension ".txt" once the dot is put back and case is ignored.
    const QString suffix = QFileInfo(path).suffix();
    CDocTemplate* chosen = m_docTemplates.front();
    for (CDocTemplate* docTemplate : m_docTemplates) {
        QString extension;
        if (docTemplate->GetDocString(extension, CDocTemplate::filterExt) && !suffix.isEmpty() &&
            extension.compare(QLatin1Char('.') + suffix, Qt::CaseInsensitive) == 0) {
            chosen = docTemplate;
            break;
        }
    }
    return chosen->OpenDocumentFile(path);
}

void CWinApp::OnFileNew()
{
    // An empty path asks the template for a new document.
    if (!m_docTemplates.empty())
        m_docTemplates.front()->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    QString fileName;
    if (DoPromptFileName(fileName, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        OpenDocumentFile(fileName);
}

BOOL CWinApp::DoPromptFileName(QString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                               CDocTemplate* docTemplate)
{
    QString filter;
    QString defaultExt;
    const std::vector<CDocTemplate*> templates =
        docTemplate ? std::vector<CDocTemplate*>{docTemplate} : m_docTemplates;
    // Each template with both strings adds a name and a pattern, and one more bar ends the list:
    // "Text" with ".txt" gives "Text|*.txt||". The first such extension becomes the default one.
    for (CDocTemplate* each : templates) {
        QString name;
        QString extension;
        if (!each->GetDocString(name, CDocTemplate::filterName) ||
            !each->GetDocString(extension, CDocTemplate::filterExt))
            continue;
        filter += name + QLatin1Char('|') + QLatin1Char('*') + extension + QLatin1Char('|');
        if (defaultExt.isEmpty())
            defaultExt = extension;
    }
    if (!filter.isEmpty())
        filter += QLatin1Char('|');
    OCFileDialog dialog(openFileDialog ? OCFileDialog::KindOpen : OCFileDialog::KindSave, defaultExt, fileName,
                        flags, filter);
    if (dialog.GetFilterCount() > 0 && openFileDialog)
        dialog.AddAllTypesFilter();
    if (titleId)
        dialog.SetTitle(LoadResString(titleId));
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The caller's fileName, which also starts the chooser off, is overwritten only after OK.
    fileName = dialog.GetPathName();
    return !fileName.isEmpty();
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_docTemplates) {
        for (CDocument* document : docTemplate->GetDocuments()) {
            // Documents asked before the refusal keep what was already saved.
            if (!document->SaveModified())
                return FALSE;
        }
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL)
{
    for (CDocTemplate* docTemplate : m_docTemplates)
        docTemplate->CloseAllDocuments();
}

void CWinApp::HideApplication()
{
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->ShowWindow(SW_HIDE);
}

void CWinApp::AddToRecentFileList(const QString& path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}
