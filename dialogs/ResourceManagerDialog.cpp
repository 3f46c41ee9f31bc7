/*
 * Fills a tree with one row per resource when the dialog opens. RowText turns a resource and a
 * column into the cell's text, with FormatSize for the size; both are static and need no window.
 * The resource table is only borrowed and is read in fill, so it must still exist when the dialog
 * is initialised.
 */
#include "dialogs/ResourceManagerDialog.h"

#include "document/ResourceManager.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DocResource.h"
#include "platform/gdi/Filter.h"

#include <QDialog>
#include <QTreeWidget>

namespace {

constexpr UINT kNoneText = 413;
constexpr UINT kNameText = 1317;
constexpr UINT kPathText = 1490;
constexpr UINT kUnknownText = 8167;
constexpr UINT kBytesText = 12060;
constexpr UINT kFormatText = 12063;
// One width for each Column value, in the enum's order.
constexpr int kColumnWidths[] = {150, 75, 150, 300};
constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = 1024 * 1024;

} // namespace

CResourceManagerDialog::CResourceManagerDialog(const CResourceManager* resources, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_resources(resources)
{
}

QString CResourceManagerDialog::FormatSize(qint64 bytes)
{
    // 1023 gives "1023 bytes". 1536 gives "1 KB", as the integer division drops the rest, and
    // 1572864 gives "1.50 MB".
    if (bytes < kKilobyte)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < kMegabyte)
        return QStringLiteral("%1 KB").arg(bytes / kKilobyte);
    return QStringLiteral("%1 MB").arg(double(bytes) / double(kMegabyte), 0, 'f', 2);
}

QString CResourceManagerDialog::RowText(const OrvexGDI::DocResource& resource, int column)
{
    const QString file = resource.GetFileName();
    switch (column) {
    case NameColumn:
        return file.isEmpty() ? QStringLiteral("<%1>").arg(LoadResString(kUnknownText)) : OCFileName(file).GetTitle();
    case BytesColumn:
        return FormatSize(resource.GetDataSize());
    case FormatColumn: {
        // Only a bitmap can name an import filter; for other resources, or a bitmap without one,
        // the cell stays empty.
        const auto* bitmap = dynamic_cast<const OrvexGDI::BitmapResource*>(&resource);
        const OrvexGDI::Filter* filter = bitmap ? bitmap->GetImportFilter() : nullptr;
        return filter ? filter->GetDescription() : QString();
    }
    // PathColumn and any value outside the enum end here.
    default:
        return file.isEmpty() ? LoadResString(kNoneText) : OCFileName(file).GetPath();
    }
}

BOOL CResourceManagerDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    if (QDialog* window = GetDialogWindow()) {
        RzInit(window, true);
        // OK follows the bottom right corner while the list takes up the added room.
        RzAddControl(IDOK, kMoveRight | kMoveDown);
        RzAddControl(kList, kWiden | kHeighten);
    }
    if (auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(kList))) {
        // The labels follow the order of the Column enum, as RowText does.
        list->setHeaderLabels({LoadResString(kNameText), LoadResString(kBytesText), LoadResString(kFormatText),
                               LoadResString(kPathText)});
        for (int column = 0; column < 4; ++column)
            list->setColumnWidth(column, kColumnWidths[column]);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Rows stay in the order of the resource table.
        list->setSortingEnabled(false);
    }
    fill();
    return TRUE;
}

void CResourceManagerDialog::fill()
{
    auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(kList));
    if (!list)
        return;
    // Clearing comes before the null test, so a null table leaves an empty list, not old rows.
    list->clear();
    if (!m_resources)
        return;
    for (const CPtr<DocResource>& resource : m_resources->GetResources()) {
        if (!resource)
            continue;
        // Giving the list as parent appends the row and hands its ownership to the tree.
        auto* row = new QTreeWidgetItem(list);
        for (int column = 0; column < 4; ++column)
            row->setText(column, RowText(*resource, column));
    }
}
