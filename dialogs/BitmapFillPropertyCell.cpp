#include "dialogs/BitmapFillPropertyCell.h"

#include "dialogs/BitmapSelectorDlg.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr unsigned kPictureCellNoneText = 127;
constexpr QSize kPictureCellSwatchSize(40, 14);

QIcon PictureCellIcon(const OrvexGDI::CLtBitmap* bitmap)
{
    QPixmap pixmap(kPictureCellSwatchSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const QRect box(QPoint(0, 0), kPictureCellSwatchSize);
    if (bitmap) {
        const QImage image = bitmap->ToImage();
        if (!image.isNull())
            painter.drawImage(box, image.scaled(kPictureCellSwatchSize, Qt::KeepAspectRatioByExpanding,
                                                Qt::SmoothTransformation));
    }
    painter.setPen(Qt::gray);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (!bitmap)
        painter.drawLine(box.bottomLeft(), box.topRight());
    return QIcon(pixmap);
}

} // namespace

CBitmapFillPropertyCell::CBitmapFillPropertyCell(int id, const QString& label, const CPtr<OrvexGDI::CLtBitmap>& bitmap)
    : CPropertyCell(id, label), m_bitmap(bitmap && bitmap->IsValid() ? bitmap : nullptr)
{
}

CBitmapFillPropertyCell::~CBitmapFillPropertyCell() = default;

void CBitmapFillPropertyCell::Choose(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    m_bitmap = bitmap && bitmap->IsValid() ? bitmap : nullptr;
    showBitmap();
    changed();
}

QString CBitmapFillPropertyCell::GetText() const
{
    if (!m_bitmap)
        return LoadResString(kPictureCellNoneText);
    return QStringLiteral("%1 x %2").arg(m_bitmap->GetWidth()).arg(m_bitmap->GetHeight());
}

void CBitmapFillPropertyCell::ShowFlyout()
{
    if (!m_swatch || !IsEnabled())
        return;
    if (const CPtr<OrvexGDI::CLtBitmap> picked = PickFromGallery(m_swatch))
        Choose(picked);
}

CPtr<OrvexGDI::CLtBitmap> CBitmapFillPropertyCell::PickFromGallery(QWidget* parent)
{
    CBitmapSelectorDlg gallery(0, CBitmapSelectorDlg::IDD, parent);
    return gallery.DoModal() == IDOK ? gallery.GetBitmap() : nullptr;
}

CPtr<OrvexGDI::CLtBitmap> CReflectionMapPropertyCell::PickFromGallery(QWidget* parent)
{
    CReflectionMapSelectorDlg gallery(0, CBitmapSelectorDlg::IDD, parent);
    return gallery.DoModal() == IDOK ? gallery.GetBitmap() : nullptr;
}

void CBitmapFillPropertyCell::showBitmap()
{
    if (!m_swatch)
        return;
    m_swatch->setIcon(PictureCellIcon(m_bitmap.get()));
    m_swatch->setToolTip(GetText());
}

QWidget* CBitmapFillPropertyCell::createEditor()
{
    auto* editor = new QWidget;
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_swatch = new QToolButton(editor);
    m_swatch->setObjectName(QStringLiteral("pictureSwatch"));
    m_swatch->setAutoRaise(true);
    m_swatch->setIconSize(kPictureCellSwatchSize);
    QObject::connect(m_swatch, &QToolButton::clicked, m_swatch, [this] { ShowFlyout(); });
    layout->addWidget(m_swatch);
    auto* none = new QToolButton(editor);
    none->setObjectName(QStringLiteral("pictureNone"));
    none->setText(LoadResString(kPictureCellNoneText));
    none->setAutoRaise(true);
    QObject::connect(none, &QToolButton::clicked, none, [this] { Choose(nullptr); });
    layout->addWidget(none);
    layout->addStretch(1);
    showBitmap();
    return editor;
}
