#include "app/MainFrame.h"

#include "platform/common/OCVersionString.h"

#include <QMdiArea>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(OCVersionString(QStringLiteral("%=ProductName%")));
    setCentralWidget(new QMdiArea(this));
    resize(1024, 720);
}
