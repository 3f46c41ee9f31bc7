/*
 * Keeps the pack's tags in step with an editable list. The Current Tags widget is the working
 * copy: it is filled from the pack when the dialog opens, and an edit changes the widget first,
 * then rewrites the pack's tags from it. Typed words and tags picked from the usage list pass the
 * same duplicate check. Controls are looked up by id at each use, and the part of one that is
 * absent is skipped. The usage counts are taken at opening and do not follow later edits.
 */
#include "assetui/TagAssetPackDialog.h"

#include "assets/Asset.h"
#include "assets/AssetPack.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The tables counted first, and those counted too while few tags were found.
constexpr AssetType kFirstCountedTypes[] = {AssetType::Layout, AssetType::Scrap, AssetType::Frame};
constexpr AssetType kMoreCountedTypes[] = {AssetType::Material, AssetType::Background, AssetType::Brush,
                                           AssetType::Stencil};

void CountPackTags(AssetPack& pack, AssetType type, AssetTagCounts& counts)
{
    // The caller holds the pack's lock across this count and the reads that follow; a null asset
    // is passed over.
    const unsigned count = pack.GetAssetCount(type);
    for (unsigned i = 0; i < count; ++i) {
        if (const CPtr<CAsset> asset = pack.GetAsset(type, i, false))
            CountAssetTags(counts, asset->GetTags());
    }
}

} // namespace

CTagAssetPackDialog::CTagAssetPackDialog(AssetPack& pack, QWidget* parent) : OCBaseDialog(IDD, parent), m_pack(pack)
{
}

QListWidget* CTagAssetPackDialog::List(int id) const { return qobject_cast<QListWidget*>(GetDlgItem(id)); }

BOOL CTagAssetPackDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // The window is the context object of the connections, so Qt drops the lambdas, which capture
    // this, once the window is destroyed.
    QWidget* window = GetDialogWindow();
    if (auto* add = qobject_cast<QAbstractButton*>(GetDlgItem(kAddId)))
        QObject::connect(add, &QAbstractButton::clicked, window, [this] { AddTags(); });
    if (auto* remove = qobject_cast<QAbstractButton*>(GetDlgItem(kDeleteId)))
        QObject::connect(remove, &QAbstractButton::clicked, window, [this] { DeleteTag(); });
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kNewTagId)))
        QObject::connect(edit, &QLineEdit::textChanged, window, [this] { UpdateButtons(); });
    if (QListWidget* current = List(kCurrentTagsId))
        QObject::connect(current, &QListWidget::itemSelectionChanged, window, [this] { UpdateButtons(); });
    if (QListWidget* used = List(kUsedTagsId))
        QObject::connect(used, &QListWidget::itemClicked, window, [this] { AddUsedTag(); });
    LoadTags();
    // An empty New Tag box has sent no textChanged yet, so the buttons get their first state here.
    UpdateButtons();
    return TRUE;
}

bool CTagAssetPackDialog::PreTranslateInput(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return OCBaseDialog::PreTranslateInput(target, event);
    const int key = static_cast<const QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && target == GetDlgItem(kNewTagId)) {
        // The words are kept, then Enter goes on to Done.
        AddTags();
        return false;
    }
    // Unlike Enter in New Tag, the key is consumed here, so it does not go on to Done and more
    // tags can be picked.
    if (enter && target == List(kUsedTagsId)) {
        AddUsedTag();
        return true;
    }
    if (key == Qt::Key_Delete && target == List(kCurrentTagsId))
        DeleteTag();
    return OCBaseDialog::PreTranslateInput(target, event);
}

// Tags pass through AddCurrentTag, so a pack holding "Red" and "red" shows only the first. The
// pack itself keeps both until the next SaveTags writes the list back.
void CTagAssetPackDialog::LoadTags()
{
    if (QListWidget* current = List(kCurrentTagsId))
        current->clear();
    for (const QString& tag : m_pack.GetTags())
        AddCurrentTag(tag);
    BuildUsedTags();
}

void CTagAssetPackDialog::SaveTags()
{
    m_pack.ClearTags();
    // Words typed in New Tag hold no comma, because AddTags splits on it, so joining and splitting
    // by comma gives them back whole.
    m_pack.SetTagsFromString(GetCurrentTags().join(QLatin1Char(',')), QStringLiteral(","));
    m_pack.SetModified(true);
}

void CTagAssetPackDialog::BuildUsedTags()
{
    m_counts.clear();
    {
        // The lock spans both rounds of counting and is released before the list widget is filled.
        const AssetPackLock lock(&m_pack);
        for (const AssetType type : kFirstCountedTypes)
            CountPackTags(m_pack, type, m_counts);
        // The second group of tables is read only when the first gave fewer entries than the
        // limit, which spares the extra pass over the items of a well-tagged pack.
        if (static_cast<int>(m_counts.size()) < kUsedTagLimit) {
            for (const AssetType type : kMoreCountedTypes)
                CountPackTags(m_pack, type, m_counts);
        }
    }
    if (QListWidget* used = List(kUsedTagsId)) {
        used->clear();
        used->addItems(MostUsedTags(m_counts));
    }
}

void CTagAssetPackDialog::UpdateButtons()
{
    const auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kNewTagId));
    const QListWidget* current = List(kCurrentTagsId);
    if (QWidget* add = GetDlgItem(kAddId))
        add->setEnabled(edit && !edit->text().trimmed().isEmpty());
    // Qt tracks the current item apart from the selection, so both are tested, as DeleteTag does
    // before it removes anything.
    if (QWidget* remove = GetDlgItem(kDeleteId))
        remove->setEnabled(current && current->currentItem() && current->currentItem()->isSelected());
}

bool CTagAssetPackDialog::AddCurrentTag(const QString& tag)
{
    QListWidget* current = List(kCurrentTagsId);
    if (!current || tag.isEmpty())
        return false;
    // MatchFixedString compares the whole text without regard to case: with "Sky" listed, "sky" is
    // refused but "skyline" is added.
    if (!current->findItems(tag, Qt::MatchFixedString).isEmpty())
        return false;
    current->addItem(tag);
    return true;
}

void CTagAssetPackDialog::AddTags()
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kNewTagId));
    if (!edit)
        return;
    // A run of separators counts as one cut: "sea-side, blue" gives "sea", "side" and "blue".
    static const QRegularExpression separators(QStringLiteral("[ ;:,.\\-\\\\/]+"));
    const QString text = edit->text();
    // The text was copied out first. Clearing the box fires textChanged, and so UpdateButtons
    // disables Add.
    edit->clear();
    for (const QString& piece : text.split(separators, Qt::SkipEmptyParts))
        AddCurrentTag(piece);
    edit->setFocus();
    SaveTags();
}

void CTagAssetPackDialog::DeleteTag()
{
    QListWidget* current = List(kCurrentTagsId);
    QListWidgetItem* item = current ? current->currentItem() : nullptr;
    if (!item || !item->isSelected())
        return;
    const int row = current->row(item);
    // The deleted word returns to New Tag, where Add can put it back; this must happen while the
    // item still exists.
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kNewTagId)))
        edit->setText(item->text());
    // takeItem hands ownership to the caller, so the item is deleted here.
    delete current->takeItem(row);
    current->setFocus();
    // The row above becomes current: deleting row 3 selects row 2, and deleting row 0 selects the
    // new row 0.
    if (current->count() > 0)
        current->setCurrentRow(std::max(0, row - 1));
    else
        current->clearSelection();
    SaveTags();
    UpdateButtons();
}

void CTagAssetPackDialog::AddUsedTag()
{
    const QListWidget* used = List(kUsedTagsId);
    const QListWidgetItem* item = used ? used->currentItem() : nullptr;
    // The tag is added in lower case. A duplicate saves nothing, so the pack is not marked
    // modified.
    if (item && AddCurrentTag(item->text().toLower()))
        SaveTags();
}

QStringList CTagAssetPackDialog::GetCurrentTags() const
{
    QStringList tags;
    if (const QListWidget* current = List(kCurrentTagsId)) {
        for (int i = 0; i < current->count(); ++i)
            tags.push_back(current->item(i)->text());
    }
    return tags;
}

QStringList CTagAssetPackDialog::GetUsedTags() const
{
    QStringList tags;
    if (const QListWidget* used = List(kUsedTagsId)) {
        for (int i = 0; i < used->count(); ++i)
            tags.push_back(used->item(i)->text());
    }
    return tags;
}
