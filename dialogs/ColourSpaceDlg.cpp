/*
 * Edits the colour settings of one project together with those of the whole program. The
 * constructor copies the current values into members, OnInitDialog fills the lists, and
 * DoDataExchange moves values between members and controls. OnOK stores the program's settings
 * first, tells the open projects, and then changes its own project through a command. A combo's
 * position is an index into the matching profile list, so the two must be filled together and keep
 * the same order. Hints run separately, through an event filter that reports the control under the
 * mouse.
 */
#include "dialogs/ColourSpaceDlg.h"

#include "document/CmdGroupScope.h"
#include "colour/ColourManagement.h"
#include "colour/ColourSettings.h"
#include "commands/CmdColourMode.h"
#include "document/BroadcastCodes.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/ColourProfileEnumerator.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/DocTemplate.h"
#include "render/ViewRedrawHint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>

#include <algorithm>

namespace {

constexpr unsigned kColourDialogHint = 3011;
// The settings category whose values are kept as defaults for new projects.
constexpr int kColourDefaultsCategory = 1;
const QString kColourNoCmykFiles = QStringLiteral("NO CMYK FILES");

struct ColourHintRow {
    int id;
    unsigned hint;
};
// Controls may share a text: the CMYK list, 3421, and control 5217 both lead to 3017. An id that
// is not listed gets kColourDialogHint.
constexpr ColourHintRow kColourHints[] = {
    {3, 3019},    {3420, 3015}, {3421, 3017}, {5217, 3017}, {3425, 3013}, {5221, 3013}, {3426, 3014},
    {5222, 3014}, {3439, 3016}, {5216, 3016}, {5207, 3012}, {5208, 3012}, {5215, 3012}, {5214, 3018},
    {5220, 3018},
};

ColourSpaceDlg::ProfileList sortedProfileList(const std::vector<OrvexGDI::CColourProfileEnumerator::Profile>& profiles)
{
    ColourSpaceDlg::ProfileList list;
    for (const auto& profile : profiles)
        list.emplace_back(profile.description, profile.fileName);
    // Profiles with equal descriptions keep the order in which the enumerator gave them.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    return list;
}

void fillProfileCombo(QComboBox* combo, const ColourSpaceDlg::ProfileList& list)
{
    if (!combo)
        return;
    combo->clear();
    // The entries go in unsorted by the combo, because exchangeColourProfile uses currentIndex
    // directly as an index into the list.
    for (std::size_t i = 0; i < list.size(); ++i)
        combo->addItem(list[i].first, int(i));
}

// The profile exchange: nothing for an empty list; an unknown name selects nothing, and nothing selected
// leaves the name as it was.
void exchangeColourProfile(CDataExchange* dx, int id, const ColourSpaceDlg::ProfileList& list, QString& value)
{
    auto* combo = qobject_cast<QComboBox*>(dx->PrepareCtrl(id));
    if (!combo || list.empty())
        return;
    if (!dx->m_bSaveAndValidate) {
        // The file name has to match exactly, letter case included; the description plays no part.
        const auto found =
            std::find_if(list.begin(), list.end(), [&value](const auto& entry) { return entry.second == value; });
        combo->setCurrentIndex(found == list.end() ? -1 : int(found - list.begin()));
        return;
    }
    const int selected = combo->currentIndex();
    if (selected >= 0 && selected < int(list.size()))
        value = list[std::size_t(selected)].second;
}

} // namespace

// Follows the mouse over the dialog's controls and shows the hint of the one it enters.
class ColourSpaceDlg::HintFilter : public QObject {
public:
    explicit HintFilter(ColourSpaceDlg& dialog) : m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                m_dialog.ShowHintFor(::GetDlgCtrlID(widget));
        // The filter only watches; returning true would keep the event from the control.
        return false;
    }

private:
    ColourSpaceDlg& m_dialog;
};

ColourSpaceDlg::ColourSpaceDlg(CVantilDoc* document, QWidget* parent) : OCBaseDialog(IDD, parent), m_document(document)
{
    // Without a document or its manager the header's defaults stay: not CMYK, no profile names,
    // action 1.
    if (const CColourManagement* manager = document ? document->GetColourManager() : nullptr) {
        m_cmyk = manager->GetColourMode() == OrvexGDI::IColourManager::ColourModeCMYK;
        m_rgbProfile = manager->GetRGBProfileName();
        m_cmykProfile = manager->GetCMYKProfileName();
        m_action = manager->GetEmbeddedProfileAction();
    }
    m_monitorProfile = GetScreenProfile();
    m_printerProfile = GetPrintProfile();
    m_proof = GetProofToPrint();
}

ColourSpaceDlg::~ColourSpaceDlg() = default;

QString ColourSpaceDlg::MappingFile()
{
    const OCAppRegistry* app = OCAppRegistry::Instance();
    const OCRegistry* settings = app->GetRegistry(OCAppRegistry::kUserSettings);
    QString folder = app->GetInstallFolder();
    QString table = QStringLiteral("Euroscale Coated.dat");
    // These two starting values stand when there is no settings registry.
    if (settings) {
        settings->Get(QStringLiteral("Directories"), QStringLiteral("REQUIRED_FILES"), folder);
        settings->Get(QStringLiteral("Misc"), QStringLiteral("MappingTable"), table);
    }
    // Only a file inside the folder counts: the table name comes from settings.
    const QString path = QDir(folder).filePath(QFileInfo(table).fileName());
    // An empty folder is refused by name because QDir would take it for the current directory.
    if (folder.isEmpty() || table.isEmpty() || !QFileInfo(path).isFile())
        return kColourNoCmykFiles;
    return path;
}

unsigned ColourSpaceDlg::HintFor(int controlId)
{
    for (const ColourHintRow& row : kColourHints)
        if (row.id == controlId)
            return row.hint;
    return kColourDialogHint;
}

void ColourSpaceDlg::ShowHintFor(int controlId)
{
    const unsigned hint = HintFor(controlId);
    // Moving between controls with the same hint neither reloads the text nor repaints. m_lastHint
    // starts at 0, which HintFor never returns, so the first call does write the panel.
    if (hint == m_lastHint)
        return;
    m_lastHint = hint;
    SetDlgItemText(kHint, LoadResString(hint));
    // repaint draws at once, where update would wait for the event loop.
    if (QWidget* panel = GetDlgItem(kHint))
        panel->repaint();
}

void ColourSpaceDlg::fillLists()
{
    const OrvexGDI::CColourProfileEnumerator profiles;
    m_rgbProfiles = sortedProfileList(profiles.GetRGBProfiles());
    m_cmykProfiles = sortedProfileList(profiles.GetCMYKProfiles());
    m_monitorProfiles = sortedProfileList(profiles.GetMonitorProfiles());
    m_printerProfiles = sortedProfileList(profiles.GetPrinterProfiles(0));
    // The label comes from the mapping file's name, or reads "NO CMYK FILES (internal)" when there
    // is no such file; the value stored is kNotAProfile either way.
    const Profile internal(QFileInfo(MappingFile()).fileName() + QStringLiteral(" (internal)"),
                           QString::fromLatin1(kNotAProfile));
    // This leaves neither list empty, so the exchange has an entry to work with. The RGB and
    // monitor lists get no substitute: when one is empty, its exchange is skipped and the stored
    // name survives.
    for (ProfileList* list : {&m_cmykProfiles, &m_printerProfiles})
        if (list->empty())
            list->insert(list->begin(), internal);
}

BOOL ColourSpaceDlg::OnInitDialog()
{
    // Override cursors form a stack, so a return added before the restore at the end would leave
    // the wait cursor on for the whole program.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The lists and combos are filled ahead of the base class's OnInitDialog, so that any exchange
    // from there on can find the current names and select them.
    fillLists();
    fillProfileCombo(qobject_cast<QComboBox*>(GetDlgItem(kRGBProfile)), m_rgbProfiles);
    fillProfileCombo(qobject_cast<QComboBox*>(GetDlgItem(kCMYKProfile)), m_cmykProfiles);
    fillProfileCombo(qobject_cast<QComboBox*>(GetDlgItem(kMonitorProfile)), m_monitorProfiles);
    fillProfileCombo(qobject_cast<QComboBox*>(GetDlgItem(kPrinterProfile)), m_printerProfiles);
    OCBaseDialog::OnInitDialog();
    // A click saves all the controls into the members, and through the end of DoDataExchange it
    // also enables or disables the printer list.
    if (auto* proof = qobject_cast<QAbstractButton*>(GetDlgItem(kProof)))
        QObject::connect(proof, &QAbstractButton::clicked, proof, [this] { UpdateData(TRUE); });
    if (auto* restore = qobject_cast<QAbstractButton*>(GetDlgItem(kRestoreDefaults)))
        QObject::connect(restore, &QAbstractButton::clicked, restore, [this] { OnRestoreDefaults(); });
    if (QDialog* window = GetDialogWindow()) {
        m_hintFilter = std::make_unique<HintFilter>(*this);
        window->installEventFilter(m_hintFilter.get());
        // Only widgets that exist now are covered; a control created later needs the filter
        // installed on it too.
        for (QWidget* child : window->findChildren<QWidget*>())
            child->installEventFilter(m_hintFilter.get());
    }
    // 0 is not in the hint table, so the panel opens with the dialog's general text.
    ShowHintFor(0);
    QGuiApplication::restoreOverrideCursor();
    return TRUE;
}

void ColourSpaceDlg::DoDataExchange(CDataExchange* dx)
{
    // The local carries the value both ways: on loading it sets the radio group, on saving it
    // brings back the chosen place, where 1 means CMYK.
    int mode = m_cmyk ? 1 : 0;
    DDX_Radio(dx, kFirstMode, mode);
    m_cmyk = mode == 1;
    exchangeColourProfile(dx, kRGBProfile, m_rgbProfiles, m_rgbProfile);
    exchangeColourProfile(dx, kCMYKProfile, m_cmykProfiles, m_cmykProfile);
    if (auto* action = qobject_cast<QComboBox*>(dx->PrepareCtrl(kEmbeddedAction))) {
        // A combo with nothing selected reports -1, which is stored as action 0.
        if (dx->m_bSaveAndValidate)
            m_action = std::max(0, action->currentIndex());
        else
            action->setCurrentIndex(m_action);
    }
    exchangeColourProfile(dx, kMonitorProfile, m_monitorProfiles, m_monitorProfile);
    int proof = m_proof ? 1 : 0;
    DDX_Check(dx, kProof, proof);
    m_proof = proof != 0;
    exchangeColourProfile(dx, kPrinterProfile, m_printerProfiles, m_printerProfile);
    // This runs in both directions, so the printer controls follow m_proof after opening, after a
    // click and after restoring the defaults.
    for (const int id : {kPrinterProfile, kPrinterLabel})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(m_proof);
}

void ColourSpaceDlg::OnRestoreDefaults()
{
    // A temporary manager supplies the default values. Only the members and controls change here;
    // the project and the program's settings wait for OnOK, so cancelling still discards the
    // reset.
    CColourManagement fresh;
    fresh.ResetToDefaults();
    m_cmyk = false;
    m_action = fresh.GetEmbeddedProfileAction();
    m_rgbProfile = fresh.GetRGBProfileName();
    m_cmykProfile = fresh.GetCMYKProfileName();
    m_monitorProfile = GetDefaultScreenProfile();
    m_printerProfile = GetDefaultPrintProfile();
    m_proof = false;
    UpdateData(FALSE);
}

void ColourSpaceDlg::tellEveryProject() const
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (CDocTemplate* docTemplate : app->GetDocTemplates()) {
        // A null template counts as one without documents, and documents that are not a CVantilDoc
        // are passed over.
        for (CDocument* document : docTemplate ? docTemplate->GetDocuments() : std::vector<CDocument*>{}) {
            auto* project = dynamic_cast<CVantilDoc*>(document);
            if (!project)
                continue;
            // The scope ends with each pass of the loop, so every project gets a group of its own.
            CCmdGroupScope group(project);
            group.SetFullRedraw();
            project->BroadcastHint(Broadcast::ColoursChanged);
        }
    }
}

void ColourSpaceDlg::applyToDocument()
{
    CColourManagement* current = m_document ? m_document->GetColourManager() : nullptr;
    if (!current)
        return;
    // The choices go into a separate object, leaving the project's manager as it is for the
    // comparison. If they are equal, no command is made and no defaults are saved.
    CColourManagement chosen;
    chosen.SetDocumentColourMode(m_cmyk ? OrvexGDI::IColourManager::ColourModeCMYK : 0);
    chosen.SetRGBProfile(m_rgbProfile);
    chosen.SetCMYKProfile(m_cmykProfile);
    chosen.SetEmbeddedProfileAction(m_action);
    if (chosen.IsEqual(*current))
        return;
    if (const CPreferences* preferences = CPreferences::Instance();
        preferences && preferences->GetSaveCategory(kColourDefaultsCategory))
        chosen.SaveDefaults();
    // The project changes through the command and not by writing to current, which is what makes
    // the change undoable.
    CCmdGroupScope group(m_document);
    group.DoCommand(MakePtr<CmdColourMode>(chosen));
}

void ColourSpaceDlg::OnOK()
{
    // A failed exchange leaves the dialog open with nothing stored.
    if (!UpdateData(TRUE))
        return;
    // What follows reads the members and no longer the controls, so it can run after the dialog
    // has been ended.
    EndDialog(IDOK);
    SetScreenProfile(m_monitorProfile);
    SetPrintProfile(m_printerProfile);
    SetProofToPrint(m_proof);
    SaveColourSettings();
    // The broadcast comes after the setters, so that projects reacting to it find the new profiles
    // in place.
    tellEveryProject();
    applyToDocument();
    // This redraw is sent even when applyToDocument found nothing to change, since the monitor or
    // proof setting may have.
    if (m_document) {
        CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting);
        m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
}
