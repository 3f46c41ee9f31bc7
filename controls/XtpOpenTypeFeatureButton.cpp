#include "controls/XtpOpenTypeFeatureButton.h"

#include "controls/OpenTypeFeatureControls.h"
#include "controls/StoryPreviewChar.h"
#include "platform/common/OCResString.h"
#include "platform/fonts/GlyphSubstitutionRules.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/OpenTypeAtt.h"
#include "platform/ui/XTPPaintManager.h"

#include <QAction>
#include <QColor>
#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QToolBar>
#include <QWidgetAction>

#include <algorithm>

namespace {

constexpr const char* kFeatureButtonClassName = "XtpOpenTypeFeatureButton";
// Room after a sample.
constexpr int kFeatureSampleRightPad = 4;
constexpr int kFeatureSampleRenderWidth = 480;

// The sample, drawn in ink over transparency, in another ink (the highlighted text's under the pointer).
QImage featureSampleInk(const QImage& sample, const QColor& ink)
{
    QImage inked = sample.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&inked);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(inked.rect(), ink);
    return inked;
}

// The row of a popup that shows a sample: the menu's highlight under the pointer or keyboard, a check mark
// before the sample when the alternate is on, the sample greyed while the font lacks the alternate.
class FeatureSampleRow : public QWidget {
public:
    FeatureSampleRow(QAction* action, XtpOpenTypeFeatureButton* button, QWidget* parent)
        : QWidget(parent), m_action(action), m_button(button)
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        QObject::connect(action, &QAction::changed, this, [this] {
            setToolTip(m_action->text());
            update();
        });
    }
    void SetSample(const QImage& sample)
    {
        m_sample = sample;
        updateGeometry();
        update();
    }
    // The pointer or the keyboard is on the row.
    bool IsSelected() const { return m_pointer || m_keyboard; }
    // The sample after the popup's gap, as a plain item's caption stands.
    QSize sizeHint() const override
    {
        const int sample = m_sample.isNull() ? 0 : int(m_sample.width() / m_sample.devicePixelRatio()) + kFeatureSampleRightPad;
        return {gap() + sample, XtpOpenTypeFeatureButton::kSampleHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool enabled = m_action && m_action->isEnabled();
        const bool hot = enabled && m_button && m_button->IsHot();
        if (hot)
            painter.fillRect(rect(), palette().color(QPalette::Highlight));
        if (m_action && m_action->isChecked()) {
            QStyleOptionMenuItem check;
            check.initFrom(this);
            check.rect = QRect(std::max(0, (gap() - 16) / 2), (height() - 16) / 2, 16, 16);
            check.state = QStyle::State_On | QStyle::State_Enabled;
            check.checkType = QStyleOptionMenuItem::NonExclusive;
            check.checked = true;
            style()->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &check, &painter, this);
        }
        if (m_sample.isNull())
            return;
        if (!enabled)
            painter.setOpacity(0.4);
        const int y = (height() - int(m_sample.height() / m_sample.devicePixelRatio())) / 2;
        painter.drawImage(QPoint(gap(), y),
                          hot ? featureSampleInk(m_sample, palette().color(QPalette::HighlightedText)) : m_sample);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            run();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            run();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void enterEvent(QEnterEvent*) override
    {
        m_pointer = true;
        select();
    }
    void leaveEvent(QEvent*) override
    {
        m_pointer = false;
        deselect();
    }
    void focusInEvent(QFocusEvent*) override
    {
        m_keyboard = true;
        select();
    }
    void focusOutEvent(QFocusEvent*) override
    {
        m_keyboard = false;
        deselect();
    }
    void hideEvent(QHideEvent*) override
    {
        m_pointer = m_keyboard = false;
        deselect();
    }

private:
    int gap() const { return m_button ? m_button->PopupGap() : 0; }
    void select()
    {
        if (m_button)
            m_button->SetHot();
        update();
    }
    // The pointer leaves one row before it enters the next: the list decides once both have arrived.
    void deselect()
    {
        update();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_button && !IsSelected())
                    m_button->OnDeselected();
            },
            Qt::QueuedConnection);
    }
    // As an ordinary item: the command runs and the menus close.
    void run()
    {
        if (!m_action || !m_action->isEnabled())
            return;
        const QPointer<QAction> action = m_action;
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (action)
            action->trigger();
    }

    QPointer<QAction> m_action;
    XtpOpenTypeFeatureButton* m_button;   // owns the action, which owns the rows
    QImage m_sample;
    bool m_pointer = false;
    bool m_keyboard = false;
};

class FeatureSampleAction : public QWidgetAction {
public:
    FeatureSampleAction(XtpOpenTypeFeatureButton* button, QObject* parent) : QWidgetAction(parent), m_button(button)
    {
    }
    void SetSample(const QImage& sample)
    {
        m_sample = sample;
        for (QWidget* row : createdWidgets())
            static_cast<FeatureSampleRow*>(row)->SetSample(sample);
    }
    bool AnyRowSelected() const
    {
        const QList<QWidget*> rows = createdWidgets();
        return std::any_of(rows.begin(), rows.end(),
                           [](const QWidget* row) { return static_cast<const FeatureSampleRow*>(row)->IsSelected(); });
    }
    void UpdateRows()
    {
        for (QWidget* row : createdWidgets())
            row->update();
    }

protected:
    QWidget* createWidget(QWidget* parent) override
    {
        auto* row = new FeatureSampleRow(this, m_button, parent);
        row->setToolTip(text());
        row->SetSample(m_sample);
        return row;
    }

private:
    XtpOpenTypeFeatureButton* m_button;
    QImage m_sample;
};

// The line alone, without the baseline the Text Style dialog's character preview draws beside it.
class FeatureSampler : public StoryPreviewChar {
protected:
    void Draw(QPainter& painter) override { StoryPreviewWnd::Draw(painter); }
};

// The text drawn in ink on paper becomes ink over transparency (each pixel's share of ink as its alpha), so the
// sample lies on the menu's own background and its highlight; cut to the columns that hold text.
QImage featureSampleLift(const QImage& image, COLORREF paper, COLORREF ink)
{
    const int p[3] = {GetRValue(paper), GetGValue(paper), GetBValue(paper)};
    const int d[3] = {GetRValue(ink) - p[0], GetGValue(ink) - p[1], GetBValue(ink) - p[2]};
    const int length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (image.isNull() || length == 0)
        return QImage();
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage lifted(source.size(), QImage::Format_ARGB32_Premultiplied);
    int left = source.width();
    int right = -1;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(lifted.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int c[3] = {qRed(in[x]) - p[0], qGreen(in[x]) - p[1], qBlue(in[x]) - p[2]};
            const int dot = c[0] * d[0] + c[1] * d[1] + c[2] * d[2];
            const int alpha = std::clamp(dot * 255 / length, 0, 255);
            out[x] = qPremultiply(qRgba(GetRValue(ink), GetGValue(ink), GetBValue(ink), alpha));
            if (alpha > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (right < left)
        return QImage();
    return lifted.copy(left, 0, right - left + 1, lifted.height());
}

// Watches a tool bar's button of a feature item: leaving or hiding it ends the item's hot state. The pointer
// leaves one button before it enters the next: the item decides once both have arrived, so that a move on to
// another feature item tells only of that one, as in menus.
class FeatureButtonLeaveWatcher : public QObject {
public:
    FeatureButtonLeaveWatcher(XtpOpenTypeFeatureButton& item, QObject* parent) : QObject(parent), m_item(item) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Enter) {
            m_inside = true;
            m_item.SetHot();
        } else if (type == QEvent::Leave || type == QEvent::Hide) {
            m_inside = false;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_inside)
                        m_item.OnLeft();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    XtpOpenTypeFeatureButton& m_item;   // owns the action, which owns this watcher
    bool m_inside = false;
};

} // namespace

XtpOpenTypeFeatureButton::XtpOpenTypeFeatureButton() { m_className = kFeatureButtonClassName; }

// The button may outlive the item for a moment as its action goes: it must not report to an item that is gone.
XtpOpenTypeFeatureButton::~XtpOpenTypeFeatureButton() { delete m_leaveWatcher.data(); }

bool XtpOpenTypeFeatureButton::ShowsSample() const
{
    const OpenTypeFeatureControls::OpenTypeFeatureRow* row = OpenTypeFeatureControls::FindFeatureRow(UINT(GetID()));
    const CXTPCommandBar* bar = GetParent();
    return row && row->sample && bar && !bar->IsToolBar();
}

int XtpOpenTypeFeatureButton::PopupGap() const
{
    const auto* popup = dynamic_cast<const CXTPPopupBar*>(GetParent());
    const QMenu* menu = popup ? popup->GetMenu() : nullptr;
    return menu ? CXTPPaintManager::GetPopupBarGap(*menu) : 0;
}

void XtpOpenTypeFeatureButton::SetSample(const QImage& sample)
{
    m_sample = sample;
    if (auto* action = dynamic_cast<FeatureSampleAction*>(GetAction()))
        action->SetSample(sample);
}

QAction* XtpOpenTypeFeatureButton::createAction(QWidget* bar)
{
    if (ShowsSample())
        return new FeatureSampleAction(this, bar);
    // A plain item is hot while the pointer or the keyboard rests on it, as a sample row is; the action goes with
    // this item, so the connections never outlive it.
    QAction* action = CXTPControlButton::createAction(bar);
    QObject::connect(action, &QAction::hovered, action, [this] { SetHot(); });
    auto* popup = dynamic_cast<CXTPPopupBar*>(GetParent());
    if (QMenu* menu = popup ? popup->GetMenu() : nullptr) {
        // Another feature item clears this one quietly as it becomes hot; anything else ends the hot state aloud.
        QObject::connect(menu, &QMenu::hovered, action, [this, action](QAction* other) {
            if (other != action)
                setHotState(false, true);
        });
        QObject::connect(menu, &QMenu::aboutToHide, action, [this] { setHotState(false, true); });
    }
    return action;
}

void XtpOpenTypeFeatureButton::attachedTo(CXTPCommandBar& bar)
{
    auto* toolBar = bar.IsToolBar() ? qobject_cast<QToolBar*>(bar.GetWidget()) : nullptr;
    QWidget* button = toolBar && GetAction() ? toolBar->widgetForAction(GetAction()) : nullptr;
    if (!button)
        return;
    // A tool button reports entering (the action's hover) but not leaving: its leave ends the hot state aloud, as
    // leaving a menu's items does. The watcher goes with the action.
    delete m_leaveWatcher.data();
    m_leaveWatcher = new FeatureButtonLeaveWatcher(*this, GetAction());
    button->installEventFilter(m_leaveWatcher);
}

bool XtpOpenTypeFeatureButton::AnyHot(const CXTPCommandBar& bar)
{
    CXTPControls* controls = const_cast<CXTPCommandBar&>(bar).GetControls();
    for (int at = 0; at < controls->GetCount(); ++at) {
        const auto* item = dynamic_cast<const XtpOpenTypeFeatureButton*>(controls->GetAt(at));
        if (item && item->IsHot())
            return true;
    }
    return false;
}

void XtpOpenTypeFeatureButton::setHotState(bool hot, bool notify)
{
    if (m_hot == hot)
        return;
    m_hot = hot;
    if (notify)
        NotifySite(hot ? kHotNotice : kColdNotice);
    if (auto* action = dynamic_cast<FeatureSampleAction*>(m_action.get()))
        action->UpdateRows();
}

void XtpOpenTypeFeatureButton::SetHot()
{
    if (m_hot)
        return;
    if (CXTPCommandBar* bar = GetParent()) {
        CXTPControls* controls = bar->GetControls();
        for (int at = 0; at < controls->GetCount(); ++at) {
            auto* other = dynamic_cast<XtpOpenTypeFeatureButton*>(controls->GetAt(at));
            if (other && other != this)
                other->setHotState(false, false);
        }
    }
    setHotState(true, true);
}

void XtpOpenTypeFeatureButton::OnDeselected()
{
    const auto selected = [](const XtpOpenTypeFeatureButton& item) {
        const auto* action = dynamic_cast<const FeatureSampleAction*>(item.m_action.get());
        return action && action->AnyRowSelected();
    };
    CXTPCommandBar* bar = GetParent();
    if (!bar) {
        setHotState(false, true);
        return;
    }
    CXTPControls* controls = bar->GetControls();
    for (int at = 0; at < controls->GetCount(); ++at) {
        auto* item = dynamic_cast<XtpOpenTypeFeatureButton*>(controls->GetAt(at));
        if (item && item->IsHot() && !selected(*item))
            item->setHotState(false, true);
    }
}

std::unique_ptr<StoryPreviewChar> XtpOpenTypeFeatureButton::MakeSampler()
{
    auto sampler = std::make_unique<FeatureSampler>();
    sampler->SetFitToWindow(true);
    return sampler;
}

QImage XtpOpenTypeFeatureButton::RenderSample(StoryPreviewChar& sampler, const Lettrix::CGlyphAttsFlat& atts,
                                              Lettrix::OpenTypeFeature::Type f, int alternate, int height,
                                              COLORREF colour)
{
    if (height <= 2)
        return QImage();
    Lettrix::CGlyphAttsFlat sample = atts;
    const Lettrix::COpenTypeAtt* own = Lettrix::GetOpenTypeAtt(atts);
    const CPtr<Lettrix::COpenTypeAtt> features = own ? own->GetMutable() : MakePtr<Lettrix::COpenTypeAtt>();
    features->SetValue(f, alternate + 1);
    features->MakeImmutable();
    sample.Set(Lettrix::GlyphAttFeatures, features.get());
    for (const Lettrix::GlyphAtt kind : {Lettrix::GlyphAttHighlight, Lettrix::GlyphAttFillTransparency,
                                        Lettrix::GlyphAttOutlineLineStyle, Lettrix::GlyphAttOutlineLineFill})
        sample.Set(kind, nullptr);
    const CPtr<Lettrix::CColorRGBAtt> ink = MakePtr<Lettrix::CColorRGBAtt>(colour);
    ink->MakeImmutable();
    sample.Set(Lettrix::GlyphAttFill, ink.get());

    const CPtr<Lettrix::CGlyphSubstitutionRules> rules = Lettrix::GetOpenTypeRules(atts);
    const int language = atts.GetLanguageCode();
    QString text;
    if (rules && alternate < rules->GetAlternatesCount(language, f))
        text = rules->GetSample(language, f, kSampleLength);
    if (text.isEmpty())
        text = LoadResString(OpenTypeFeatureControls::kNotInFontText);

    sampler.resize(kFeatureSampleRenderWidth, height - 2);
    sampler.SetCharAtts(sample);
    sampler.SetSampleText(text);
    return featureSampleLift(sampler.Render(), sampler.GetBackground(), colour);
}
