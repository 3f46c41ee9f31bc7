/*
 * Runs a dialog whose tree of pages edits text and paragraph attributes through two pairs of
 * deltas: a reference, the values the text starts with, and an edit, which gathers the changes.
 * Before a page is shown it is loaded with the effective attributes, the style sheet's values
 * overlaid by reference and then edit; when it is left, the difference it made is added to the
 * edit. Selecting a tree item drives this exchange, and either page can refuse the move. Setting a
 * reference starts the edit afresh, so it belongs before the dialog runs.
 */
#include "dialogs/TextStyleOptionsManager.h"

#include "dialogs/PFOptionsInitialWords.h"
#include "dialogs/TextStyleBulletOptions.h"
#include "dialogs/TextStyleCharPages.h"
#include "dialogs/TextStyleOptionsLanguage.h"
#include "dialogs/TextStyleOptionsOtPages.h"
#include "dialogs/TextStyleParaPages.h"
#include "document/VantilDoc.h"
#include "platform/textengine/AttsRange.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/StyleSheet.h"
#include "platform/ui/WinHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include <map>

namespace {

constexpr DWORD kTextStyleHelpContext = 164;

// The page last shown for each context page, for the life of the process: its template and which of the pages
// of that template it was (the drop cap's Font and Spacing pages share the templates of the text's own).
struct TextStyleRememberedPage {
    // Zero means that nothing is remembered yet, as in the entry that OnInitDialog creates by
    // looking up a new context page.
    UINT id = 0;
    int occurrence = 0;
};

std::map<UINT, TextStyleRememberedPage>& textStyleLastPages()
{
    static std::map<UINT, TextStyleRememberedPage> pages;
    return pages;
}

QTreeWidgetItem* textStyleTreeItem(HTREEITEM item)
{
    return reinterpret_cast<QTreeWidgetItem*>(item);
}

// Paints the header band: a fade from the shadow colour at the left edge to the face colour at the right, the
// current page's title 5 pixels from the left and its description 5 pixels from the right, on one line. The
// colours come from the application's palette: the band's own would follow whatever was last painted on it.
class TextStyleHeaderPainter : public QObject {
public:
    // The band is the parent, so Qt deletes the painter together with it. The dialog is held by
    // reference and must outlive the band's last paint.
    TextStyleHeaderPainter(QWidget* band, const TextStyleOptionsManager& dialog) : QObject(band), m_dialog(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* band = qobject_cast<QWidget*>(watched);
        if (!band || event->type() != QEvent::Paint)
            return QObject::eventFilter(watched, event);
        QPainter painter(band);
        const QPalette palette = QApplication::palette(band);
        QLinearGradient fade(0.0, 0.0, band->width(), 0.0);
        fade.setColorAt(0.0, palette.color(QPalette::Dark));
        fade.setColorAt(1.0, palette.color(QPalette::Button));
        painter.fillRect(band->rect(), fade);
        const QString title = m_dialog.GetHeaderTitle();
        // Without an active page only the fade is drawn. Returning true ends the paint event here,
        // so the band does not paint its own content over it.
        if (title.isEmpty())
            return true;
        painter.setFont(band->font());
        painter.setPen(palette.color(QPalette::WindowText));
        const QRect area = band->rect().adjusted(5, 0, -5, 0);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_dialog.GetHeaderDescription());
        return true;
    }

private:
    const TextStyleOptionsManager& m_dialog;
};

} // namespace

// All four deltas start as empty objects rather than null, because BuildGlyphAtts and
// BuildParaAtts apply them without a test.
TextStyleOptionsManager::TextStyleOptionsManager(CVantilDoc* owner, UINT contextPage, int mode, bool paragraphPages,
                                                 QWidget* parent)
    : OCBaseDialog(kTemplateId, parent),
      m_owner(owner),
      m_contextPage(contextPage),
      m_mode(mode),
      m_paragraphPages(paragraphPages),
      m_glyphEdit(Lettrix::CGlyphAttsDelta::Make()->GetShared()),
      m_paraEdit(Lettrix::CParaAttsDelta::Make()->GetShared()),
      m_glyphReference(m_glyphEdit),
      m_paraReference(m_paraEdit)
{
    SetReferenceGlyphDelta(*Lettrix::CGlyphAttsDelta::Make());
    if (paragraphPages)
        SetReferenceParaDelta(*Lettrix::CParaAttsDelta::Make());
}

TextStyleOptionsManager::~TextStyleOptionsManager() = default;

// ---- Set up ----

void TextStyleOptionsManager::SetReferenceParaDelta(const Lettrix::CParaAttsDelta& delta)
{
    m_paraReference = delta.GetShared();
    // For a selection the edit starts empty and ends up holding only what the user changed; in
    // other modes it starts as the reference and ends up holding those values with the changes on
    // top. Either way earlier edits are dropped.
    m_paraEdit = m_mode == kModeSelection ? Lettrix::CParaAttsDelta::Make()->GetShared() : m_paraReference;
}

void TextStyleOptionsManager::SetReferenceGlyphDelta(const Lettrix::CGlyphAttsDelta& delta)
{
    setReferenceGlyph(delta);
}

void TextStyleOptionsManager::SetReferenceGlyphRange(const Lettrix::CGlyphAttsRange& range)
{
    const Lettrix::CRoot* root = m_owner ? m_owner->GetTextRoot() : nullptr;
    if (!root)
        return;
    setReferenceGlyph(*range.GetDelta(root->GetStyleSheet()));
}

void TextStyleOptionsManager::setReferenceGlyph(const Lettrix::CGlyphAttsDelta& delta)
{
    m_glyphReference = delta.GetShared();
    m_glyphEdit = m_mode == kModeSelection ? Lettrix::CGlyphAttsDelta::Make()->GetShared() : m_glyphReference;
}

CRect TextStyleOptionsManager::GetSwatchRect() const
{
    if (!IsPreviewRectEmpty())
        return m_swatchRect;
    // With no preview rectangle the swatch is a square ten times the effective font size on a
    // side: a size of 12000 gives 120000 by 120000.
    const int side = 10 * BuildGlyphAtts().Get(Lettrix::GlyphIntSize);
    return CRect(0, 0, side, side);
}

// ---- Effective attributes ----

QString TextStyleOptionsManager::paraStyleName() const
{
    // The edit is asked before the reference, so a style chosen in this dialog wins over the one
    // the text came with.
    for (const auto& delta : {m_paraEdit, m_paraReference}) {
        if (delta && delta->Contains(Lettrix::ParaStringStyle))
            return delta->Get(Lettrix::ParaStringStyle, QString());
    }
    const Lettrix::CRoot* root = m_owner ? m_owner->GetTextRoot() : nullptr;
    return root ? root->GetStyleSheet().GetDefaultParaStyleName() : QString();
}

QString TextStyleOptionsManager::glyphStyleName() const
{
    for (const auto& delta : {m_glyphEdit, m_glyphReference}) {
        if (delta && delta->Contains(Lettrix::GlyphStringCharStyle))
            return delta->Get(Lettrix::GlyphStringCharStyle, QString());
    }
    const Lettrix::CRoot* root = m_owner ? m_owner->GetTextRoot() : nullptr;
    return root ? root->GetStyleSheet().GetDefaultGlyphStyleName() : QString();
}

Lettrix::CGlyphAttsFlat TextStyleOptionsManager::BuildGlyphAtts() const
{
    // The order decides which value wins: style sheet first, then reference, then edit. If the
    // sheet gives a size of 12000, the reference 10000 and the edit 14000, the result is 14000.
    // Without a text root the flat set keeps its own starting values beneath the deltas.
    Lettrix::CGlyphAttsFlat flat;
    if (const Lettrix::CRoot* root = m_owner ? m_owner->GetTextRoot() : nullptr)
        root->GetStyleSheet().FillGlyphAtts(flat, paraStyleName(), glyphStyleName());
    m_glyphReference->ApplyTo(flat);
    m_glyphEdit->ApplyTo(flat);
    return flat;
}

Lettrix::CParaAttsFlat TextStyleOptionsManager::BuildParaAtts() const
{
    Lettrix::CParaAttsFlat flat;
    if (const Lettrix::CRoot* root = m_owner ? m_owner->GetTextRoot() : nullptr)
        root->GetStyleSheet().FillParaAtts(flat, paraStyleName());
    m_paraReference->ApplyTo(flat);
    m_paraEdit->ApplyTo(flat);
    return flat;
}

// ---- The tree ----

BOOL TextStyleOptionsManager::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_tree.Attach(qobject_cast<QTreeWidget*>(GetDlgItem(kTreeId)));
    // The handlers are in place before any selection is made, because the first page too is loaded
    // and shown through them.
    m_tree.OnSelChanging([this](HTREEITEM oldItem, HTREEITEM newItem) { return selectionChanging(oldItem, newItem); });
    m_tree.OnSelChanged([this](HTREEITEM, HTREEITEM newItem) { selectionChanged(newItem); });
    if (auto* help = qobject_cast<QAbstractButton*>(GetDlgItem(kHelpId)))
        QObject::connect(help, &QAbstractButton::clicked, help, [this] { OnHelp(); });
    if (QWidget* band = GetDlgItem(kHeaderId)) {
        if (auto* label = qobject_cast<QLabel*>(band))
            label->clear();
        band->installEventFilter(new TextStyleHeaderPainter(band, *this));
    }
    createPages();
    widenTreeToItsTitles();
    // Every page gets values now, not only the one shown first: OnOK and OnCancel also question
    // pages the user never opened.
    for (const auto& page : m_pages)
        loadPage(*page);

    const TextStyleRememberedPage remembered = textStyleLastPages()[m_contextPage];
    // A remembered page that refuses to show now (the drop cap's own pages without a cap) gives way to the
    // context page, and that to the first page.
    std::vector<TextStylesOptionsManagerPage*> candidates;
    if (remembered.id != 0)
        candidates.push_back(FindPage(remembered.id, remembered.occurrence));
    candidates.push_back(FindPage(m_contextPage));
    candidates.push_back(m_pages.empty() ? nullptr : m_pages.front().get());
    for (TextStylesOptionsManagerPage* page : candidates) {
        if (page && ShowPage(page))
            break;
    }
    QApplication::restoreOverrideCursor();
    return TRUE;
}

// The tree is as wide as its longest title needs ("Alignment and Spacing" under Paragraph); what stands to its
// right moves over and the dialog grows by as much.
void TextStyleOptionsManager::widenTreeToItsTitles()
{
    QTreeWidget* tree = m_tree.GetWidget();
    QDialog* window = GetDialogWindow();
    if (!tree || !window)
        return;
    const QFontMetrics metrics(tree->font());
    int needed = 0;
    std::function<void(QTreeWidgetItem*, int)> measure = [&](QTreeWidgetItem* item, int depth) {
        needed = std::max(needed, metrics.horizontalAdvance(item->text(0)) + tree->indentation() * (depth + 1));
        for (int i = 0; i < item->childCount(); ++i)
            measure(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        measure(tree->topLevelItem(i), 0);
    constexpr int kTextMargins = 16;   // the item's own margins and the focus frame
    const int chrome = tree->width() - tree->viewport()->width();
    // The chrome is what the tree's frame and scroll bar take from its width. With 170 needed, a
    // chrome of 4 and a tree 150 wide, the growth is 170 + 16 + 4 - 150 = 40; a tree already wide
    // enough is not made narrower.
    const int delta = needed + kTextMargins + chrome - tree->width();
    if (delta <= 0)
        return;
    const int rightOfTree = tree->geometry().right();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != tree && child->x() > rightOfTree)
            child->move(child->x() + delta, child->y());
    tree->resize(tree->width() + delta, tree->height());
    window->resize(window->width() + delta, window->height());
}

void TextStyleOptionsManager::createPages()
{
    using Font = TextStyleOptionsFont;
    using Spacing = TextStyleOptionsCharSpacing;
    if (m_mode == kModeSelection) {
        const HTREEITEM character = addGroup(QStringLiteral("Character"), TVI_ROOT);
        addPage(std::make_unique<Font>(m_owner, this, Font::kModeCharacter), character);
        addPage(std::make_unique<Spacing>(m_owner, this, Spacing::kModeCharacter), character);
        const HTREEITEM openType = addGroup(QStringLiteral("OpenType"), character);
        addPage(std::make_unique<TextStyleOptionsOtAlternates>(m_owner, this), openType);
        addPage(std::make_unique<TextStyleOptionsOtNumeric>(m_owner, this), openType);
        addPage(std::make_unique<TextStyleOptionsOtCapitals>(m_owner, this), openType);
        addPage(std::make_unique<TextStyleOptionsOpenType>(m_owner, this), openType);
        addPage(std::make_unique<TextStyleOptionsLanguage>(m_owner, this), character);
        m_tree.Expand(character);
    }
    if (m_mode == kModeInitialWords)
        addPage(std::make_unique<Font>(m_owner, this, Font::kModeInitialWords), TVI_ROOT);
    if (!m_paragraphPages)
        return;
    const HTREEITEM paragraph = addGroup(QStringLiteral("Paragraph"), TVI_ROOT);
    addPage(std::make_unique<PFOptionsSpacing>(m_owner, this), paragraph);
    addPage(std::make_unique<PFOptionsJustify>(m_owner, this), paragraph);
    addPage(std::make_unique<PFOptionsBreaks>(m_owner, this), paragraph);
    addPage(std::make_unique<PFOptionsInitialWords>(m_owner, this), paragraph);
    m_tree.Expand(paragraph);
    addPage(std::make_unique<TextStyleTabOptions>(m_owner, this), TVI_ROOT);
    addPage(std::make_unique<TextStyleBulletOptions>(m_owner, this), TVI_ROOT);
    auto dropCap = std::make_unique<TextStyleDropCap>(m_owner, this);
    TextStyleDropCap* dropCapPage = dropCap.get();
    addPage(std::move(dropCap), TVI_ROOT);
    if (const HTREEITEM dropCapItem = dropCapPage->GetTreeItem()) {
        // In selection mode the text's own pages come first, so these are occurrence 1 of their
        // templates; without the character pages the Spacing page here is occurrence 0.
        addPage(std::make_unique<Font>(m_owner, this, Font::kModeDropCap), dropCapItem);
        addPage(std::make_unique<Spacing>(m_owner, this, Spacing::kModeDropCap), dropCapItem);
    }
}

HTREEITEM TextStyleOptionsManager::addGroup(const QString& title, HTREEITEM parent)
{
    return m_tree.InsertItem(title, parent);
}

// The page's window takes the placeholder's place, hidden until its item is chosen.
void TextStyleOptionsManager::addPage(std::unique_ptr<TextStylesOptionsManagerPage> page, HTREEITEM parent)
{
    const QWidget* frame = GetDlgItem(kPageFrameId);
    if (!frame || !page->CreatePage(this, frame->geometry()))
        return;
    const HTREEITEM item = m_tree.InsertItem(page->GetTitle(), parent);
    page->SetTreeItem(item);
    // The item holds a plain pointer while m_pages owns the page. Moving the owner into the vector
    // does not move the page, so the pointer stays good as long as m_pages keeps it.
    m_tree.SetItemData(item, reinterpret_cast<std::intptr_t>(page.get()));
    m_pages.push_back(std::move(page));
}

TextStylesOptionsManagerPage* TextStyleOptionsManager::pageOfItem(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    if (auto* page = reinterpret_cast<TextStylesOptionsManagerPage*>(m_tree.GetItemData(item)))
        return page;
    // A group has no page of its own and stands for its first child's: Character shows the Font
    // page, for example. Only one level is searched.
    const HTREEITEM child = m_tree.GetChildItem(item);
    return child ? reinterpret_cast<TextStylesOptionsManagerPage*>(m_tree.GetItemData(child)) : nullptr;
}

TextStylesOptionsManagerPage* TextStyleOptionsManager::FindPage(UINT id, int occurrence) const
{
    for (const auto& page : m_pages) {
        // The count goes down only on pages whose template matches. Looking for occurrence 1, the
        // first match compares 1 with 0 and moves on, and the second compares 0 with 0 and is
        // returned.
        if (page->GetID() == id && occurrence-- == 0)
            return page.get();
    }
    return nullptr;
}

bool TextStyleOptionsManager::ShowPage(TextStylesOptionsManagerPage* page)
{
    return page && SelectItem(page->GetTreeItem());
}

bool TextStyleOptionsManager::SelectItem(HTREEITEM item)
{
    // The selection is read back as well, because a page that refuses leaves the old item
    // selected.
    return item && m_tree.SelectItem(item) && m_tree.GetSelectedItem() == item;
}

// Recolours the direct children of the item, not the item itself, and only their text: they can
// still be selected, and it is a page's OnSetActive that may refuse.
void TextStyleOptionsManager::SetItemsEnabledLook(HTREEITEM item, bool enabled)
{
    QTreeWidget* tree = m_tree.GetWidget();
    if (!tree || !item)
        return;
    const QColor colour = tree->palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
        textStyleTreeItem(child)->setForeground(0, colour);
}

bool TextStyleOptionsManager::IsItemEnabledLook(HTREEITEM item) const
{
    const QTreeWidget* tree = m_tree.GetWidget();
    // The look is read back from the item's colour. Here the item itself is tested, not its
    // children, and a missing tree or item counts as enabled.
    return !tree || !item
           || textStyleTreeItem(item)->foreground(0).color() != tree->palette().color(QPalette::Disabled, QPalette::Text);
}

// ---- Changing page ----

void TextStyleOptionsManager::loadPage(TextStylesOptionsManagerPage& page)
{
    page.LoadParaAtts(BuildParaAtts());
    page.LoadGlyphAtts(BuildGlyphAtts());
}

// Only what the page changed enters the edits: the page writes into copies of the effective attributes and the
// difference is added to the edit deltas.
void TextStyleOptionsManager::applyPage(TextStylesOptionsManagerPage& page)
{
    // Both sets are taken before the page writes anything. If the size is 12000 and the page
    // stores 14000, the difference holds the size alone, and adding it to the edit replaces an
    // earlier size there and leaves its other values be.
    const Lettrix::CGlyphAttsFlat glyphs = BuildGlyphAtts();
    const Lettrix::CParaAttsFlat paras = BuildParaAtts();
    Lettrix::CGlyphAttsFlat newGlyphs = glyphs;
    Lettrix::CParaAttsFlat newParas = paras;
    page.SaveParaAtts(newParas);
    page.SaveGlyphAtts(newGlyphs);
    // Set after the page has saved, so it holds whatever the page wrote; it reaches the edit only
    // where the effective value was not 4 already.
    newGlyphs.Set(Lettrix::GlyphIntOutPrecision, 4);
    if (m_paraEdit) {
        CPtr<Lettrix::CParaAttsDelta> edit = m_paraEdit->GetMutable();
        Lettrix::Delta(newParas, paras)->AddTo(*edit);
        m_paraEdit = edit->GetShared();
    }
    CPtr<Lettrix::CGlyphAttsDelta> edit = m_glyphEdit->GetMutable();
    Lettrix::Delta(newGlyphs, glyphs)->AddTo(*edit);
    m_glyphEdit = edit->GetShared();
}

bool TextStyleOptionsManager::selectionChanging(HTREEITEM oldItem, HTREEITEM newItem)
{
    TextStylesOptionsManagerPage* oldPage = pageOfItem(oldItem);
    TextStylesOptionsManagerPage* newPage = pageOfItem(newItem);
    // True vetoes the change and false lets it happen. A group and its first page give the same
    // page, so moving between them neither saves nor reloads it.
    if (oldPage == newPage)
        return false;
    if (oldPage) {
        if (!oldPage->OnKillActive())
            return true;
        // This comes before the new page is loaded, which reads the edits and would otherwise show
        // values without the old page's changes.
        applyPage(*oldPage);
    }
    if (newPage) {
        loadPage(*newPage);
        // The page decides after loading, from current values. If it refuses, the old page is
        // still visible and still the active one, because windows and m_activePage change only
        // further down.
        if (!newPage->OnSetActive())
            return true;
        newPage->UpdateParaPreview();
    }
    if (oldPage)
        oldPage->ShowWindow(SW_HIDE);
    if (newPage)
        newPage->ShowWindow(SW_SHOW);
    m_activePage = newPage;
    return false;
}

void TextStyleOptionsManager::selectionChanged(HTREEITEM newItem)
{
    updateHeader();
    const TextStylesOptionsManagerPage* page = pageOfItem(newItem);
    // A page is remembered only if it belongs to the context, or if there is none. With the Font
    // page as context, choosing Spacing under Character is remembered, since Font is that group's
    // first page; choosing the tabs page leaves the remembered page alone.
    if (page && (m_contextPage == 0 || page->GetID() == m_contextPage || isInContextGroup(*page)))
        textStyleLastPages()[m_contextPage] = {page->GetID(), occurrenceOf(*page)};
}

// Whether the first page under the page's top-level item is the context page.
bool TextStyleOptionsManager::isInContextGroup(const TextStylesOptionsManagerPage& page) const
{
    HTREEITEM top = page.GetTreeItem();
    if (!top || !m_tree.GetParentItem(top))
        return false;
    while (const HTREEITEM parent = m_tree.GetParentItem(top))
        top = parent;
    const TextStylesOptionsManagerPage* first = pageOfItem(top);
    return first && first->GetID() == m_contextPage;
}

// The counterpart of FindPage: the pages created earlier with the same template give the number,
// so feeding the result back there finds this page again.
int TextStyleOptionsManager::occurrenceOf(const TextStylesOptionsManagerPage& page) const
{
    int occurrence = 0;
    for (const auto& other : m_pages) {
        if (other.get() == &page)
            break;
        if (other->GetID() == page.GetID())
            ++occurrence;
    }
    return occurrence;
}

UINT TextStyleOptionsManager::GetLastPage(UINT contextPage)
{
    const auto found = textStyleLastPages().find(contextPage);
    return found == textStyleLastPages().end() ? 0 : found->second.id;
}

void TextStyleOptionsManager::ForgetLastPages()
{
    textStyleLastPages().clear();
}

QString TextStyleOptionsManager::GetHeaderTitle() const
{
    return m_activePage ? m_activePage->GetTitle() : QString();
}

QString TextStyleOptionsManager::GetHeaderDescription() const
{
    return m_activePage ? m_activePage->GetDescription() : QString();
}

// The band shows the new page's title and description at once.
void TextStyleOptionsManager::updateHeader()
{
    if (QWidget* band = GetDlgItem(kHeaderId))
        band->repaint();
}

// ---- Ending ----

void TextStyleOptionsManager::OnOK()
{
    if (m_activePage) {
        // The open page is the only one whose changes may not be in the edits yet, the others
        // having been applied when they were left. A refusal keeps the dialog open.
        if (!m_activePage->OnKillActive())
            return;
        applyPage(*m_activePage);
    }
    for (const auto& page : m_pages) {
        if (!page->OnKillActive())
            return;
        page->OnOK();
    }
    CDialog::OnOK();
}

void TextStyleOptionsManager::OnCancel()
{
    // Nothing is applied on this path, so the open page's latest values stay out of the edits, but
    // changes from pages left earlier are already in them.
    for (const auto& page : m_pages) {
        if (!page->OnKillActive())
            return;
        page->OnCancel();
    }
    CDialog::OnCancel();
}

BOOL TextStyleOptionsManager::DestroyWindow()
{
    // The handlers go first: a selection change while the tree is torn down would otherwise save
    // and load pages whose windows are being destroyed.
    m_tree.OnSelChanging({});
    m_tree.OnSelChanged({});
    m_activePage = nullptr;
    for (const auto& page : m_pages) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
    }
    return OCBaseDialog::DestroyWindow();
}

void TextStyleOptionsManager::OnHelp()
{
    OCWinHelp(kTextStyleHelpContext, HELP_CONTEXT);
}
