#pragma once
// CWebBrowser2: the help and intro page pane of dialogs, a QTextBrowser that shows local pages only. It loads
// no remote resource and runs no script; a remote address, navigated to or clicked, goes to the desktop's
// browser instead.
#include <QTextBrowser>
#include <QUrl>

class CWebBrowser2 : public QTextBrowser {
public:
    explicit CWebBrowser2(QWidget* parent = nullptr);

    // Makes the browser a child of parent with the control id in rect.
    bool Create(QWidget* parent, int id, const QRect& rect);
    // Takes the place of the static with that id in parent's template.
    bool CreateFromStatic(QWidget* parent, int staticId);
    // Shows a local file (a path or a file: address); a remote address opens in the desktop's browser. False
    // when nothing was shown here.
    bool Navigate(const QString& address);
    const QUrl& GetLocationURL() const { return m_location; }

    // Whether an address names a local file.
    static bool IsLocalAddress(const QUrl& url);
    // Whether an address belongs to the desktop's browser (web and mail addresses); any other scheme is refused
    // rather than handed to whatever program claims it.
    static bool IsRemoteAddress(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void onAnchor(const QUrl& url);

    QUrl m_location;
};
