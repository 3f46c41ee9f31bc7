/*
 * Shows one imposed sheet at a time as a cached picture. Stepping, resizing and a new layout all
 * end in ShowSheet, which clamps the sheet number, renders m_image to fit the sheet area, updates
 * the controls and asks for a repaint. Painting only draws m_image, so a change of sheet, layout
 * or room has to go through ShowSheet to become visible. The procedures given by the opener are
 * optional and are tested before each call. Buttons and shortcut keys lead to the same methods.
 */
#include "exchange/ui/PrintStudio.h"

#include "exchange/PrintPreview.h"
#include "platform/common/OCResString.h"
#include "platform/ui/EditorShortcuts.h"
#include "platform/ui/OrvexACC.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both lengths are in logical pixels. The shadow offset has to stay below the margin, or the
// shadow of a sheet that fills the room would be cut off.
constexpr int kStudioPasteboardMargin = 16;
constexpr int kStudioShadowOffset = 4;
const QColor kStudioPasteboard(128, 128, 128);

constexpr unsigned kIdsPrintPreview = 63500;
constexpr unsigned kIdsFirstSheet = 63501;
constexpr unsigned kIdsPreviousSheet = 63502;
constexpr unsigned kIdsNextSheet = 63503;
constexpr unsigned kIdsLastSheet = 63504;
constexpr unsigned kIdsNothingToPrint = 63505;
constexpr unsigned kIdsSheetOf = 63506;
constexpr unsigned kIdsPrintButton = 63507;
constexpr unsigned kIdsCloseButton = 581;

} // namespace

// The pasteboard with the sheet on show, centred, with a shadow.
class CPrintStudioFrame::SheetArea : public QWidget {
public:
    explicit SheetArea(CPrintStudioFrame* owner) : QWidget(owner), m_owner(owner)
    {
        setMinimumSize(240, 240);
        // Qt does not clear the background for such a widget, so paintEvent has to fill the whole
        // rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The room a sheet may take, in device pixels.
    QSize Room() const
    {
        const qreal ratio = devicePixelRatioF();
        // The margin comes off both sides and the result stays at least 1, however small the
        // window. At a width of 800 and a ratio of 1.5 the room is (800 - 32) * 1.5 = 1152 device
        // pixels.
        const int w = std::max(1, width() - 2 * kStudioPasteboardMargin);
        const int h = std::max(1, height() - 2 * kStudioPasteboardMargin);
        return QSize(int(w * ratio), int(h * ratio));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kStudioPasteboard);
        const QImage& image = m_owner->m_image;
        if (image.isNull())
            return;
        // The image counts device pixels while the painter works in logical ones. An image 1152
        // pixels wide at a ratio of 1.5 takes 768, and in a width of 800 it starts at 16.
        const QSizeF size = QSizeF(image.size()) / devicePixelRatioF();
        const QPointF at((width() - size.width()) / 2.0, (height() - size.height()) / 2.0);
        // The shadow goes first; the sheet then covers all of it but a strip at the right and the
        // bottom.
        painter.fillRect(QRectF(at + QPointF(kStudioShadowOffset, kStudioShadowOffset), size), QColor(64, 64, 64));
        painter.drawImage(QRectF(at, size), image);
    }

    // The sheet is rendered anew for the new room instead of stretching the old picture.
    void resizeEvent(QResizeEvent*) override { m_owner->ShowSheet(m_owner->m_sheet); }

private:
    CPrintStudioFrame* m_owner;
};

// The preview must not be null, since the first layout runs in here. That layout uses the settings
// already in the preview, because no settings source can have been set yet.
CPrintStudioFrame::CPrintStudioFrame(std::unique_ptr<CPrintPreview> preview, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_preview(std::move(preview))
{
    setWindowTitle(LoadResString(kIdsPrintPreview));
    // The frame deletes itself once closed, so it has to be created with new, and a pointer to it
    // is void after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* print = new QPushButton(LoadResString(kIdsPrintButton), this);
    m_first = new QPushButton(QStringLiteral("|<"), this);
    m_previous = new QPushButton(QStringLiteral("<"), this);
    m_counter = new QLabel(this);
    m_next = new QPushButton(QStringLiteral(">"), this);
    m_last = new QPushButton(QStringLiteral(">|"), this);
    auto* close = new QPushButton(LoadResString(kIdsCloseButton), this);
    m_first->setToolTip(LoadResString(kIdsFirstSheet));
    m_previous->setToolTip(LoadResString(kIdsPreviousSheet));
    m_next->setToolTip(LoadResString(kIdsNextSheet));
    m_last->setToolTip(LoadResString(kIdsLastSheet));
    bar->addWidget(print);
    bar->addStretch();
    // The casts give the list a single element type; a label and buttons side by side would not
    // let the compiler deduce one.
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous),
                       static_cast<QWidget*>(m_counter), static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);
    layout->addLayout(bar);
    m_area = new SheetArea(this);
    layout->addWidget(m_area, 1);

    connect(print, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_first, &QPushButton::clicked, this, [this] { ShowSheet(0); });
    // Stepping past either end is harmless because ShowSheet clamps the number.
    connect(m_previous, &QPushButton::clicked, this, [this] { ShowSheet(m_sheet - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { ShowSheet(m_sheet + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { ShowSheet(GetSheetCount() - 1); });
    // The command ids run without a gap from FirstSheet (62013) to CloseStudio (62018), and the
    // two ends are passed here. A new command belongs between them.
    OrvexACC::BindEditorKeys(*this, kAcceleratorContext, FirstSheet, CloseStudio,
                             [this](int command) { RunCommand(command); });
    resize(800, 640);
    // This comes last because ShowSheet uses the sheet area, the counter and the four step
    // buttons.
    Reimpose();
}

CPrintStudioFrame::~CPrintStudioFrame()
{
    // A frame deleted without being closed still hands the main window back.
    if (!m_closed && m_close)
        m_close();
}

int CPrintStudioFrame::GetSheetCount() const
{
    return m_preview->GetSheetCount();
}

void CPrintStudioFrame::Reimpose()
{
    // The settings have to be in the preview before Impose lays out with them. If the layout then
    // shrinks from 8 sheets to 3, a current sheet of 5 becomes 2.
    if (m_refresh)
        m_refresh(*m_preview);
    m_preview->Impose();
    ShowSheet(m_sheet);
}

void CPrintStudioFrame::ShowSheet(int sheet)
{
    const int count = GetSheetCount();
    // An empty layout is handled apart because std::clamp needs a lower bound that is not above
    // the upper one, and count - 1 would be -1.
    m_sheet = count > 0 ? std::clamp(sheet, 0, count - 1) : 0;
    const QSize room = m_area->Room();
    const double dpi = m_preview->FitDpi(CSize(room.width(), room.height()), m_sheet);
    m_image = count > 0 ? m_preview->RenderSheet(m_sheet, dpi) : QImage();
    m_image.setDevicePixelRatio(m_area->devicePixelRatioF());
    UpdateControls();
    m_area->update();
}

QString CPrintStudioFrame::GetCounterText() const
{
    const int count = GetSheetCount();
    if (count == 0)
        return LoadResString(kIdsNothingToPrint);
    return LoadResString(kIdsSheetOf).arg(m_sheet + 1).arg(count);
}

void CPrintStudioFrame::UpdateControls()
{
    // With no sheets m_sheet is 0, so both tests fail and all four step buttons are disabled.
    const int count = GetSheetCount();
    m_counter->setText(GetCounterText());
    m_first->setEnabled(m_sheet > 0);
    m_previous->setEnabled(m_sheet > 0);
    m_next->setEnabled(m_sheet + 1 < count);
    m_last->setEnabled(m_sheet + 1 < count);
}

void CPrintStudioFrame::OnPrint()
{
    if (!m_print)
        return;
    m_print();
    Reimpose();
}

void CPrintStudioFrame::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        // Set before the call, so that neither a second close event nor the destructor runs the
        // procedure again.
        m_closed = true;
        if (m_close)
            m_close();
    }
    event->accept();
}

void CPrintStudioFrame::RunCommand(int command)
{
    switch (command) {
    case FirstSheet:
        ShowSheet(0);
        return;
    case PreviousSheet:
        ShowSheet(m_sheet - 1);
        return;
    case NextSheet:
        ShowSheet(m_sheet + 1);
        return;
    case LastSheet:
        ShowSheet(GetSheetCount() - 1);
        return;
    case PrintSheets:
        OnPrint();
        return;
    case CloseStudio:
        close();
        return;
    default:
        return;
    }
}

namespace {

constexpr UINT kStudioContextName = 62012;   // "Print Studio"

// The empty last entry marks the end, as the table is handed on without its length; new commands
// go before it.
const OrvexACC::AcceleratorDef kStudioDefs[] = {
    {CPrintStudioFrame::FirstSheet, "ID_PRINTSTUDIO_FIRST_SHEET", CPrintStudioFrame::FirstSheet, 0},
    {CPrintStudioFrame::PreviousSheet, "ID_PRINTSTUDIO_PREVIOUS_SHEET", CPrintStudioFrame::PreviousSheet, 0},
    {CPrintStudioFrame::NextSheet, "ID_PRINTSTUDIO_NEXT_SHEET", CPrintStudioFrame::NextSheet, 0},
    {CPrintStudioFrame::LastSheet, "ID_PRINTSTUDIO_LAST_SHEET", CPrintStudioFrame::LastSheet, 0},
    {CPrintStudioFrame::PrintSheets, "ID_PRINTSTUDIO_PRINT", CPrintStudioFrame::PrintSheets, 0},
    {CPrintStudioFrame::CloseStudio, "ID_PRINTSTUDIO_CLOSE", CPrintStudioFrame::CloseStudio, 0},
    {},
};

const OrvexACC::SubContextDef kStudioSubContexts[] = {
    {kStudioContextName, kStudioDefs},
    {},
};

// The numbers are Windows virtual-key codes. A command may have several keys, as the two for
// stepping back and forward do.
const OrvexACC::EditorDefaultKey kStudioKeys[] = {
    {CPrintStudioFrame::FirstSheet, 0x24, 0},        // Home
    {CPrintStudioFrame::PreviousSheet, 0x21, 0},     // Page Up
    {CPrintStudioFrame::PreviousSheet, 0x25, 0},     // Left
    {CPrintStudioFrame::NextSheet, 0x22, 0},         // Page Down
    {CPrintStudioFrame::NextSheet, 0x27, 0},         // Right
    {CPrintStudioFrame::LastSheet, 0x23, 0},         // End
    {CPrintStudioFrame::PrintSheets, 'P', OrvexACC::kCtrl},
    {CPrintStudioFrame::CloseStudio, 0x1B, 0},       // Escape
};

} // namespace

std::unique_ptr<OrvexACC::ContextDef> CPrintStudioFrame::InitAcceleratorContext(int index)
{
    return OrvexACC::MakeEditorContext(kStudioContextName, index, kStudioSubContexts, kStudioKeys);
}
