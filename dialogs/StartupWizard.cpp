/*
 * Runs the start-up screen as a frameless modal window whose background and button pictures are
 * drawn in code. OnInitDialog makes the background once, lets an event filter paint it, and places
 * the recent files list, the learning zone and two picture buttons on top. A choice in the list
 * goes to a handler given through SetFileHandlers, and the screen closes with a result just when
 * that handler returns true. DoModal records the running screen in a global pointer, through which
 * CloseStartupWizard can end it from outside.
 */
#include "dialogs/StartupWizard.h"

#include "controls/OpenRecentListCtrl.h"
#include "dialogs/DrawLearningZone.h"
#include "document/Preferences.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// The words the start-up screen draws itself where its pictures would carry them.
constexpr unsigned kIdsDoNotShowAgain = 62039;
constexpr unsigned kIdsRecentProjects = 62040;
constexpr unsigned kIdsLearningZone = 62041;
constexpr unsigned kIdsCloseScreen = 63553;

constexpr int kWizardWidth = 660;
constexpr int kWizardHeight = 480;
constexpr int kToggleFromBottom = 23;
constexpr int kToggleMinWidth = 240;
constexpr int kToggleTextLeft = 24;
constexpr int kToggleTextSlack = 8;
constexpr int kHeadingGap = 12;
constexpr int kSmallestHeadingPoints = 8;
constexpr const char* kShowCheckedImage = "Dialogs/Startup Wizard/Show Checked.png";
constexpr const char* kShowUncheckedImage = "Dialogs/Startup Wizard/Show Unchecked.png";
constexpr const char* kCancelImage = "Dialogs/Startup Wizard/Cancel.png";

// The screen whose DoModal is running, or null. It does not own the screen.
StartupWizard* gCurrentStartupWizard = nullptr;

// A heading over a column: made smaller until it fits the column (a translation can run longer than the English
// and would run into the next heading), and cut short with an ellipsis below the smallest size.
void DrawColumnHeading(QPainter& painter, const QPoint& baseline, int width, const QString& text)
{
    // The smaller font stays set on the painter, so a caller drawing another heading must set its
    // font again. From 11 points the loop can step down to 10, 9 and 8; text still too wide at 8
    // is cut short.
    QFont font = painter.font();
    while (font.pointSize() > kSmallestHeadingPoints && painter.fontMetrics().horizontalAdvance(text) > width) {
        font.setPointSize(font.pointSize() - 1);
        painter.setFont(font);
    }
    painter.drawText(baseline, painter.fontMetrics().elidedText(text, Qt::ElideRight, width));
}

// Draws one frame of a start-up button picture: the frame's state decides its shade.
void DrawWizardButtonFrame(QPainter& painter, const QRect& frame, const QString& name, int state)
{
    // Frame 1, the one for a button at rest, is slightly grey; frames 0 and 2 are white.
    // GetFrameIndex relies on this order.
    const QColor ink = state == 1 ? QColor(0xE8, 0xE8, 0xE8) : QColor(Qt::white);
    painter.setPen(QPen(ink, 2));
    painter.setBrush(Qt::NoBrush);
    // The name is just a key that chooses what to draw: no picture file is loaded, and the ending
    // of the name decides between the cross and the box.
    if (name.endsWith(QLatin1String("Cancel.png"))) {
        const QRect cross = frame.adjusted(7, 7, -7, -7);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
        return;
    }
    const QRect box(frame.left() + 5, frame.top() + 5, 12, 12);
    painter.drawRect(box);
    if (name.endsWith(QLatin1String("Show Checked.png"))) {
        // The tick is two strokes: down from the left to the bottom centre, then up to the top
        // right.
        painter.drawLine(box.left() + 2, box.center().y(), box.center().x(), box.bottom() - 2);
        painter.drawLine(box.center().x(), box.bottom() - 2, box.right() - 2, box.top() + 2);
    }
    painter.drawText(frame.adjusted(kToggleTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     LoadResString(kIdsDoNotShowAgain));
}

// The three-frame picture of a start-up button; the show-at-start-up toggle is as wide as its text needs, which
// a translation can make longer than the English.
QImage MakeWizardButtonImage(const QString& name)
{
    const bool cancel = name.endsWith(QLatin1String("Cancel.png"));
    // Left offset, text and slack are added up, with 240 as the least width. A text of 200 pixels
    // needs 232 and gets 240; one of 230 gets 262.
    const int toggleWidth = std::max(kToggleMinWidth, kToggleTextLeft + kToggleTextSlack
                                                          + QFontMetrics(QFont()).horizontalAdvance(LoadResString(kIdsDoNotShowAgain)));
    const QSize frame = cancel ? QSize(24, 24) : QSize(toggleWidth, 22);
    QImage image(frame.width() * 3, frame.height(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the frames are drawn over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frames lie side by side: for a 240 pixel toggle they start at 0, 240 and 480.
    for (int state = 0; state < 3; ++state)
        DrawWizardButtonFrame(painter, QRect(QPoint(state * frame.width(), 0), frame), name, state);
    return image;
}

// Paints the background picture in place of the window's own painting.
class StartupWizardPainter final : public QObject {
public:
    // The filter belongs to its parent but holds the wizard by reference, so the wizard must live
    // as long as the window can still be painted.
    StartupWizardPainter(QObject* parent, const StartupWizard& wizard) : QObject(parent), m_wizard(wizard) {}

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        QPainter painter(static_cast<QWidget*>(target));
        painter.drawImage(0, 0, m_wizard.GetBackground());
        // Returning true stops the window's own painting. Child controls get their own paint
        // events and still appear.
        return true;
    }

private:
    const StartupWizard& m_wizard;
};

} // namespace

// ---- Start-up buttons ----

StartupWizardBitmapButton::StartupWizardBitmapButton(QWidget* parent) : QAbstractButton(parent)
{
    // Makes Qt repaint the button when the pointer enters or leaves; otherwise the frame chosen
    // from underMouse would go stale.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void StartupWizardBitmapButton::CreateAt(const QPoint& point, QWidget* parent, int id)
{
    setParent(parent);
    setProperty("ctrlId", id);
    // The size is a placeholder that FitToImage replaces at once. Without a picture the button
    // shrinks to nothing until SetImage gives it one, so CreateAt and SetImage may come in either
    // order.
    setGeometry(QRect(point, QSize(10, 10)));
    FitToImage();
    // Needed because setParent hides a widget.
    show();
}

void StartupWizardBitmapButton::SetImage(const QString& name)
{
    m_imageName = name;
    m_image = MakeWizardButtonImage(name);
    FitToImage();
    update();
}

void StartupWizardBitmapButton::FitToImage()
{
    resize(m_image.width() / 3, m_image.height());
}

// Pointer over and pressed gives 0, neither gives 1, and just one of the two gives 2. A button
// held down with the space bar while the pointer is elsewhere therefore shows frame 2.
int StartupWizardBitmapButton::GetFrameIndex() const
{
    const bool hot = underMouse();
    const bool pressed = isDown();
    if (hot && pressed)
        return 0;
    return hot != pressed ? 2 : 1;
}

void StartupWizardBitmapButton::paintEvent(QPaintEvent* /*event*/)
{
    const int frameWidth = m_image.width() / 3;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image, QRect(GetFrameIndex() * frameWidth, 0, frameWidth, m_image.height()));
}

// ---- Start-up screen ----

StartupWizard* CurrentStartupWizard()
{
    return gCurrentStartupWizard;
}

// Ends the innermost running screen with its own result code, and returns false when there is
// none.
bool CloseStartupWizard()
{
    if (!gCurrentStartupWizard)
        return false;
    gCurrentStartupWizard->EndDialog(StartupWizard::kClosedForSessionEnd);
    return true;
}

// The tick is the reverse of the preference, because the label asks not to show the screen again:
// it is 1 when the preference is off.
StartupWizard::StartupWizard(QWidget* parent)
    : OCBaseDialog(IDD, parent), m_tick(CPreferences::Instance()->GetShowStartupWizard() ? 0 : 1)
{
}

StartupWizard::~StartupWizard()
{
    // Keeps the global from pointing at a destroyed screen; another screen registered there is
    // left alone.
    if (gCurrentStartupWizard == this)
        gCurrentStartupWizard = nullptr;
}

COpenRecentListCtrl* StartupWizard::GetRecentList() const { return m_recentList; }
CDrawLearningZone* StartupWizard::GetLearningZone() const { return m_learningZone; }

void StartupWizard::SetFileHandlers(OpenRecentHandler openRecent, OpenOtherHandler openOther)
{
    m_openRecent = std::move(openRecent);
    m_openOther = std::move(openOther);
}

int StartupWizard::DoModal()
{
    // The previous pointer is put back afterwards, so a screen run inside another one leaves the
    // outer one registered.
    StartupWizard* const outer = gCurrentStartupWizard;
    gCurrentStartupWizard = this;
    const int result = OCBaseDialog::DoModal();
    gCurrentStartupWizard = outer;
    return result;
}

QImage StartupWizard::MakeBackground()
{
    QImage image(kWizardWidth, kWizardHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, kWizardHeight);
    shade.setColorAt(0, QColor(0x2E, 0x5C, 0x8A));
    shade.setColorAt(1, QColor(0x17, 0x2F, 0x4A));
    painter.fillRect(image.rect(), shade);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(24);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(46, 60, kWizardWidth - 92, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     OCVersionString(QStringLiteral("%=ProductName%")));
    // Taken from the title font, so the headings stay bold and change just their size.
    QFont heading = painter.font();
    heading.setPointSize(11);
    painter.setFont(heading);
    // Each heading may run to 12 pixels before the next column or, for the last one, before the
    // right edge.
    const int recentWidth = kLearningZonePos.x() - kRecentListPos.x() - kHeadingGap;
    const int learningWidth = kWizardWidth - kLearningZonePos.x() - kHeadingGap;
    DrawColumnHeading(painter, QPoint(kRecentListPos.x(), kRecentListPos.y() - 12), recentWidth,
                      LoadResString(kIdsRecentProjects));
    // DrawColumnHeading may have left a smaller font on the painter; the second heading starts
    // again from 11 points.
    painter.setFont(heading);
    DrawColumnHeading(painter, QPoint(kLearningZonePos.x(), kLearningZonePos.y() - 12), learningWidth,
                      LoadResString(kIdsLearningZone));
    return image;
}

QString StartupWizard::LearningZoneFile()
{
    // Stays empty when the install values cannot be had.
    QString path;
    if (const OCRegistry* install = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues))
        install->Get(QStringLiteral("Misc"), QStringLiteral("LearningZone"), path);
    return path;
}

BOOL StartupWizard::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QDialog* window = GetDialogWindow();
    window->setWindowFlag(Qt::FramelessWindowHint);
    // Made before the size is set, because the window takes its fixed size from the picture, which
    // is painted unscaled from the top left corner.
    m_background = MakeBackground();
    const int width = m_background.width();
    const int height = m_background.height();
    window->setFixedSize(width, height);
    if (const QScreen* screen = window->screen()) {
        QRect placed(QPoint(0, 0), window->size());
        // Centres on the part of the screen not taken by task bars or docks.
        placed.moveCenter(screen->availableGeometry().center());
        window->move(placed.topLeft());
    }
    window->installEventFilter(new StartupWizardPainter(window, *this));

    m_recentList = new COpenRecentListCtrl;
    m_recentList->FastCreate(kRecentListId, window,
                             QRect(kRecentListPos, QSize(kRecentListWidth, height - kBottomMargin)));
    m_recentList->setObjectName(QStringLiteral("recentList"));
    // A negative index means the entry for opening another file. An index past the end of the list
    // is ignored.
    m_recentList->SetOpenHandler([this](int index) {
        if (index < 0)
            OnOpenOtherChosen();
        else if (m_recentList && index < m_recentList->GetFileCount())
            OnRecentFileChosen(m_recentList->GetFile(index).path);
    });
    m_recentList->Refresh();

    m_learningZone = new CDrawLearningZone;
    m_learningZone->FastCreate(kLearningZoneId, window,
                               QRect(kLearningZonePos, QSize(width - 447, height - kBottomMargin)));
    m_learningZone->setObjectName(QStringLiteral("learningZone"));
    m_learningZone->ReadXML(LearningZoneFile());
    m_learningZone->SetTextColour(Qt::white);

    m_toggle = new StartupWizardBitmapButton;
    m_toggle->setObjectName(QStringLiteral("showAtStartup"));
    // Picture buttons: a screen reader says what they do by these names.
    m_toggle->setAccessibleName(LoadResString(kIdsDoNotShowAgain));
    // The button has no picture yet and so no size; updateToggleImage below gives it both. Its top
    // lies at 480 - 23 = 457, so the 22 pixel picture ends just above the lower edge.
    m_toggle->CreateAt(QPoint(0, height - kToggleFromBottom), window, kToggleId);
    updateToggleImage();
    QObject::connect(m_toggle, &QAbstractButton::clicked, m_toggle, [this] { OnShowAtStartup(); });

    m_close = new StartupWizardBitmapButton;
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setAccessibleName(LoadResString(kIdsCloseScreen));
    m_close->SetImage(QString::fromLatin1(kCancelImage));
    m_close->CreateAt(kClosePos, window, IDCANCEL);
    QObject::connect(m_close, &QAbstractButton::clicked, m_close, [this] { OnCancel(); });
    return TRUE;
}

void StartupWizard::updateToggleImage()
{
    if (m_toggle)
        m_toggle->SetImage(QString::fromLatin1(m_tick ? kShowCheckedImage : kShowUncheckedImage));
}

void StartupWizard::OnShowAtStartup()
{
    m_tick = m_tick ? 0 : 1;
    // Stored at each click, so the choice holds however the screen is closed afterwards.
    CPreferences::Instance()->SetShowStartupWizard(m_tick == 0);
    updateToggleImage();
    // Draws the new tick at once instead of waiting for the next paint event.
    if (m_toggle)
        m_toggle->repaint();
}

void StartupWizard::RefreshRecentList()
{
    // The list exists from OnInitDialog on, so an earlier call does nothing.
    if (m_recentList)
        m_recentList->Refresh();
}

void StartupWizard::OnRecentFileChosen(const QString& path)
{
    // Without a handler, or when it returns false, the screen stays open and the user can choose
    // again.
    if (!m_openRecent || !m_openRecent(*this, path))
        return;
    // Both ways of opening a file end with IDOK, so resultCode tells the caller which one it was.
    // It is set before the dialog ends.
    resultCode = kResultRecentOpened;
    EndDialog(IDOK);
}

void StartupWizard::OnOpenOtherChosen()
{
    // Follows the same rule as OnRecentFileChosen, with its own result code and no path, since the
    // handler finds the file itself.
    if (!m_openOther || !m_openOther(*this))
        return;
    resultCode = kResultOtherOpened;
    EndDialog(IDOK);
}
