/*
 * Keeps one group's items in step with the text. When its popup is about to open, the entry
 * notifies the site and then asks for another update pass; Rebuild is meant to run in between,
 * with the text's attributes. After some early exits it collects the alternates, then either
 * redraws the pictures of the existing items or replaces the items. No list of items is kept: they
 * are recognised by standing directly behind the entry with an id in its row's range. Enabled
 * state and the visibility of all groups on the bar are settled last, from m_entries.
 */
#include "controls/XtpOpenTypeFeatureListButton.h"

#include "controls/StoryPreviewChar.h"
#include "controls/XtpOpenTypeFeatureButton.h"
#include "platform/common/OCResString.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/ui/XTPImageManager.h"
#include "platform/ui/XTPPaintManager.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <QWidgetAction>

namespace {

constexpr const char* kFeatureListClassName = "XtpOpenTypeFeatureListButton";

// a weighted by weight, b by the rest.
QColor featureGroupBlend(const QColor& a, const QColor& b, double weight)
{
    // Adding 0.5 before the cut to int rounds to the nearest value: 200 and 100 at weight 0.3 give
    // 130.5, so 130.
    const auto mix = [weight](int x, int y) { return int(x * weight + y * (1.0 - weight) + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// A group entry in a popup: while enabled a band in the highlight colour with the caption on it, heading the
// alternates below; disabled, a greyed caption as a menu item shows it. A click runs the entry's command.
class FeatureGroupHeading : public QWidget {
public:
    FeatureGroupHeading(QAction* action, QWidget* parent) : QWidget(parent), m_action(action)
    {
        // Where no icon text was set, Qt derives it from the text without the mnemonic ampersand,
        // which a plain drawText would show.
        setAccessibleName(action->iconText());
        // The heading is the connection's context, so the connection ends with it. A new caption
        // can change the width, hence the geometry update beside the repaint.
        QObject::connect(action, &QAction::changed, this, [this] {
            setAccessibleName(m_action->iconText());
            updateGeometry();
            update();
        });
    }
    // As wide as the caption after the popup's gap, with the text offset after it; as tall as a plain item.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const QString caption = m_action ? m_action->iconText() : QString();
        const QMenu* menu = qobject_cast<const QMenu*>(parentWidget());
        if (!menu)
            return {metrics.horizontalAdvance(caption), metrics.height()};
        return {metrics.horizontalAdvance(caption) + CXTPPaintManager::GetPopupBarGap(*menu)
                    + CXTPPaintManager::GetPopupBarTextOffset(*menu),
                CXTPPaintManager::GetPopupBarItemHeight(*menu, caption)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The QPointer turns null if the action is destroyed before the widget, which then paints
        // nothing.
        if (!m_action)
            return;
        QPainter painter(this);
        const QPalette& colours = palette();
        const bool enabled = m_action->isEnabled();
        if (enabled)
            paintBand(painter, colours);
        painter.setPen(enabled ? colours.color(QPalette::ButtonText) : colours.color(QPalette::Disabled, QPalette::Text));
        const QMenu* menu = qobject_cast<const QMenu*>(parentWidget());
        // sizeHint adds the same gap to the caption's width, so the shifted caption still fits.
        const int gap = menu ? CXTPPaintManager::GetPopupBarGap(*menu) : 0;
        painter.drawText(rect().adjusted(gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_action->iconText());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !m_action
            || !m_action->isEnabled())
            return;
        // Closing the popups may destroy the action or this widget, so the action is held in a
        // local QPointer and no member is touched after the loop. The loop closes nested popups
        // too, and the command starts only when none is left open.
        const QPointer<QAction> action = m_action;
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (action)
            action->trigger();
    }

private:
    void paintBand(QPainter& painter, const QPalette& colours) const
    {
        const QColor highlight = colours.color(QPalette::Highlight);
        const QColor face = colours.color(QPalette::Button);
        const QColor shadow = colours.color(QPalette::Dark);
        const QColor light = featureGroupBlend(highlight, face, 0.3);
        const QColor middle = featureGroupBlend(highlight, face, 0.7);
        const int w = width();
        const int h = height();
        // The halves and the last line share the height without overlap: with h = 25, half is 12,
        // the top covers rows 0 to 11, the bottom rows 12 to 23, and the edge row 24.
        const int half = h / 2;
        QLinearGradient top(0, 0, 0, half);
        top.setColorAt(0, highlight);
        top.setColorAt(1, middle);
        painter.fillRect(QRect(0, 0, w, half), top);
        QLinearGradient bottom(0, half, 0, h - 1);
        bottom.setColorAt(0, middle);
        bottom.setColorAt(1, light);
        painter.fillRect(QRect(0, half, w, h - 1 - half), bottom);
        // The one-pixel light edge goes over row 0 of the gradient, so it has to be painted after
        // it.
        painter.fillRect(QRect(0, 0, w, 1), light);
        painter.fillRect(QRect(0, h - 1, w, 1), featureGroupBlend(highlight, shadow, 0.5));
    }

    QPointer<QAction> m_action;
};

class FeatureGroupAction : public QWidgetAction {
public:
    using QWidgetAction::QWidgetAction;

protected:
    // The parent handed in by a menu is the menu itself; the heading casts parentWidget() to QMenu
    // to find its gap and height.
    QWidget* createWidget(QWidget* parent) override { return new FeatureGroupHeading(this, parent); }
};

} // namespace

XtpOpenTypeFeatureListButton::XtpOpenTypeFeatureListButton() { m_className = kFeatureListClassName; }

// Defined here, where StoryPreviewChar is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
XtpOpenTypeFeatureListButton::~XtpOpenTypeFeatureListButton() = default;

void XtpOpenTypeFeatureListButton::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kFeatureListClassName)))
        CXTPControlFactory::Register(kFeatureListClassName, [] { return std::make_unique<XtpOpenTypeFeatureListButton>(); });
}

QString XtpOpenTypeFeatureListButton::ItemCaption(UINT id)
{
    // An id without a string gives an empty caption. "Group\nItem" gives "Item", and a string
    // without a line break is used whole.
    const QString text = OCResString::Exists(id) ? LoadResString(id) : QString();
    const qsizetype newline = text.indexOf(u'\n');
    return newline < 0 ? text : text.mid(newline + 1);
}

QAction* XtpOpenTypeFeatureListButton::createAction(QWidget* bar)
{
    const CXTPCommandBar* parent = GetParent();
    if (!parent || parent->IsToolBar())
        return CXTPControlButton::createAction(bar);
    return new FeatureGroupAction(bar);
}

void XtpOpenTypeFeatureListButton::attachedTo(CXTPCommandBar& bar)
{
    auto* menu = qobject_cast<QMenu*>(bar.GetWidget());
    // A tool bar's widget is no QMenu, so nothing is connected there. The flag keeps a repeated
    // attachment from connecting twice, which would send two notices for one opening.
    if (!menu || m_connected)
        return;
    m_connected = true;
    // The popup's own update pass runs first; the items made here then get theirs. The control's action is the
    // context: a group removed from its menu stops listening with it.
    QObject::connect(menu, &QMenu::aboutToShow, GetAction(), [this] {
        NotifySite(XTP_LBN_POPUP);
        // This must come after the notice, because Rebuild may just have replaced the items. The
        // parent is fetched at each opening rather than captured.
        if (CXTPCommandBar* parent = GetParent(); parent && parent->GetCommandBars())
            parent->GetCommandBars()->UpdateControls(*parent);
    });
}

std::vector<CXTPControl*> XtpOpenTypeFeatureListButton::GetItems() const
{
    std::vector<CXTPControl*> items;
    const OpenTypeFeatureControls::OpenTypeFeatureRow* row = OpenTypeFeatureControls::FindFeatureRow(UINT(GetID()));
    CXTPCommandBar* parent = GetParent();
    if (!row || !parent)
        return items;
    CXTPControls* controls = parent->GetControls();
    int at = 0;
    while (at < controls->GetCount() && controls->GetAt(at) != this)
        ++at;
    // The scan starts behind this entry and ends at the first foreign id, so anything placed
    // between the items would cut the run short. If the entry is not on the bar, the index is
    // already past the end and the result is empty.
    for (++at; at < controls->GetCount(); ++at) {
        CXTPControl* item = controls->GetAt(at);
        const UINT id = UINT(item->GetID());
        if (id < row->firstItem || id > row->lastItem)
            break;
        items.push_back(item);
    }
    return items;
}

void XtpOpenTypeFeatureListButton::removeItems()
{
    CXTPCommandBar* parent = GetParent();
    if (!parent)
        return;
    // The pointers are collected first and each index is looked up anew, since a removal shifts
    // the controls behind it.
    const std::vector<CXTPControl*> items = GetItems();
    CXTPControls* controls = parent->GetControls();
    for (CXTPControl* item : items) {
        for (int at = 0; at < controls->GetCount(); ++at) {
            if (controls->GetAt(at) == item) {
                controls->Remove(at);
                break;
            }
        }
    }
}

void XtpOpenTypeFeatureListButton::Rebuild(const Lettrix::CGlyphAttsFlat* atts)
{
    using namespace OpenTypeFeatureControls;
    const OpenTypeFeatureRow* row = FindFeatureRow(UINT(GetID()));
    CXTPCommandBar* parent = GetParent();
    if (!row || !parent)
        return;
    // Customising is handled before the hot check, so a hot item does not hold it up.
    if (const CXTPCommandBars* bars = parent->GetCommandBars(); bars && bars->IsCustomizeMode()) {
        showForCustomizing();
        return;
    }
    // Leaving before the snapshot is stored keeps the change pending: the next call without a hot
    // item still sees different attributes and does the work.
    if (XtpOpenTypeFeatureButton::AnyHot(*parent))
        return;
    // No text twice running counts as the same text. m_dirty starts true, so the very first call
    // gets through even then.
    const bool sameText = atts ? m_snapshot && *m_snapshot == *atts : !m_snapshot;
    if (sameText && !m_dirty)
        return;
    m_snapshot = atts ? std::optional(*atts) : std::nullopt;
    std::vector<FeatureEntry> entries = CollectFeatures(*row, atts);
    // Samples show the text as it is: other attributes with the same alternates draw them anew. Whether a word
    // is spelt right changes nothing in them.
    std::optional<Lettrix::CGlyphAttsFlat> sampleAtts;
    if (row->sample && atts) {
        sampleAtts = *atts;
        // With the spelling status levelled to 0, attributes that differ only in it compare equal
        // and cause no redrawing.
        sampleAtts->Set(Lettrix::GlyphIntSpellStatus, 0);
    }
    // Only for unchanged alternates; otherwise the branch below makes new items with fresh
    // samples. Keeping the items avoids a new layout when, say, just the font size changes.
    if (entries == m_entries && !m_dirty && sampleAtts != m_sampleAtts && sampleAtts)
        redrawSamples(*sampleAtts);
    m_sampleAtts = sampleAtts;
    if (entries != m_entries || m_dirty) {
        removeItems();
        m_entries = std::move(entries);
        CXTPControls* controls = parent->GetControls();
        int at = 0;
        while (at < controls->GetCount() && controls->GetAt(at) != this)
            ++at;
        // The row caps the number of items, while m_entries keeps every alternate: 25 entries with
        // an ItemCount of 20 give 20 items.
        const int count = std::min(row->ItemCount(), int(m_entries.size()));
        // Samples show in popups only; a tool bar's items keep their captions.
        const bool samples = row->sample && atts && !parent->IsToolBar();
        for (int n = 0; n < count; ++n) {
            const FeatureEntry& entry = m_entries[size_t(n)];
            const UINT id = ItemIdFor(*row, entry, n);
            if (samples) {
                addSampleItem(id, at + 1 + n, *atts, entry);
                continue;
            }
            // A plain item still tells the site when it is hot.
            auto made = std::make_unique<XtpOpenTypeFeatureButton>();
            made->SetID(int(id));
            // Items go in one after another directly behind the entry: with the entry at 4, they
            // are asked for at 5, 6, 7. GetItems relies on this unbroken run.
            CXTPControl* item = controls->Add(std::move(made), at + 1 + n);
            if (!item)
                continue;
            item->SetCaption(ItemCaption(id));
            if (CXTPCommandBars* bars = parent->GetCommandBars()) {
                if (const QIcon icon = bars->GetImageManager() ? bars->GetImageManager()->GetIcon(id) : QIcon(); !icon.isNull())
                    item->GetAction()->setIcon(icon);
            }
        }
    }
    m_dirty = false;
    // The enabled state also chooses the heading's look in a popup, band or greyed caption.
    SetEnabled(!m_entries.empty());
    updateVisibility();
}

// The entry alone under the whole string of its command, shown whatever the text offers; everything is laid out
// afresh once customising ends.
void XtpOpenTypeFeatureListButton::showForCustomizing()
{
    removeItems();
    m_entries.clear();
    m_snapshot.reset();
    m_sampleAtts.reset();
    // Needed besides the resets: without it, a following call with no text would match the empty
    // snapshot and return early, leaving the customising caption's entry without its state and
    // visibility worked out again.
    m_dirty = true;
    const UINT id = UINT(GetID());
    SetCaption(OCResString::Exists(id) ? LoadResString(id) : QString());
    SetVisible(true);
}

COLORREF XtpOpenTypeFeatureListButton::sampleInk() const
{
    const CXTPCommandBar* parent = GetParent();
    const QWidget* bar = parent ? parent->GetWidget() : nullptr;
    // Read from the bar's palette whenever a sample is drawn; black serves when there is no bar
    // widget.
    const QColor text = bar ? bar->palette().color(QPalette::WindowText) : QColor(Qt::black);
    return RGB(BYTE(text.red()), BYTE(text.green()), BYTE(text.blue()));
}

void XtpOpenTypeFeatureListButton::addSampleItem(UINT id, int before, const Lettrix::CGlyphAttsFlat& atts,
                                                 const OpenTypeFeatureControls::FeatureEntry& entry)
{
    CXTPCommandBar* parent = GetParent();
    auto made = std::make_unique<XtpOpenTypeFeatureButton>();
    made->SetID(int(id));
    // The cast rests on Add returning the control it was given, which was made as this class just
    // above.
    auto* item = static_cast<XtpOpenTypeFeatureButton*>(parent->GetControls()->Add(std::move(made), before));
    if (!item)
        return;
    item->SetCaption(ItemCaption(id));
    if (!m_sampler)
        m_sampler = XtpOpenTypeFeatureButton::MakeSampler();
    item->SetSample(XtpOpenTypeFeatureButton::RenderSample(*m_sampler, atts, entry.feature, entry.alternate,
                                                           XtpOpenTypeFeatureButton::kSampleHeight, sampleInk()));
}

void XtpOpenTypeFeatureListButton::redrawSamples(const Lettrix::CGlyphAttsFlat& atts)
{
    const std::vector<CXTPControl*> items = GetItems();
    // The nth item belongs to the nth entry, as Rebuild laid them out. The shorter list ends the
    // loop, since capped or failed items leave fewer items than entries.
    for (std::size_t n = 0; n < items.size() && n < m_entries.size(); ++n) {
        // GetItems goes by id alone, so the class is checked before a picture is set.
        auto* item = dynamic_cast<XtpOpenTypeFeatureButton*>(items[n]);
        if (!item)
            continue;
        if (!m_sampler)
            m_sampler = XtpOpenTypeFeatureButton::MakeSampler();
        item->SetSample(XtpOpenTypeFeatureButton::RenderSample(*m_sampler, atts, m_entries[n].feature,
                                                               m_entries[n].alternate,
                                                               XtpOpenTypeFeatureButton::kSampleHeight, sampleInk()));
    }
}

bool XtpOpenTypeFeatureListButton::anyGroupHasFeatures() const
{
    CXTPCommandBar* parent = GetParent();
    if (!parent)
        return false;
    CXTPControls* controls = parent->GetControls();
    for (int at = 0; at < controls->GetCount(); ++at) {
        const auto* group = dynamic_cast<const XtpOpenTypeFeatureListButton*>(controls->GetAt(at));
        if (group && !group->m_entries.empty())
            return true;
    }
    return false;
}

// Every group of the menu decides again: one group gaining alternates hides the empty ones.
void XtpOpenTypeFeatureListButton::updateVisibility()
{
    CXTPCommandBar* parent = GetParent();
    if (!parent)
        return;
    // Worked out once for the whole bar, this group included, so Rebuild must have stored its new
    // m_entries before.
    const bool any = anyGroupHasFeatures();
    CXTPControls* controls = parent->GetControls();
    for (int at = 0; at < controls->GetCount(); ++at) {
        auto* group = dynamic_cast<XtpOpenTypeFeatureListButton*>(controls->GetAt(at));
        if (!group)
            continue;
        // With 3 alternates in one group and none in another, a popup shows the first entry and
        // hides the second. A tool bar hides both and leaves just the items; entries appear there
        // only while all groups are empty.
        if (parent->IsToolBar())
            group->SetVisible(group->m_entries.empty() && !any);
        else
            group->SetVisible(!group->m_entries.empty() || !any);
    }
}
