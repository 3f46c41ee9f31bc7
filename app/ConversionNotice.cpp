/*
 * Supplies the three callbacks that the legacy converter runs around a conversion: one shows a
 * notice window and disables the main window, one enables the main window again, and one closes
 * the notice. They share a single guarded pointer to the notice, which Window also reads. Ending
 * the wait leaves the notice standing; only the close callback takes it down.
 */
#include "app/ConversionNotice.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/WinApp.h"
#include "view/ui/VantilView.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace ConversionNotice {

namespace {

QPointer<QWidget>& notice()
{
    // The notice deletes itself when closed, and QPointer then turns null, so a null here means
    // that no notice exists.
    static QPointer<QWidget> window;
    return window;
}

QWidget* mainWindow()
{
    const CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}

// The area the notice is placed in, in screen coordinates: the drawing view's, else the main window's.
CRect placementArea()
{
    QRect area;
    if (const CVantilView* view = CVantilView::GetActiveDrawingView(); view && view->GetWidget()) {
        const QWidget* widget = view->GetWidget();
        area = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    } else if (const QWidget* main = mainWindow()) {
        area = main->frameGeometry();
    }
    // CRect's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
    // itself: left 100 and width 300 must give 400, not 399.
    return CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
}

void showNotice(const QString& title)
{
    QWidget* main = mainWindow();
    if (notice()) {
        OCAssertFailed(__FILE__, __LINE__, "Undeleted Window hanging about, this is going to leak!");
    } else {
        auto* window = new QWidget(main, Qt::Tool | Qt::FramelessWindowHint);
        window->setObjectName(QStringLiteral("ConversionNotice"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* text = new QLabel(title, window);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        (new QVBoxLayout(window))->addWidget(text);
        notice() = window;
    }
    const CRect place = LegacyConverter::GetConversionBubbleRect(placementArea());
    notice()->setGeometry(place.left, place.top, place.Width(), place.Height());
    notice()->show();
    if (main)
        main->setEnabled(false);
}

void endWait()
{
    if (QWidget* main = mainWindow())
        main->setEnabled(true);
}

void closeNotice()
{
    if (notice())
        notice()->close();
}

} // namespace

LegacyConverter::Notice Make()
{
    return {&showNotice, &endWait, &closeNotice};
}

QWidget* Window()
{
    return notice();
}

} // namespace ConversionNotice
