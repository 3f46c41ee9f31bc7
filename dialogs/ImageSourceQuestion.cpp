#include "dialogs/ImageSourceQuestion.h"

#include "platform/common/OCResString.h"
#include "platform/ui/CtrlId.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr unsigned kQuestionText = 50147;
constexpr unsigned kCancelText = 50150;
} // namespace

CImageSourceQuestion::CImageSourceQuestion(QWidget* parent) : OCBaseDialog(IDD, parent) {}

bool CImageSourceQuestion::BuildWindow(QDialog& window)
{
    window.setWindowTitle(LoadResString(IDD));
    auto* layout = new QVBoxLayout(&window);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(&window);
    icon->setPixmap(window.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(new QLabel(LoadResString(kQuestionText), &window), 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const int id : {kScanner, kCamera}) {
        auto* button = new QPushButton(LoadResString(unsigned(id)), &window);
        ::SetDlgCtrlID(button, id);
        QObject::connect(button, &QPushButton::clicked, &window, [this, id] { EndDialog(id); });
        buttons->addWidget(button);
    }
    auto* cancel = new QPushButton(LoadResString(kCancelText), &window);
    ::SetDlgCtrlID(cancel, IDCANCEL);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    return true;
}
