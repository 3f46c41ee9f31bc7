#include "platform/ui/NotificationWindowManager.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

// One notice: a frameless window that closes itself on a click or when its time is up. It stands above every
// window, so while a dialog holds the program it waits out of sight: it would cover the dialog's buttons and take
// the clicks meant for them. Its time runs while it is seen.
class ToastWindow : public QFrame {
public:
    ToastWindow(QWidget* owner, int ms)
        // A window of the tool-tip kind: a toast only tells, so no platform hands it the keyboard when it shows
        // (some activate every other window shown, whatever it asks).
        : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        m_life.setSingleShot(true);
        m_life.setInterval(ms);
        QObject::connect(&m_life, &QTimer::timeout, this, [this] { close(); });
        if (owner)
            owner->installEventFilter(this);
    }

    // Told when the toast closes, before it goes.
    std::function<void(QWidget*)> closed;

    void setVisible(bool visible) override
    {
        m_waiting = visible && QApplication::activeModalWidget();
        QFrame::setVisible(visible && !m_waiting);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked && isVisible()) {
            QFrame::setVisible(false);
            m_waiting = true;
        } else if (event->type() == QEvent::WindowUnblocked && m_waiting) {
            // Qt tells the windows one by one while it walks its list of them, and a toast shown for the first
            // time adds its own window to that list: changing the list under that walk is a crash. So the toast
            // shows once the walk is done.
            QMetaObject::invokeMethod(this, [this] { showAfterWaiting(); }, Qt::QueuedConnection);
        }
        return false;
    }
    void showAfterWaiting()
    {
        // Hidden meanwhile, or another dialog came: it goes on waiting or stays hidden.
        if (!m_waiting || QApplication::activeModalWidget())
            return;
        m_waiting = false;
        QFrame::setVisible(true);
    }
    void showEvent(QShowEvent* event) override
    {
        m_life.start();
        QFrame::showEvent(event);
    }
    void mousePressEvent(QMouseEvent*) override { close(); }
    void closeEvent(QCloseEvent* event) override
    {
        if (closed)
            closed(this);
        QFrame::closeEvent(event);
    }

private:
    QTimer m_life;
    bool m_waiting = false;   // shown while a dialog held the program: it shows once the dialog is gone
};

} // namespace

CNotificationWindowManager::CNotificationWindowManager() = default;

CNotificationWindowManager::~CNotificationWindowManager()
{
    // Out of the list first: each deletion lays out what is left.
    const std::vector<QPointer<QWidget>> toasts = std::move(m_toasts);
    m_toasts.clear();
    for (const QPointer<QWidget>& toast : toasts)
        delete toast.data();
}

void CNotificationWindowManager::SetParent(CWnd* parent)
{
    if (parent == m_parent)
        return;
    const std::vector<QPointer<QWidget>> toasts = std::move(m_toasts);
    m_toasts.clear();
    for (const QPointer<QWidget>& toast : toasts)
        delete toast.data();
    m_parent = parent;
}

void CNotificationWindowManager::SetBounds(const RECT& screen)
{
    m_bounds = screen;
    Layout();
}

void CNotificationWindowManager::SetNotificationSize(const CSize& size)
{
    m_size = (size.cx > 0 && size.cy > 0) ? size : kDefaultSize;
}

CRect CNotificationWindowManager::Corner() const
{
    if (!m_bounds.IsRectEmpty())
        return m_bounds;
    CRect window;
    if (m_parent && m_parent->GetSafeHwnd())
        m_parent->GetWindowRect(&window);
    return window;
}

BOOL CNotificationWindowManager::Add(const QString& text, const QString& title, const OrvexGDI::CLtBitmap* icon,
                                     int ms, int)
{
    QWidget* owner = m_parent ? m_parent->GetWidget() : nullptr;
    if (!owner)
        return FALSE;
    auto* toast = new ToastWindow(owner->window(), ms > 0 ? ms : kDefaultMilliseconds);
    auto* row = new QHBoxLayout(toast);
    row->setContentsMargins(6, 4, 6, 4);
    if (icon) {
        const QImage image = icon->ToImage();
        if (!image.isNull()) {
            auto* picture = new QLabel(toast);
            picture->setPixmap(QPixmap::fromImage(image).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            row->addWidget(picture, 0, Qt::AlignTop);
        }
    }
    auto* words = new QVBoxLayout;
    auto* heading = new QLabel(title, toast);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setWordWrap(true);
    auto* body = new QLabel(text, toast);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    words->addWidget(heading);
    words->addWidget(body, 1);
    row->addLayout(words, 1);
    heading->setObjectName(QStringLiteral("title"));
    body->setObjectName(QStringLiteral("text"));
    // The width is the toast's; a longer notice grows downwards rather than losing its end.
    const int needed = row->hasHeightForWidth() ? row->totalHeightForWidth(m_size.cx) : row->totalSizeHint().height();
    toast->setFixedSize(m_size.cx, std::max<int>(m_size.cy, needed));

    toast->closed = [this](QWidget* gone) {
        std::erase_if(m_toasts, [gone](const QPointer<QWidget>& t) { return !t || t.data() == gone; });
        Layout();
    };
    m_toasts.emplace_back(toast);
    Layout();
    if (m_active)
        toast->show();
    return TRUE;
}

void CNotificationWindowManager::OnActivate(bool active)
{
    m_active = active;
    for (const QPointer<QWidget>& toast : m_toasts)
        if (toast)
            toast->setVisible(active);
}

std::vector<QWidget*> CNotificationWindowManager::GetToasts() const
{
    std::vector<QWidget*> open;
    for (const QPointer<QWidget>& toast : m_toasts)
        if (toast)
            open.push_back(toast.data());
    return open;
}

void CNotificationWindowManager::Layout()
{
    m_toasts.erase(std::remove_if(m_toasts.begin(), m_toasts.end(), [](const QPointer<QWidget>& t) { return !t; }),
                   m_toasts.end());
    const CRect corner = Corner();
    int bottom = corner.bottom - kMargin;
    // Newest at the corner, older ones above it.
    for (auto it = m_toasts.rbegin(); it != m_toasts.rend(); ++it) {
        QWidget* toast = it->data();
        toast->move(corner.right - kMargin - toast->width(), bottom - toast->height());
        bottom -= toast->height() + kMargin;
    }
}
