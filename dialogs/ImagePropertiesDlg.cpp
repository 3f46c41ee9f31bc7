#include "dialogs/ImagePropertiesDlg.h"

#include "objects/NewBitmapDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"

#include <QLabel>
#include <algorithm>
#include <QPixmap>
#include <QTreeWidget>

namespace {

constexpr unsigned kFileDetails = 8031;
constexpr unsigned kSizeOnDisk = 8034;
constexpr unsigned kSizeInMemory = 8035;
constexpr unsigned kAttributes = 8036;
constexpr unsigned kColour = 8037;
constexpr unsigned kCompression = 8038;
constexpr unsigned kAccessed = 8039;
constexpr unsigned kCreated = 8040;
constexpr unsigned kDateInformation = 8041;
constexpr unsigned kModified = 8042;
constexpr unsigned kDepth = 8043;
constexpr unsigned kFormat = 8044;
constexpr unsigned kHeight = 8045;
constexpr unsigned kWidth = 8046;
constexpr unsigned kXResolution = 8047;
constexpr unsigned kYResolution = 8048;
constexpr unsigned kNativeDimensions = 2027;
constexpr unsigned kPlacedDimensions = 2028;

QString Line(unsigned id, const QString& value)
{
    return LoadResString(id).replace(QStringLiteral("%s"), value);
}

QString Line(unsigned id, int value)
{
    return LoadResString(id).replace(QStringLiteral("%d"), QString::number(value));
}

QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& text)
{
    auto* item = new QTreeWidgetItem(parent, {text});
    return item;
}

void AddDimensions(QTreeWidgetItem* parent, unsigned title, const PictureDetails::Dimensions& d)
{
    QTreeWidgetItem* group = Add(parent, LoadResString(title));
    Add(group, Line(kWidth, d.width));
    Add(group, Line(kHeight, d.height));
    Add(group, Line(kXResolution, d.xDpi));
    Add(group, Line(kYResolution, d.yDpi));
    group->setExpanded(true);
}

void CollectLines(const QTreeWidgetItem* item, int depth, QStringList& lines)
{
    lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
    for (int i = 0; i < item->childCount(); ++i)
        CollectLines(item->child(i), depth + 1, lines);
}

} // namespace

CImagePropertiesDlg::CImagePropertiesDlg(CNewBitmapDo& picture, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_picture(picture)
{
}

BOOL CImagePropertiesDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    if (const CPtr<BitmapResource> resource = m_picture.GetBitmapResource())
        resource->SetSubSamplingIndex(0, true);
    m_details = PictureDetails::Read(m_picture);
    SetDlgItemText(kFileNameId, m_details.fileName);
    SetDlgItemText(kFileInfoId, m_details.fileInfo);
    if (auto* preview = qobject_cast<QLabel*>(GetDlgItem(kPreviewId))) {
        const CPtr<BitmapResource> resource = m_picture.GetBitmapResource();
        const CPtr<OrvexGDI::CLtBitmap> bitmap = resource ? resource->GetLtBitmap() : nullptr;
        if (bitmap)
            preview->setPixmap(QPixmap::fromImage(bitmap->ToImage().scaled(preview->size(), Qt::KeepAspectRatio,
                                                                            Qt::SmoothTransformation)));
    }
    fillTree();
    return TRUE;
}

void CImagePropertiesDlg::fillTree()
{
    auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kTreeId));
    if (!tree)
        return;
    tree->clear();
    const PictureDetails::Details& d = m_details;
    auto* file = new QTreeWidgetItem(tree, {LoadResString(kFileDetails)});
    const QString size = PictureDetails::FormatByteSize(quint64(std::max<qint64>(d.byteSize, 0)));
    if (d.inMemory) {
        Add(file, Line(kSizeInMemory, size));
    } else {
        Add(file, Line(kSizeOnDisk, size));
        if (d.hasDates) {
            QTreeWidgetItem* dates = Add(file, LoadResString(kDateInformation));
            Add(dates, Line(kCreated, PictureDetails::FormatTime(d.created)));
            Add(dates, Line(kAccessed, PictureDetails::FormatTime(d.accessed)));
            Add(dates, Line(kModified, PictureDetails::FormatTime(d.modified)));
        }
    }
    file->setExpanded(true);
    auto* attributes = new QTreeWidgetItem(tree, {LoadResString(kAttributes)});
    if (!d.description.format.isEmpty())
        Add(attributes, Line(kFormat, d.description.format));
    if (!d.description.colour.isEmpty())
        Add(attributes, Line(kColour, d.description.colour));
    if (!d.description.compression.isEmpty())
        Add(attributes, Line(kCompression, d.description.compression));
    Add(attributes, Line(kDepth, d.depth));
    AddDimensions(attributes, kNativeDimensions, d.native);
    AddDimensions(attributes, kPlacedDimensions, d.placed);
    attributes->setExpanded(true);
    tree->scrollToItem(file);
}

QStringList CImagePropertiesDlg::GetTreeLines() const
{
    QStringList lines;
    const auto* tree = qobject_cast<const QTreeWidget*>(GetDlgItem(kTreeId));
    if (!tree)
        return lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        CollectLines(tree->topLevelItem(i), 0, lines);
    return lines;
}
