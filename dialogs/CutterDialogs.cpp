/*
 * Runs two modal dialogs: one picks an installed printer to become a cutter, the other chooses a
 * cutter, edits its settings and prepares a cut. The second builds its widgets on a QDialog that
 * lives only as long as DoModal, and selecting a cutter loads its settings from OCSystemPrinters
 * into a working copy and the fields. Pressing Cut reads the fields back, works out bleed and
 * pages, fills the caller's print settings and saves the cutter list. Adding, removing or
 * selecting a cutter acts on the shared OCSystemPrinters at once, without waiting for Cut.
 */
#include "dialogs/CutterDialogs.h"

#include "document/VnDocPrintInfo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/WinHelp.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <QSignalBlocker>

#include <cmath>
#include <memory>

namespace {

// Pen width and bleed are held in thousandths of a point, which makes 72000 units to the inch and,
// at 25.4 mm to the inch, about 2834.65 units to the millimetre.
constexpr double kUnitsPerPoint = 1000.0;
constexpr double kUnitsPerMillimetre = 72000.0 / 25.4;

QString CutterColourStyle(COLORREF colour)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3)").arg(GetRValue(colour)).arg(GetGValue(colour)).arg(GetBValue(colour));
}

constexpr DWORD kCutterHelpContext = 181;

// The queue's own options through Qt's print dialog: copies, orientation and two-sided printing.
std::optional<CutterPrintDialog::DriverSettings> ShowQueueOptions(OCPrinter& cutter, QWidget* parent)
{
    QPrinter queue;
    queue.setPrinterName(cutter.GetPrinterName());
    // The dialog opens on the cutter's present orientation, so accepting it unchanged leaves that
    // as it was.
    queue.setPageOrientation(cutter.IsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&queue, parent);
    dialog.setWindowTitle(QStringLiteral("Properties"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    CutterPrintDialog::DriverSettings driver;
    driver.copies = queue.copyCount();
    driver.landscape = queue.pageLayout().orientation() == QPageLayout::Landscape;
    // Qt's duplex mode becomes the numbering of DriverSettings; a mode other than long or short
    // side, DuplexAuto included, counts as one side.
    driver.duplex = queue.duplex() == QPrinter::DuplexLongSide ? 2 : queue.duplex() == QPrinter::DuplexShortSide ? 3 : 1;
    return driver;
}

// One dialog function shared by all CutterPrintDialog objects and created on first use. It is
// handed out by reference so that SetDriverDialog can replace it in place.
CutterPrintDialog::DriverDialog& CutterDriverDialog()
{
    static CutterPrintDialog::DriverDialog dialog = ShowQueueOptions;
    return dialog;
}

} // namespace

AddCutterDlg::AddCutterDlg(QWidget* parent) : m_parent(parent) {}

// Only records the choice; making the printer a cutter is left to the caller. With no printer to
// offer, OK still returns IDOK while GetChosenPrinter stays null, so a caller has to test both.
int AddCutterDlg::DoModal()
{
    OCSystemPrinters& printers = OCSystemPrinters::Instance();
    QDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral("Add Cutter"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Select your cutter from the list below."), &dialog));
    auto* list = new QComboBox(&dialog);
    // Cutters are skipped, so a row need not equal a printer index; the index travels as the
    // item's data. With printers 0, 1 and 2, of which only 1 is a cutter, the second row carries
    // 2.
    for (int i = 0; i < printers.GetNumberOfSystemPrinters(); ++i)
        if (!printers.IsIndexACutter(i))
            list->addItem(printers.GetPrinterAtIndex(i)->GetPrinterName(), i);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    if (list->currentIndex() >= 0)
        m_chosen = printers.GetPrinterAtIndex(list->currentData().toInt());
    return IDOK;
}

// The settings pointer may be null: the cutter's own settings are then still edited and stored,
// but no print settings are filled. The dialog owns none of the objects passed in.
CutterPrintDialog::CutterPrintDialog(CVantilDoc* document, CVnDocPrintInfo* settings, int pageCount, QWidget* parent)
    : m_document(document)
    , m_settings(settings)
    , m_pageCount(pageCount)
    , m_parent(parent)
{
}

CutterPrintDialog::~CutterPrintDialog() = default;

std::vector<int> CutterPrintDialog::BuildPageList(const QString& rangeText, int count)
{
    std::vector<int> pages;
    // The comparison ignores case. With a count of 3 the result is 1, 2, 3; with a count of 0 or
    // less it is empty.
    if (rangeText.compare(QLatin1String(kEntirePublication), Qt::CaseInsensitive) == 0)
        for (int page = 1; page <= count; ++page)
            pages.push_back(page);
    return pages;
}

// Changes a copy of the present settings and puts it back, so fields not named here, such as the
// duplex mode taken from Properties, survive. The number of copies does not: it returns to 1
// whatever the driver said.
void CutterPrintDialog::ApplyPrintSettings(CVnDocPrintInfo& settings)
{
    CDocPrintInfoBase::Settings s = settings.GetSettings();
    s.copies = 1;
    s.collate = true;
    s.pageRange.clear();
    s.scale = 100.0;
    s.fitToPage = false;
    s.allAsBitmap = false;
    settings.SetSettings(s);
}

// Needs m_dialog set, because the widgets are created as its children and die with it. The fields
// get their values later, from ShowCutter.
void CutterPrintDialog::Build()
{
    auto* layout = new QVBoxLayout(m_dialog);
    auto* cutterBox = new QFormLayout;
    m_cutters = new QComboBox(m_dialog);
    m_status = new QLabel(m_dialog);
    m_type = new QLabel(m_dialog);
    m_where = new QLabel(m_dialog);
    m_comment = new QLabel(m_dialog);
    cutterBox->addRow(QStringLiteral("&Name:"), m_cutters);
    cutterBox->addRow(QStringLiteral("Status:"), m_status);
    cutterBox->addRow(QStringLiteral("Type:"), m_type);
    cutterBox->addRow(QStringLiteral("Where:"), m_where);
    cutterBox->addRow(QStringLiteral("Comment:"), m_comment);
    layout->addLayout(cutterBox);
    auto* cutterButtons = new QHBoxLayout;
    auto* properties = new QPushButton(QStringLiteral("&Properties"), m_dialog);
    cutterButtons->addWidget(properties);
    auto* add = new QPushButton(QStringLiteral("Add new cutter"), m_dialog);
    auto* remove = new QPushButton(QStringLiteral("Remove cutter"), m_dialog);
    cutterButtons->addWidget(add);
    cutterButtons->addWidget(remove);
    layout->addLayout(cutterButtons);

    auto* settingsBox = new QFormLayout;
    m_colour = new QPushButton(m_dialog);
    m_width = new QDoubleSpinBox(m_dialog);
    m_width->setRange(0.0, 72.0);
    m_width->setSuffix(QStringLiteral(" pt"));
    // A cutter has at least one step per millimetre and at most one per unit of the program.
    m_steps = new QSpinBox(m_dialog);
    m_steps->setRange(OCCutterSettings::kMinStepsPerMm, OCCutterSettings::kMaxStepsPerMm);
    settingsBox->addRow(QStringLiteral("Solid Colour"), m_colour);
    settingsBox->addRow(QStringLiteral("Solid Width"), m_width);
    settingsBox->addRow(QStringLiteral("Steps per mm:"), m_steps);
    // The order forward, backward, left, right is shared by m_costs, ShowCutter and OnOK; changing
    // it in one place would mix up the costs.
    const char* costNames[4] = {"F", "B", "L", "R"};
    for (int i = 0; i < 4; ++i) {
        m_costs[i] = new QDoubleSpinBox(m_dialog);
        m_costs[i]->setRange(0.0, 1000.0);
        settingsBox->addRow(QStringLiteral("Traversal Cost %1").arg(QLatin1String(costNames[i])), m_costs[i]);
    }
    m_bleedEdit = new QDoubleSpinBox(m_dialog);
    m_bleedEdit->setRange(-50.0, 50.0);
    m_bleedEdit->setSuffix(QStringLiteral(" mm"));
    settingsBox->addRow(QStringLiteral("Cutting Bleed"), m_bleedEdit);
    layout->addLayout(settingsBox);
    layout->addWidget(new QLabel(QStringLiteral("NB: A negative bleed value will leave a gap on the outside of cut shapes."), m_dialog));
    layout->addWidget(new QLabel(QStringLiteral("NB: You may need to use the \"Properties\" button above to make your cutter find your registration marks."), m_dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel | QDialogButtonBox::Help, m_dialog);
    buttons->addButton(QStringLiteral("&Cut"), QDialogButtonBox::AcceptRole)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, m_dialog, [] { OCWinHelp(kCutterHelpContext, HELP_CONTEXT); });
    QObject::connect(properties, &QPushButton::clicked, m_dialog, [this] { OnProperties(); });
    layout->addWidget(buttons);

    // Accepting goes through OnOK, not straight to QDialog::accept, so the fields are read while
    // the widgets still exist.
    QObject::connect(buttons, &QDialogButtonBox::accepted, m_dialog, [this] { OnOK(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
    QObject::connect(m_cutters, &QComboBox::currentIndexChanged, m_dialog, [this] { OnSelectCutter(); });
    QObject::connect(m_colour, &QPushButton::clicked, m_dialog, [this] {
        const QColor chosen = QColorDialog::getColor(QColor(GetRValue(m_working.solidColour), GetGValue(m_working.solidColour),
                                                            GetBValue(m_working.solidColour)), m_dialog);
        // Cancelling the colour dialog returns an invalid colour, which leaves the pen as it was.
        // A valid one goes into the working copy at once but reaches the stored settings only
        // through OnOK.
        if (chosen.isValid()) {
            m_working.solidColour = RGB(chosen.red(), chosen.green(), chosen.blue());
            m_colour->setStyleSheet(CutterColourStyle(m_working.solidColour));
        }
    });
    QObject::connect(add, &QPushButton::clicked, m_dialog, [this] {
        AddCutterDlg addDialog(m_dialog);
        if (addDialog.DoModal() == IDOK && addDialog.GetChosenPrinter()) {
            OCSystemPrinters& printers = OCSystemPrinters::Instance();
            // Adding has no call of its own here: the settings looked up for the chosen printer
            // are handed back to the shared list, and the combo box is then refilled from it.
            printers.SetSettingForCutter(printers.GetSettingForCutter(addDialog.GetChosenPrinter()));
            FillCutterList();
        }
    });
    QObject::connect(remove, &QPushButton::clicked, m_dialog, [this] {
        // The last cutter stays.
        if (m_cutters->count() < 2 || !m_cutter)
            return;
        OCSystemPrinters::Instance().EraseCutterSettings(m_cutter);
        // Refilling also moves m_cutter on to the cutter now selected, as the old one has just
        // been erased.
        FillCutterList();
    });
}

void CutterPrintDialog::FillCutterList()
{
    OCSystemPrinters& printers = OCSystemPrinters::Instance();
    // Without the blocker, filling the empty combo box would select its first name and run
    // OnSelectCutter, making that cutter current for a moment. The one wanted call is made by hand
    // at the end.
    const QSignalBlocker quiet(m_cutters);
    m_cutters->clear();
    printers.CheckForNew();
    OCPrinter* current = printers.GetCurCutter(false);
    QStringList names;
    for (int i = 0; i < printers.GetNumberOfSystemCutters(); ++i)
        names << printers.GetCutterAtIndex(i)->GetPrinterName();
    // Sorting by name means a row number is not a cutter number, which is why OnSelectCutter looks
    // the cutter up by its text.
    names.sort();
    m_cutters->addItems(names);
    // With no current cutter, the combo box keeps the first name, which Qt selects when items are
    // added to an empty box.
    if (current)
        m_cutters->setCurrentIndex(m_cutters->findText(current->GetPrinterName(), Qt::MatchExactly));
    OnSelectCutter();
}

void CutterPrintDialog::OnSelectCutter()
{
    OCSystemPrinters& printers = OCSystemPrinters::Instance();
    if (m_cutters->currentIndex() < 0)
        return;
    const int number = printers.FindCutterNumByName(m_cutters->currentText());
    // The current cutter is switched only when it really differs, so refilling the list around the
    // same cutter does not set it again.
    if (number >= 0 && number != printers.GetCurrentCutter(false))
        printers.SetCurrentCutter(number);
    ShowCutter(printers.GetCutterAtIndex(number));
}

void CutterPrintDialog::ShowCutter(OCPrinter* cutter)
{
    m_cutter = cutter;
    if (!cutter)
        return;
    m_type->setText(cutter->GetPrinterDriverName());
    m_where->setText(cutter->GetPortName());
    m_status->setText(cutter->GetStatusString());
    m_comment->setText(cutter->GetComment());
    // Replaces the whole working copy, so edits not yet stored with Cut are dropped when another
    // cutter is selected or the list is refilled.
    m_working = OCSystemPrinters::Instance().GetSettingForCutter(cutter);
    m_colour->setStyleSheet(CutterColourStyle(m_working.solidColour));
    m_width->setValue(m_working.solidWidth / kUnitsPerPoint);
    m_steps->setValue(OCCutterSettings::ClampStepsPerMm(m_working.stepsPerMm));
    const double costs[4] = {m_working.costForward, m_working.costBackward, m_working.costLeft, m_working.costRight};
    for (int i = 0; i < 4; ++i)
        m_costs[i]->setValue(costs[i]);
    m_bleedEdit->setValue(0.0);   // the bleed is never kept with the cutter
}

void CutterPrintDialog::SyncFromDriver(const DriverSettings& driver, CVnDocPrintInfo* settings, OCPrinter* printer)
{
    // Orientation belongs to the printer and the rest to the print settings, so either pointer may
    // be null without stopping the other half.
    if (printer && driver.landscape)
        printer->SetIsLandscape(*driver.landscape);
    if (!settings)
        return;
    CDocPrintInfoBase::Settings s = settings->GetSettings();
    // A missing, zero or negative number of copies leaves the present number alone.
    if (driver.copies && *driver.copies > 0)
        s.copies = *driver.copies;
    if (driver.duplex) {
        // The print settings count 0 one side, 1 long edge, 2 short edge.
        switch (*driver.duplex) {
        case 1: s.duplex = 0; break;
        case 2: s.duplex = 1; break;
        case 3: s.duplex = 2; break;
        // An unknown driver value keeps the duplex mode already set.
        default: break;
        }
    }
    settings->SetSettings(s);
}

CutterPrintDialog::DriverDialog CutterPrintDialog::SetDriverDialog(DriverDialog dialog)
{
    // Returns the function that was installed, so a caller can put it back afterwards. Passing an
    // empty function restores the queue's own dialog, so the stored one can be called without a
    // test.
    DriverDialog previous = std::move(CutterDriverDialog());
    CutterDriverDialog() = dialog ? std::move(dialog) : DriverDialog(ShowQueueOptions);
    return previous;
}

void CutterPrintDialog::OnProperties()
{
    if (!m_cutter)
        return;
    // A cancelled dialog yields no value and changes nothing. An accepted one takes effect
    // immediately, before Cut is pressed.
    if (const std::optional<DriverSettings> driver = CutterDriverDialog()(*m_cutter, m_dialog))
        SyncFromDriver(*driver, m_settings, m_cutter);
}

void CutterPrintDialog::OnOK()
{
    // Adding 0.5 and truncating rounds correctly because the field cannot go below 0: 0.25 pt
    // gives 250.5, stored as 250.
    m_working.solidWidth = int(m_width->value() * kUnitsPerPoint + 0.5);
    m_working.stepsPerMm = OCCutterSettings::ClampStepsPerMm(m_steps->value());
    m_working.costForward = m_costs[0]->value();
    m_working.costBackward = m_costs[1]->value();
    m_working.costLeft = m_costs[2]->value();
    m_working.costRight = m_costs[3]->value();
    // The bleed may be negative, so it needs lround, which rounds to the nearest unit on both
    // sides of zero: 1 mm becomes 2835 and -0.5 mm becomes -1417.
    m_bleed = int(std::lround(m_bleedEdit->value() * kUnitsPerMillimetre));
    m_pages = BuildPageList(QLatin1String(kEntirePublication), m_pageCount);
    if (m_settings)
        ApplyPrintSettings(*m_settings);
    OCSystemPrinters& printers = OCSystemPrinters::Instance();
    // The edited settings must enter the list before it is saved, or the save would miss them.
    printers.SetSettingForCutter(m_working);
    printers.SaveCutterList();
    m_dialog->accept();
}

int CutterPrintDialog::DoModal()
{
    QDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral("Cut"));
    // m_dialog points at a local object, so it is set before Build and cleared before returning.
    // Results stay readable afterwards because OnOK has copied them into plain members.
    m_dialog = &dialog;
    Build();
    FillCutterList();
    const int result = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    m_dialog = nullptr;
    return result;
}
