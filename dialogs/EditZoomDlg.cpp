#include "dialogs/EditZoomDlg.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "units/Units.h"

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>

#include <algorithm>

namespace {

constexpr unsigned kIdsZoomOutOfRange = 396;
constexpr int kZoomPercentUnit = 10;

} // namespace

CEditZoomDlg::CEditZoomDlg(int zoom, int minZoom, int maxZoom, bool selectionEmpty, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_zoom(zoom), m_minZoom(minZoom), m_maxZoom(std::max(minZoom, maxZoom)),
      m_selectionEmpty(selectionEmpty)
{
}

BOOL CEditZoomDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    SetDlgItemText(kZoomId, QString::number(m_zoom));
    if (auto* presets = GetDialogWindow()->findChild<QListWidget*>(QStringLiteral("zoomList")))
        connectPresets(*presets);
    if (auto* page = qobject_cast<QAbstractButton*>(GetDlgItem(kPageId)))
        QObject::connect(page, &QAbstractButton::clicked, GetDialogWindow(), [this] { EndDialog(kPageId); });
    if (auto* selection = qobject_cast<QAbstractButton*>(GetDlgItem(kSelectionId))) {
        selection->setEnabled(!m_selectionEmpty);
        QObject::connect(selection, &QAbstractButton::clicked, GetDialogWindow(), [this] { EndDialog(kSelectionId); });
    }
    return TRUE;
}

// The preset list under the field works as the list of a combo box that is always open: a click puts the preset
// in the field, a double click also takes it as OK does.
void CEditZoomDlg::connectPresets(QListWidget& presets)
{
    const QString current = QString::number(m_zoom) + QLatin1Char('%');
    const QList<QListWidgetItem*> matches = presets.findItems(current, Qt::MatchExactly);
    if (!matches.isEmpty())
        presets.setCurrentItem(matches.front());
    QObject::connect(&presets, &QListWidget::itemClicked, GetDialogWindow(),
                     [this](QListWidgetItem* item) { SetDlgItemText(kZoomId, item->text()); });
    QObject::connect(&presets, &QListWidget::itemDoubleClicked, GetDialogWindow(), [this](QListWidgetItem* item) {
        SetDlgItemText(kZoomId, item->text());
        OnOK();
    });
}

void CEditZoomDlg::OnOK()
{
    QString text = GetDlgItemText(kZoomId).trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    bool ok = false;
    const int zoom = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    // A zoom outside the view's range is refused with the range, so that the user sees what was wrong.
    if (zoom < m_minZoom || zoom > m_maxZoom) {
        QString message;
        FormatUnitString(message, LoadResString(kIdsZoomOutOfRange),
                         {kZoomPercentUnit, double(m_minZoom), kZoomPercentUnit, double(m_maxZoom)});
        OCMessageBox(message, MB_OK | MB_ICONWARNING);
        return;
    }
    m_zoom = zoom;
    OCBaseDialog::OnOK();
}
