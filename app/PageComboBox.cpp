/*
 * Wraps a QComboBox whose list rows this class paints itself. The delegate passes each row's
 * rectangle and state to DrawItem, which gets the colours from GetItemLook; that in turn finds the
 * master spreads through the page id stored as item data. Rows stay unpainted until a document is
 * set. The list methods tolerate a missing widget by doing nothing or returning -1 or 0.
 */
#include "app/PageComboBox.h"

#include "document/ImageManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/gdi/LtBitmapDisposable.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>

namespace {

constexpr int kPageIconSize = 14;
// The icon starts 1 pixel in and is 14 wide, so it ends at 15 and leaves a gap of 2 before the
// text.
constexpr int kPageTextLeft = 17;

// The list draws its entries through the combo, which knows the document.
class PageItemDelegate : public QStyledItemDelegate {
public:
    PageItemDelegate(const CPageComboBox* owner, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_owner(owner)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selectedOrHot = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        const bool disabled = !(option.state & QStyle::State_Enabled);
        m_owner->DrawItem(*painter, option.rect, index.row(), selectedOrHot, disabled);
    }

private:
    // Not owned; the combo must outlive any painting of its list.
    const CPageComboBox* m_owner;
};

} // namespace

CPageComboBox::CPageComboBox()
{
    // Without an open skin both icons stay null, and rows show their text alone at the same
    // indent.
    ImageManager* images = ImageManager::Instance();
    if (images->IsSkinOpen()) {
        m_normalIcon = images->GetBitmap(QStringLiteral("Normal Spread.png"));
        m_masterIcon = images->GetBitmap(QStringLiteral("Master Spread.png"));
    }
}

CPageComboBox::~CPageComboBox() = default;

BOOL CPageComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, QString(), style, rect, parent, id);
}

QWidget* CPageComboBox::CreateWidget(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    // setItemDelegate does not take ownership; the box deletes the delegate because it is its
    // parent.
    box->setItemDelegate(new PageItemDelegate(this, box));
    // The selection field is one line of the interface font high, plus a little air.
    box->setMinimumHeight(box->fontMetrics().height() + 2);
    return box;
}

// The cast relies on CreateWidget having made the widget; null passes through, so callers check
// it.
QComboBox* CPageComboBox::combo() const { return static_cast<QComboBox*>(GetWidget()); }

// The pointer is borrowed and read at each repaint, so it must stay valid while rows can be drawn.
void CPageComboBox::SetDocument(CVantilDoc* document)
{
    m_document = document;
    if (QComboBox* box = combo())
        box->update();
}

// Returns the new entry's index, which SetItemData needs to attach the page id.
int CPageComboBox::AddString(const QString& text)
{
    QComboBox* box = combo();
    if (!box)
        return -1;
    box->addItem(text);
    return box->count() - 1;
}

void CPageComboBox::SetItemData(int index, int pageId)
{
    if (QComboBox* box = combo(); box && index >= 0 && index < box->count())
        box->setItemData(index, pageId);
}

// Gives -1 for an index out of range, but 0 for an entry whose id was never set.
int CPageComboBox::GetItemData(int index) const
{
    const QComboBox* box = combo();
    return box && index >= 0 && index < box->count() ? box->itemData(index).toInt() : -1;
}

int CPageComboBox::GetCount() const { return combo() ? combo()->count() : 0; }

int CPageComboBox::GetCurSel() const { return combo() ? combo()->currentIndex() : -1; }

void CPageComboBox::SetCurSel(int index)
{
    if (QComboBox* box = combo())
        box->setCurrentIndex(index);
}

void CPageComboBox::ResetContent()
{
    if (QComboBox* box = combo())
        box->clear();
}

// Goes from page id to spread id to spread; a missing model or spread counts as an ordinary page.
bool CPageComboBox::isMasterPage(int pageId) const
{
    const CVnDocModel* model = m_document ? m_document->GetDocModel() : nullptr;
    if (!model)
        return false;
    const CPtr<CSpread> spread = m_document->GetSpread(model->GetSpreadIdForPageId(pageId));
    return spread && spread->IsMasterSpread();
}

CPageComboBox::ItemLook CPageComboBox::GetItemLook(int index, bool selectedOrHot, bool disabled) const
{
    ItemLook look;
    if (!m_document || index < 0 || index >= GetCount())
        return look;
    const QPalette palette = combo() ? combo()->palette() : QApplication::palette();
    look.drawn = true;
    look.masterSpread = isMasterPage(GetItemData(index));
    look.background = palette.color(selectedOrHot ? QPalette::Highlight : QPalette::Base);
    look.iconOpacity = disabled ? 128 : 255;
    // The order matters: disabled beats selected, which beats master. A selected master row has
    // the highlight as its background, so its text must not take that colour too.
    if (disabled)
        look.text = palette.color(QPalette::Disabled, QPalette::Text);
    else if (selectedOrHot)
        look.text = palette.color(QPalette::HighlightedText);
    else if (look.masterSpread)
        look.text = palette.color(QPalette::Highlight);
    else
        look.text = palette.color(QPalette::Text);
    return look;
}

void CPageComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selectedOrHot, bool disabled) const
{
    const ItemLook look = GetItemLook(index, selectedOrHot, disabled);
    if (!look.drawn)
        return;
    // Saved and restored so that this row's pen and opacity do not leak into whatever the view
    // paints next.
    painter.save();
    painter.fillRect(rect, look.background);
    const auto& icon = look.masterSpread ? m_masterIcon : m_normalIcon;
    if (icon) {
        QImage image = icon->ToImage();
        if (disabled)
            image = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
        // A disabled row's 128 becomes an opacity of about 0.5; it is set back to 1.0 afterwards
        // so the text is not faded.
        painter.setOpacity(look.iconOpacity / 255.0);
        painter.drawImage(QRect(rect.left() + 1, rect.top(), kPageIconSize, kPageIconSize), image);
        painter.setOpacity(1.0);
    }
    painter.setPen(look.text);
    const QRect textRect = rect.adjusted(kPageTextLeft, 0, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, combo() ? combo()->itemText(index) : QString());
    painter.restore();
}
