/*
 * Keeps three things in step: the settings being edited, the list of profiles and the six fields.
 * Profiles live in the registry under one key, each a name with a text of six numbers; the
 * "Custom" entry is added last and only in memory. Choosing a profile copies it into m_settings,
 * while a typed value goes through ReadField into m_settings and on to "Custom". Saving and
 * deleting write to the registry and then call LoadProfiles, which clears the selection, so a new
 * one must follow each time.
 */
#include "dialogs/DrawPerspectivePropertiesDlg.h"

#include "dialogs/ButtonPicture.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIGenericInputBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString kPerspectiveProfilesKey = QStringLiteral("Perspective Profiles");
constexpr unsigned kCustomProfileString = 415;
constexpr unsigned kSaveProfileTooltip = 418;
constexpr unsigned kDeleteProfileTooltip = 420;
constexpr unsigned kDeleteProfileQuestion = 421;
const QString kSavePicture = QStringLiteral("Buttons/Save.png");
const QString kDeletePicture = QStringLiteral("Buttons/Delete.png");

// The button shows its picture instead of its caption; without the picture it keeps the caption.
void ShowPictureForText(QAbstractButton& button, const QString& name)
{
    if (ShowButtonPicture(button, name))
        button.setText(QString());
}
constexpr unsigned kProfileNameTitle = 423;
constexpr unsigned kProfileNamePrompt = 424;

// The projections every user starts with: a name string and the three angles and three scales.
struct StandardProjection {
    unsigned nameId;
    const char* values;
};

// The texts are written to the store as they stand and read back by Parse. Scales are fractions
// here but percent in the fields: "0,90,60,1,1,0.5" shows as angles 0, 90, 60 and scales 100, 100,
// 50. A changed row does not reach a store that already has the key.
constexpr std::array<StandardProjection, 11> kStandardProjections{{
    {2841, "30,90,30,0.8165,0.8165,0.8165"},
    {2842, "0,90,60,1,1,0.5"},
    {2843, "0,90,45,1,1,1"},
    {2844, "37,90,37,0.8854,0.6574,0.8854"},
    {2845, "16,90,37,0.8854,0.8854,0.6574"},
    {2846, "7,90,42,0.9441,0.9441,0.4661"},
    {2847, "15,90,15,0.7321,0.9634,0.7321"},
    {2848, "12,90,23,0.8345,0.9538,0.6275"},
    {2849, "5,90,30,0.9354,0.9744,0.4189"},
    {2850, "45,90,7,0.4677,0.9366,0.9508"},
    {2851, "54,90,17,0.7253,0.7611,0.9459"},
}};

// Which value a field edits: 0 .. 2 the angles, 3 .. 5 the scales; -1 for any other control.
int PerspectiveFieldIndex(int id)
{
    constexpr std::array<int, 6> ids{CDrawPerspectivePropertiesDlg::kAngleXId, CDrawPerspectivePropertiesDlg::kAngleYId,
                                     CDrawPerspectivePropertiesDlg::kAngleZId, CDrawPerspectivePropertiesDlg::kScaleXId,
                                     CDrawPerspectivePropertiesDlg::kScaleYId, CDrawPerspectivePropertiesDlg::kScaleZId};
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

// The reverse of PerspectiveFieldIndex, so both id lists must keep the same order. An index
// outside 0 .. 5 makes at() throw.
int PerspectiveFieldId(int index)
{
    constexpr std::array<int, 6> ids{CDrawPerspectivePropertiesDlg::kAngleXId, CDrawPerspectivePropertiesDlg::kAngleYId,
                                     CDrawPerspectivePropertiesDlg::kAngleZId, CDrawPerspectivePropertiesDlg::kScaleXId,
                                     CDrawPerspectivePropertiesDlg::kScaleYId, CDrawPerspectivePropertiesDlg::kScaleZId};
    return ids.at(static_cast<size_t>(index));
}

double PerspectiveValue(const ProjectionSettings& settings, int index)
{
    // Indexes 3 .. 5 become factors 0 .. 2: index 4 reads factor 1.
    return index < 3 ? settings.GetAngle(index) : settings.GetFactor(index - 3);
}

// Set takes all six values together, so the other five are read out first and handed back
// unchanged. Index 5 with 0.5 replaces the third scale alone.
ProjectionSettings WithPerspectiveValue(const ProjectionSettings& settings, int index, double value)
{
    std::array<double, 6> values{};
    for (int i = 0; i < 6; ++i)
        values[static_cast<size_t>(i)] = PerspectiveValue(settings, i);
    values[static_cast<size_t>(index)] = value;
    ProjectionSettings result;
    result.Set(values[0], values[1], values[2], values[3], values[4], values[5]);
    return result;
}

} // namespace

CDrawPerspectivePropertiesDlg::CDrawPerspectivePropertiesDlg(QWidget* parent, OCRegistry* registry)
    : OCBaseDialog(IDD, parent), m_registry(registry)
{
}

OCRegistry* CDrawPerspectivePropertiesDlg::registry() const
{
    // A registry given to the constructor wins over the user's settings store.
    return m_registry ? m_registry : OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// ---- Profiles ----

void CDrawPerspectivePropertiesDlg::LoadProfiles()
{
    m_profiles.clear();
    // The old index means nothing in the new list. It stays -1 until the caller selects an entry,
    // and the list box shows no choice meanwhile.
    m_selected = -1;
    OCRegistry* store = registry();
    QStringList names;
    if (store && !store->GetValueNameList(kPerspectiveProfilesKey, names)) {
        // The batch ends with this block, before the names are read again below.
        OCRegistryBatch batch(store);
        for (const StandardProjection& standard : kStandardProjections)
            store->Set(kPerspectiveProfilesKey, LoadResString(standard.nameId), QString::fromLatin1(standard.values));
    }
    // Read again so that profiles written just now are found too. Without a store the names stay
    // empty and "Custom" is the only entry.
    if (store)
        store->GetValueNameList(kPerspectiveProfilesKey, names);
    for (const QString& name : names) {
        QString text;
        Profile profile{name, {}};
        if (!store->Get(kPerspectiveProfilesKey, name, text))
            continue;
        if (!OC_VERIFY(profile.settings.Parse(text)))
            continue;
        m_profiles.push_back(profile);
    }
    // The last entry is always "Custom"; the other methods recognise it by its position alone, so
    // nothing may be added after it.
    m_profiles.push_back({LoadResString(kCustomProfileString), ProjectionSettings()});
    showProfiles();
}

void CDrawPerspectivePropertiesDlg::SelectMatchingProfile()
{
    // Leaves out the last entry, "Custom". Writing i + 1 < size also copes with an empty list,
    // where size() - 1 would wrap round to a huge number.
    for (size_t i = 0; i + 1 < m_profiles.size(); ++i) {
        if (m_profiles[i].settings.Equals(m_settings)) {
            m_selected = static_cast<int>(i);
            m_saveEnabled = false;
            m_deleteEnabled = true;
            showProfiles();
            return;
        }
    }
    SelectCustom();
}

void CDrawPerspectivePropertiesDlg::SelectCustom()
{
    // Before LoadProfiles there is no "Custom" entry to fill; a value read by then is kept in
    // m_settings alone.
    if (m_profiles.empty())
        return;
    m_selected = static_cast<int>(m_profiles.size()) - 1;
    // The entry gets a copy of the edited values, so going to another profile and back to "Custom"
    // brings them back.
    m_profiles.back().settings = m_settings;
    m_saveEnabled = true;
    m_deleteEnabled = false;
    showProfiles();
}

void CDrawPerspectivePropertiesDlg::TakeProfile(int index)
{
    if (index < 0 || index >= static_cast<int>(m_profiles.size()))
        return;
    m_selected = index;
    // A copy: later typing changes m_settings and "Custom" but not the named profile it started
    // from.
    m_settings = m_profiles[static_cast<size_t>(index)].settings;
    // With eleven stored profiles the list has twelve entries: index 11 is "Custom", which can be
    // saved but not deleted, and 0 .. 10 are the reverse.
    const bool custom = index == static_cast<int>(m_profiles.size()) - 1;
    m_saveEnabled = custom;
    m_deleteEnabled = !custom;
    showSettings();
    showProfiles();
}

bool CDrawPerspectivePropertiesDlg::ReadField(int id, const QString& text)
{
    const int index = PerspectiveFieldIndex(id);
    if (index < 0)
        return false;
    // One closing percent or degree sign is dropped and the rest trimmed again, so "50 %" reads as
    // 50. Either sign is accepted in any of the fields.
    QString digits = text.trimmed();
    if (digits.endsWith(QLatin1Char('%')) || digits.endsWith(QChar(0x00B0)))
        digits.chop(1);
    bool ok = false;
    const double typed = digits.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(typed))
        return false;
    // Values are limited, not wrapped: an angle of 400 becomes 359 and -30 becomes 0. Scales are
    // limited in percent and then divided: 81.65 gives 0.8165, and 5 is raised to 10 and gives
    // 0.1.
    const double value = index < 3 ? std::clamp(typed, kMinAngle, kMaxAngle)
                                   : std::clamp(typed, kMinScalePercent, kMaxScalePercent) / 100.0;
    m_settings = WithPerspectiveValue(m_settings, index, value);
    SelectCustom();
    return true;
}

bool CDrawPerspectivePropertiesDlg::SaveProfile(const QString& name)
{
    OCRegistry* store = registry();
    const QString trimmed = name.trimmed();
    // A refused write returns before the list is touched, so the selection and the buttons stay as
    // they were.
    if (trimmed.isEmpty() || !store || !store->Set(kPerspectiveProfilesKey, trimmed, m_settings.Format()))
        return false;
    const ProjectionSettings kept = m_settings;
    LoadProfiles();
    m_settings = kept;
    for (size_t i = 0; i + 1 < m_profiles.size(); ++i) {
        if (m_profiles[i].name.startsWith(trimmed, Qt::CaseInsensitive)) {
            m_selected = static_cast<int>(i);
            break;
        }
    }
    if (m_selected < 0)
        m_selected = static_cast<int>(m_profiles.size()) - 1;
    m_saveEnabled = false;
    m_deleteEnabled = true;
    showProfiles();
    return true;
}

bool CDrawPerspectivePropertiesDlg::DeleteSelectedProfile()
{
    OCRegistry* store = registry();
    // Refuses both no selection and "Custom": with twelve entries, index 11 fails because 11 + 1
    // is not below 12.
    if (!store || m_selected < 0 || m_selected + 1 >= static_cast<int>(m_profiles.size()))
        return false;
    // The store removes whole keys only: the key is written again without the one value, in one batch.
    const QString doomed = m_profiles[static_cast<size_t>(m_selected)].name;
    // The names come from the store and not from m_profiles, because LoadProfiles leaves out
    // values it cannot parse. Copied as plain text, those entries survive the rewrite too.
    QStringList names;
    store->GetValueNameList(kPerspectiveProfilesKey, names);
    std::vector<std::pair<QString, QString>> kept;
    for (const QString& name : names) {
        QString text;
        if (name != doomed && store->Get(kPerspectiveProfilesKey, name, text))
            kept.emplace_back(name, text);
    }
    {
        // All values to keep were read before this point, since DeleteKey takes them out of the
        // store.
        OCRegistryBatch batch(store);
        store->DeleteKey(kPerspectiveProfilesKey);
        for (const auto& [name, text] : kept)
            store->Set(kPerspectiveProfilesKey, name, text);
    }
    LoadProfiles();
    // LoadProfiles gave "Custom" the default settings; this puts the edited ones back, so the
    // values in the fields remain after their profile is deleted.
    SelectCustom();
    return true;
}

QString CDrawPerspectivePropertiesDlg::SuggestedProfileName() const
{
    // Angles are written without decimals: 30, 90 and 30 give "Custom (30,90,30)" where the string
    // resource reads "Custom".
    return QStringLiteral("%1 (%2,%3,%4)")
        .arg(LoadResString(kCustomProfileString))
        .arg(m_settings.GetAngle(0), 0, 'f', 0)
        .arg(m_settings.GetAngle(1), 0, 'f', 0)
        .arg(m_settings.GetAngle(2), 0, 'f', 0);
}

void CDrawPerspectivePropertiesDlg::OnSaveProfile()
{
    OUIGenericInputBox box(LoadResString(kProfileNameTitle), LoadResString(kProfileNamePrompt), GetDialogWindow());
    box.SetText(SuggestedProfileName());
    if (box.DoModal() != IDOK)
        return;
    SaveProfile(box.GetText());
}

void CDrawPerspectivePropertiesDlg::OnDeleteProfile()
{
    if (OCMessageBox(LoadResString(kDeleteProfileQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteSelectedProfile();
}

// ---- Window ----

BOOL CDrawPerspectivePropertiesDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    showSettings();
    LoadProfiles();
    // Must follow LoadProfiles, which fills the list to search and resets the selection.
    SelectMatchingProfile();
    if (auto* list = qobject_cast<QComboBox*>(GetDlgItem(kProfileListId))) {
        // The activated signal comes only from the user's choice, so filling the list in
        // showProfiles does not lead back here. The dialog window is the context object: the
        // connection ends with it.
        QObject::connect(list, &QComboBox::activated, GetDialogWindow(), [this](int index) { TakeProfile(index); });
    }
    if (auto* save = qobject_cast<QAbstractButton*>(GetDlgItem(kSaveId))) {
        save->setToolTip(LoadResString(kSaveProfileTooltip));
        ShowPictureForText(*save, kSavePicture);
        QObject::connect(save, &QAbstractButton::clicked, GetDialogWindow(), [this] { OnSaveProfile(); });
    }
    if (auto* remove = qobject_cast<QAbstractButton*>(GetDlgItem(kDeleteId))) {
        remove->setToolTip(LoadResString(kDeleteProfileTooltip));
        ShowPictureForText(*remove, kDeletePicture);
        QObject::connect(remove, &QAbstractButton::clicked, GetDialogWindow(), [this] { OnDeleteProfile(); });
    }
    // A value counts as soon as its field is left: the profile list then shows "Custom".
    for (int i = 0; i < 6; ++i) {
        const int id = PerspectiveFieldId(i);
        if (auto* field = qobject_cast<QLineEdit*>(GetDlgItem(id))) {
            QObject::connect(field, &QLineEdit::editingFinished, GetDialogWindow(), [this, id, field] {
                // Only text the user changed counts. Setting a field's text from code clears its
                // modified mark, so tabbing through the fields leaves a chosen profile selected.
                if (field->isModified() && ReadField(id, field->text()))
                    field->setModified(false);
            });
        }
    }
    return TRUE;
}

void CDrawPerspectivePropertiesDlg::showSettings()
{
    // The profile methods also run without a window; then only the members change.
    if (!GetDialogWindow())
        return;
    for (int i = 0; i < 6; ++i) {
        const double value = PerspectiveValue(m_settings, i);
        // Angles drop needless zeros, so 30 shows as "30"; a factor of 0.8165 shows as "81.65",
        // the percent that ReadField expects.
        SetDlgItemText(PerspectiveFieldId(i), i < 3 ? QString::number(value, 'g', 10) : QString::number(value * 100.0, 'f', 2));
    }
}

void CDrawPerspectivePropertiesDlg::showProfiles()
{
    if (!GetDialogWindow())
        return;
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(kProfileListId));
    if (list) {
        // Clearing and refilling would otherwise send index changes to whoever listens to the
        // list.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const Profile& profile : m_profiles)
            list->addItem(profile.name);
        list->setCurrentIndex(m_selected);
    }
    if (auto* save = qobject_cast<QAbstractButton*>(GetDlgItem(kSaveId)))
        save->setEnabled(m_saveEnabled);
    if (auto* remove = qobject_cast<QAbstractButton*>(GetDlgItem(kDeleteId)))
        remove->setEnabled(m_deleteEnabled);
}

void CDrawPerspectivePropertiesDlg::OnOK()
{
    if (GetDialogWindow()) {
        // ReadField changes m_settings field by field. If the fourth field holds "abc", the three
        // angles are already taken over, so the copy brings the old settings back and the dialog
        // stays open.
        const ProjectionSettings before = m_settings;
        for (int i = 0; i < 6; ++i) {
            const int id = PerspectiveFieldId(i);
            if (!ReadField(id, GetDlgItemText(id))) {
                m_settings = before;
                return;
            }
        }
    }
    OCBaseDialog::OnOK();
}
