/*
 * Implements the four OpenType feature pages of the Text Style dialog: capitals, numeric forms,
 * the full feature list and the alternates. LoadGlyphAtts takes the features, language and font
 * from flat attributes, OnSetActive looks up what that font offers and redraws the controls, and
 * SaveGlyphAtts writes the features back if the page was changed. The pages share this through a
 * common base that holds one feature set, the font's substitution rules and the preview text. User
 * clicks edit the feature set at once and refresh the preview, so LoadGlyphAtts must come before
 * activation, which relies on its font and language.
 */
#include "dialogs/TextStyleOptionsOtPages.h"

#include "controls/OtFeatureList.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "platform/fonts/Font.h"
#include "platform/fonts/GlyphSubstitutionRules.h"
#include "platform/fonts/OsFontMetrics.h"
#include "platform/textengine/OpenTypeAtt.h"
#include "platform/ui/DataExchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Lettrix::OpenTypeFeature;

namespace {

// Calls a function when a watched control gains the keyboard focus.
class OtpFocusWatcher : public QObject {
public:
    OtpFocusWatcher(QObject* parent, std::function<void(QObject*)> focused)
        : QObject(parent), m_focused(std::move(focused))
    {
    }

protected:
    // Returning false lets the event go on to the control, so watching the focus never swallows
    // it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_focused(watched);
        return false;
    }

private:
    std::function<void(QObject*)> m_focused;
};

// Strips one pair of square brackets, the mark MarkAvailability puts on features the font lacks.
// Text without both brackets comes back as it is.
QString otpPlainLabel(const QString& text)
{
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        return text.mid(1, text.size() - 2);
    return text;
}

// The list placed over its placeholder, filling it.
OtFeatureList* otpCreateList(QWidget* placeholder)
{
    // A missing placeholder gives null, so the pages test their m_list before filling it or
    // reading from it.
    if (!placeholder)
        return nullptr;
    auto* layout = new QVBoxLayout(placeholder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The placeholder is the list's Qt parent and deletes it; callers keep a plain pointer and
    // must not delete the list.
    auto* list = new OtFeatureList(placeholder);
    layout->addWidget(list);
    return list;
}

// With the default fallback an unset feature reads as 0, the same as one switched off. Code that
// must tell the two apart passes -1 to GetValue itself.
int otpValue(const Lettrix::COpenTypeAtt& att, Type f, int fallback = 0) { return att.GetValue(f, fallback); }

} // namespace

// ---- What the four pages share ----

TextStyleOptionsOtPage::TextStyleOptionsOtPage(CVantilDoc* owner, UINT templateId, TextStyleOptionsManager* manager)
    : TextStylesOptionsManagerPage(owner, templateId, manager), m_features(MakePtr<Lettrix::COpenTypeAtt>())
{
}

TextStyleOptionsOtPage::~TextStyleOptionsOtPage() = default;

BOOL TextStyleOptionsOtPage::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    m_preview = CreateCharPreview(kPreviewId);
    return TRUE;
}

void TextStyleOptionsOtPage::SetFeatures(CPtr<Lettrix::COpenTypeAtt> features) { m_features = std::move(features); }

// Starts a fresh edit from the given attributes: the feature set is replaced, the change mark
// cleared, and the old rules dropped because they belonged to the previous font. Derived pages
// call this first and then load their own state.
void TextStyleOptionsOtPage::LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat)
{
    const Lettrix::COpenTypeAtt* own = Lettrix::GetOpenTypeAtt(flat);
    // Text without an OpenType attribute starts from an empty set, so m_features is not null after
    // a load and the pages can edit it without a test.
    m_features = own ? own->GetMutable() : MakePtr<Lettrix::COpenTypeAtt>();
    m_language = flat.GetLanguageCode();
    m_rules = nullptr;
    m_logFont = flat.GetLogFont();
    // Height and width are fixed, so loads that differ only in these two fields ask for the same
    // font metrics. A negative height in a LOGFONT means character height rather than cell height,
    // and width 0 leaves the width to the font mapper.
    m_logFont.lfHeight = -375;
    m_logFont.lfWidth = 0;
    m_changed = false;
}

// Only a page the user changed writes: looking at a page must not change the text.
void TextStyleOptionsOtPage::SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat)
{
    if (!m_changed)
        return;
    // With no feature on, the attribute is set to null instead of storing an empty feature set.
    if (!m_features->AnyOn()) {
        flat.Set(Lettrix::GlyphAttFeatures, nullptr);
        return;
    }
    // The attributes receive a feature set marked immutable, while the page goes on editing
    // through m_features. The local pointer holds the set until Set has taken it.
    const CPtr<Lettrix::COpenTypeAtt> frozen = m_features->GetMutable();
    frozen->MakeImmutable();
    flat.Set(Lettrix::GlyphAttFeatures, frozen.get());
}

// Finds the substitution rules of the loaded font; each page calls it first in OnSetActive.
// Without a face name or metrics m_rules stays null, IsAvailable then answers false for every
// feature, and the two list pages show no rows.
void TextStyleOptionsOtPage::StartActivation()
{
    m_rules = nullptr;
    if (OCLogFontFaceName(m_logFont).isEmpty())
        return;
    if (const CPtr<Lettrix::COsFontMetrics> metrics = Lettrix::COsFontMetricsManager::Instance().Get(m_logFont))
        m_rules = metrics->GetOpenTypeRules();
}

bool TextStyleOptionsOtPage::IsAvailable(Type f) const { return m_rules && m_rules->IsAvailable(m_language, f); }

// Shows a feature the font lacks in brackets but leaves the button enabled. The old brackets come
// off first, so repeated activation turns "[Titling]" into "[Titling]" again and not
// "[[Titling]]".
void TextStyleOptionsOtPage::MarkAvailability(int id, bool available)
{
    auto* button = Control<QAbstractButton>(id);
    if (!button)
        return;
    const QString plain = otpPlainLabel(button->text());
    button->setText(available ? plain : QLatin1Char('[') + plain + QLatin1Char(']'));
}

void TextStyleOptionsOtPage::UpdateGlyphPreview(const QString& text)
{
    // The text is remembered even when there is no preview to draw, since GetPreviewText is what
    // the pages compare with and redraw from.
    m_previewText = text;
    if (!m_preview || !GetManager())
        return;
    Lettrix::CGlyphAttsFlat atts = GetManager()->BuildGlyphAtts();
    const bool changed = m_changed;
    m_changed = true;   // the preview shows the page's features whether or not they were changed
    SaveGlyphAtts(atts);
    // The real mark is restored at once; left at true, merely viewing the page would make
    // SaveGlyphAtts write on the next save.
    m_changed = changed;
    // The size is set after the page's features are merged in, so the sample has the same size
    // whatever the size of the text.
    atts.Set(Lettrix::GlyphIntSize, kPreviewSize);
    UpdateFontPreview(m_preview, atts, text);
}

// ---- Capitals ----

namespace {

// A feature value of 0 means none, so the first radio button, {0, 0}, switches all of them off.
struct OtpCapitals {
    Type first;
    Type second;
};
// Radio index -> the features it switches on.
constexpr OtpCapitals kOtpCapitals[] = {{0, 0}, {kSmcp, 0}, {kSmcp, kC2sc}, {kPcap, 0}, {kPcap, kC2pc}, {kTitl, 0}, {kUnic, 0}};
// Listed in the same order as kOtpCapitals: 5125 stands before 5123 because it is choice 4, petite
// capitals from both cases.
constexpr int kOtpCapitalsIds[] = {5120, 5004, 5121, 5122, 5125, 5123, 5124};

// Turns the features into a radio index. The order of the tests matters: choice 2 sets both kSmcp
// and kC2sc, so testing kSmcp first would report it as choice 1. The same holds for kC2pc before
// kPcap.
int otpCapitalsIndex(const Lettrix::COpenTypeAtt& att)
{
    if (otpValue(att, kC2sc) > 0)
        return 2;
    if (otpValue(att, kSmcp) > 0)
        return 1;
    if (otpValue(att, kC2pc) > 0)
        return 4;
    if (otpValue(att, kPcap) > 0)
        return 3;
    if (otpValue(att, kTitl) > 0)
        return 5;
    if (otpValue(att, kUnic) > 0)
        return 6;
    return 0;
}

} // namespace

TextStyleOptionsOtCapitals::TextStyleOptionsOtCapitals(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStyleOptionsOtPage(owner, kTemplateId, manager)
{
}

BOOL TextStyleOptionsOtCapitals::OnInitDialog()
{
    TextStyleOptionsOtPage::OnInitDialog();
    for (const int id : kOtpCapitalsIds) {
        // The clicked signal comes from the user and not from setChecked, so filling the controls
        // in OnSetActive does not mark the page as changed. All the radio buttons report the first
        // one's id, which stands for the whole group in m_touched.
        if (auto* radio = Control<QAbstractButton>(id))
            QObject::connect(radio, &QAbstractButton::clicked, radio, [this] { clicked(kFirstRadioId); });
    }
    if (auto* box = Control<QAbstractButton>(kCaseBoxId))
        QObject::connect(box, &QAbstractButton::clicked, box, [this] { clicked(kCaseBoxId); });
    return TRUE;
}

void TextStyleOptionsOtCapitals::LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat)
{
    TextStyleOptionsOtPage::LoadGlyphAtts(flat);
    // The case feature counts as on by default when default features are in use and the text is
    // all caps but not small caps. The box then shows checked although kCase itself may be unset.
    const bool defaultCase = flat.Get(Lettrix::GlyphBoolDefaultFeatures) && flat.Get(Lettrix::GlyphBoolAllCaps)
                             && !flat.Get(Lettrix::GlyphBoolSmallCaps);
    m_defaultCaseAtLoad = m_defaultCaseNow = defaultCase ? 1 : 0;
    m_touched.clear();
}

void TextStyleOptionsOtCapitals::SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat)
{
    TextStyleOptionsOtPage::SaveGlyphAtts(flat);
    // When the case feature came from the defaults, clearing kCase alone would not stop it, so the
    // default features are switched off too. This needs a click on the box; an untouched box
    // leaves the flag as it was.
    if (IsChanged() && m_defaultCaseAtLoad && m_touched.count(kCaseBoxId) && GetFeatures().GetValue(kCase, 0) <= 0)
        flat.Set(Lettrix::GlyphBoolDefaultFeatures, false);
}

void TextStyleOptionsOtCapitals::DoDataExchange(CDataExchange* dx)
{
    int index = otpCapitalsIndex(GetFeatures());
    // The condition groups as (kCase on or default case) ? 1 : 0, so either source checks the box.
    int box = GetFeatures().GetValue(kCase, 0) > 0 || m_defaultCaseNow ? 1 : 0;
    DDX_Radio(dx, kFirstRadioId, index);
    DDX_Check(dx, kCaseBoxId, box);
    if (!dx->m_bSaveAndValidate)
        return;
    // Only a group the user clicked is written. Without this test a click on the case box would
    // also store explicit zeros for all six capitals features.
    if (m_touched.count(kFirstRadioId)) {
        // DDX_Radio gives -1 when no button is checked; the clamp turns that into 0, no capitals
        // feature, and keeps the table index in range.
        index = std::clamp(index, 0, int(std::size(kOtpCapitals)) - 1);
        for (const Type f : {kSmcp, kC2sc, kPcap, kC2pc, kTitl, kUnic}) {
            const OtpCapitals& on = kOtpCapitals[index];
            // Writes all six features so that the choices exclude each other. Index 4, for
            // example, sets kPcap and kC2pc to 1 and the other four to 0.
            Features().SetValue(f, on.first == f || on.second == f ? 1 : 0);
        }
    }
    if (m_touched.count(kCaseBoxId)) {
        Features().SetValue(kCase, box ? 1 : 0);
        // Clearing the box also drops the default, or the next UpdateData(FALSE) would check it
        // again.
        if (!box)
            m_defaultCaseNow = 0;
    }
}

BOOL TextStyleOptionsOtCapitals::OnSetActive()
{
    StartActivation();
    MarkAvailability(5004, IsAvailable(kSmcp));
    // The choices that switch on two features count as available only when the font has both.
    MarkAvailability(5121, IsAvailable(kSmcp) && IsAvailable(kC2sc));
    MarkAvailability(5122, IsAvailable(kPcap));
    MarkAvailability(5125, IsAvailable(kPcap) && IsAvailable(kC2pc));
    MarkAvailability(5123, IsAvailable(kTitl));
    MarkAvailability(5124, IsAvailable(kUnic));
    MarkAvailability(kCaseBoxId, IsAvailable(kCase));
    UpdateData(FALSE);
    UpdateGlyphPreview(Lettrix::CGlyphSubstitutionRules::GetDefaultSampleCase());
    return TRUE;
}

void TextStyleOptionsOtCapitals::clicked(int id)
{
    // The id must be in m_touched before UpdateData(TRUE), because DoDataExchange writes only the
    // groups found there. The preview comes last so that it shows the new values.
    m_touched.insert(id);
    MarkChanged();
    UpdateData(TRUE);
    UpdateGlyphPreview(Lettrix::CGlyphSubstitutionRules::GetDefaultSampleCase());
}

// ---- Numeric ----

namespace {

// Entry i belongs to the radio button kOtpPositionIds[i]. Entry 0 is the choice without a feature,
// which is why the loops over this table start at 1.
constexpr Type kOtpPositions[] = {0, kFrac, kNumr, kDnom, kSups, kSubs, kSinf, kOrdn};
// The first id of each row is stored in m_touched as the group's key, so it must equal
// kStyleRadioId or kWidthRadioId for DoDataExchange to find it.
constexpr int kOtpNumericIds[][3] = {{5127, 5128, 5129}, {5130, 5131, 5132}};
constexpr int kOtpPositionIds[] = {5135, 5087, 5136, 5137, 5081, 5082, 5138, 5139};

// Keeps 0, 1 and 2, where 2 is the third state of a check box. An unset feature reads as -1 and,
// like a value above 2, shows as unchecked.
int otpBoxValue(const Lettrix::COpenTypeAtt& att, Type f)
{
    const int value = att.GetValue(f, -1);
    return value >= 0 && value <= 2 ? value : 0;
}

} // namespace

TextStyleOptionsOtNumeric::TextStyleOptionsOtNumeric(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStyleOptionsOtPage(owner, kTemplateId, manager)
{
}

BOOL TextStyleOptionsOtNumeric::OnInitDialog()
{
    TextStyleOptionsOtPage::OnInitDialog();
    auto watch = [this](int id, int group) {
        if (auto* button = Control<QAbstractButton>(id))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, group] { clicked(group); });
    };
    for (const auto& group : kOtpNumericIds)
        for (const int id : group)
            watch(id, group[0]);
    for (const int id : kOtpPositionIds)
        watch(id, kPositionRadioId);
    watch(kFractionsBoxId, kFractionsBoxId);
    watch(kGreekBoxId, kGreekBoxId);
    return TRUE;
}

void TextStyleOptionsOtNumeric::DoDataExchange(CDataExchange* dx)
{
    const Lettrix::COpenTypeAtt& att = GetFeatures();
    // If both features of a pair are on, the first one tested wins: lining figures over old style,
    // proportional over tabular.
    int style = otpValue(att, kLnum) > 0 ? 1 : otpValue(att, kOnum) > 0 ? 2 : 0;
    int width = otpValue(att, kPnum) > 0 ? 1 : otpValue(att, kTnum) > 0 ? 2 : 0;
    int fractions = otpBoxValue(att, kAfrc);
    int greek = otpBoxValue(att, kMgrk);
    int position = 0;
    // Stops at the first position feature that is on, as the radio group can show only one. With
    // kNumr and kSups both on, position becomes 2, for kNumr.
    for (int i = 1; i < int(std::size(kOtpPositions)) && position == 0; ++i)
        if (otpValue(att, kOtpPositions[i]) > 0)
            position = i;
    DDX_Radio(dx, kStyleRadioId, style);
    DDX_Radio(dx, kWidthRadioId, width);
    DDX_Check(dx, kFractionsBoxId, fractions);
    DDX_Check(dx, kGreekBoxId, greek);
    DDX_Radio(dx, kPositionRadioId, position);
    if (!dx->m_bSaveAndValidate)
        return;
    // Only what the user changed: an unset feature stays unset.
    if (m_touched.count(kStyleRadioId)) {
        Features().SetValue(kLnum, style == 1 ? 1 : 0);
        Features().SetValue(kOnum, style == 2 ? 1 : 0);
    }
    if (m_touched.count(kWidthRadioId)) {
        Features().SetValue(kPnum, width == 1 ? 1 : 0);
        Features().SetValue(kTnum, width == 2 ? 1 : 0);
    }
    if (m_touched.count(kFractionsBoxId))
        Features().SetValue(kAfrc, fractions ? 1 : 0);
    if (m_touched.count(kGreekBoxId))
        Features().SetValue(kMgrk, greek ? 1 : 0);
    if (m_touched.count(kPositionRadioId)) {
        // Writes every position feature so that at most one stays on; position 0 matches no i and
        // switches all seven off.
        for (int i = 1; i < int(std::size(kOtpPositions)); ++i)
            Features().SetValue(kOtpPositions[i], position == i ? 1 : 0);
    }
}

BOOL TextStyleOptionsOtNumeric::OnSetActive()
{
    StartActivation();
    MarkAvailability(5128, IsAvailable(kLnum));
    MarkAvailability(5129, IsAvailable(kOnum));
    MarkAvailability(5131, IsAvailable(kPnum));
    MarkAvailability(5132, IsAvailable(kTnum));
    MarkAvailability(kFractionsBoxId, IsAvailable(kAfrc));
    MarkAvailability(kGreekBoxId, IsAvailable(kMgrk));
    for (int i = 1; i < int(std::size(kOtpPositions)); ++i)
        MarkAvailability(kOtpPositionIds[i], IsAvailable(kOtpPositions[i]));
    UpdateData(FALSE);
    UpdateGlyphPreview(Lettrix::CGlyphSubstitutionRules::GetDefaultSampleNumeric());
    return TRUE;
}

void TextStyleOptionsOtNumeric::clicked(int group)
{
    m_touched.insert(group);
    MarkChanged();
    UpdateData(TRUE);
    UpdateGlyphPreview(Lettrix::CGlyphSubstitutionRules::GetDefaultSampleNumeric());
}

// ---- Details ----

TextStyleOptionsOpenType::TextStyleOptionsOpenType(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStyleOptionsOtPage(owner, kTemplateId, manager)
{
}

BOOL TextStyleOptionsOpenType::OnInitDialog()
{
    TextStyleOptionsOtPage::OnInitDialog();
    m_list = otpCreateList(GetDlgItem(kListId));
    if (m_list) {
        m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Affects")});
        // Attributes may have been loaded before the list existed, so the list gets the stored
        // m_loaded here; later loads pass theirs on directly.
        m_list->SetGlyphAtts(m_loaded);
        m_list->SetToggledHandler([this](int row) { rowToggled(row); });
        QObject::connect(m_list, &QTreeWidget::itemSelectionChanged, m_list, [this] { chooseSample(); });
    }
    if (auto* box = Control<QCheckBox>(kDefaultsBoxId))
        QObject::connect(box, &QCheckBox::clicked, box, [this] { ClickDefaults(); });
    if (auto* button = Control<QAbstractButton>(kDisableAllId))
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { DisableAll(); });
    return TRUE;
}

void TextStyleOptionsOpenType::LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat)
{
    TextStyleOptionsOtPage::LoadGlyphAtts(flat);
    m_useDefaults = flat.Get(Lettrix::GlyphBoolDefaultFeatures) ? 1 : 0;
    m_defaultsChanged = false;
    m_loaded = flat;
    if (m_list)
        m_list->SetGlyphAtts(flat);
}

void TextStyleOptionsOpenType::SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat)
{
    TextStyleOptionsOtPage::SaveGlyphAtts(flat);
    // The flag is written only if the user changed it here, since another page may also set it.
    if (m_defaultsChanged)
        flat.Set(Lettrix::GlyphBoolDefaultFeatures, m_useDefaults != 0);
}

// Rebuilds the list from the font's rules: one row per alternate of each feature, sorted by tag.
// Needs StartActivation to have run; without rules the list ends up empty.
void TextStyleOptionsOpenType::fillList()
{
    if (!m_list)
        return;
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllRows();
    const Lettrix::CGlyphSubstitutionRules* rules = Rules();
    if (rules) {
        std::vector<Type> features = rules->GetFeatures(Language());
        std::sort(features.begin(), features.end(), [](Type a, Type b) { return ToString(a) < ToString(b); });
        const OCShapingDefaults defaults = Lettrix::ShapingDefaultsOf(m_loaded);
        for (const Type f : features) {
            QString affects = rules->GetAffects(Language(), f, kAffectsLength);
            // Column 2 also supplies the preview text in chooseSample, so a feature with no
            // affected characters to show gets a default sample.
            if (affects.isEmpty())
                affects = Lettrix::CGlyphSubstitutionRules::GetDefaultSampleLigatures();
            // A feature on by default counts as value 1, its first alternate, while the defaults
            // are in use; this takes precedence over its stored value.
            const int value = m_useDefaults && rules->IsDefaultEnabled(f, defaults) ? 1 : GetFeatures().GetValue(f, 0);
            const int count = rules->GetAlternatesCount(Language(), f);
            for (int i = 0; i < count; ++i) {
                const int row = m_list->AddFeatureRow(f, i, true);
                m_list->SetRowText(row, 0, count > 1 ? Lettrix::OpenTypeFeature::GetName(f) + QStringLiteral("/%1").arg(i) : Lettrix::OpenTypeFeature::GetName(f));
                m_list->SetRowText(row, 1, Lettrix::OpenTypeFeature::GetDescription(f));
                m_list->SetRowText(row, 2, affects);
                // Feature values count alternates from 1 and rows from 0: value 3 checks the row
                // ending in "/2", and value 0 checks none.
                m_list->SetChecked(row, i == value - 1);
            }
        }
    }
    for (int column = 0; column < 3; ++column)
        m_list->resizeColumnToContents(column);
    m_list->setUpdatesEnabled(true);
}

void TextStyleOptionsOpenType::rowToggled(int row)
{
    const Type feature = m_list->GetRow(row).feature;
    m_list->WriteSettings(Features(), feature);
    MarkChanged();
    if (Rules() && m_useDefaults) {
        const OCShapingDefaults defaults = Lettrix::ShapingDefaultsOf(m_loaded);
        for (const Type f : Rules()->GetFeatures(Language())) {
            // The fallback -1 separates an unset feature, which does not conflict with the
            // defaults, from one explicitly set to 0. An explicit 0 on a default feature
            // contradicts the defaults, so their flag and box are switched off.
            if (Rules()->IsDefaultEnabled(f, defaults) && GetFeatures().GetValue(f, -1) == 0) {
                m_useDefaults = 0;
                m_defaultsChanged = true;
                CheckDlgButton(kDefaultsBoxId, 0);
                break;
            }
        }
    }
    UpdateGlyphPreview(GetPreviewText());
}

void TextStyleOptionsOpenType::ClickDefaults()
{
    // The state is flipped in m_useDefaults and then written to the box, so the member and not the
    // control is what counts. The list is refilled because the defaults decide which rows are
    // checked.
    m_useDefaults = m_useDefaults ? 0 : 1;
    m_defaultsChanged = true;
    MarkChanged();
    CheckDlgButton(kDefaultsBoxId, UINT(m_useDefaults));
    fillList();
    UpdateGlyphPreview(GetPreviewText());
}

void TextStyleOptionsOpenType::DisableAll()
{
    Features().UnsetAll();
    // Unsetting the features is not enough, because those on by default would still apply; the
    // defaults go off with them.
    m_useDefaults = 0;
    m_defaultsChanged = true;
    MarkChanged();
    CheckDlgButton(kDefaultsBoxId, 0);
    fillList();
    UpdateGlyphPreview(GetPreviewText());
}

// Previews the affected characters of the selected row, or of the first row when none is selected.
// An empty list gives an empty text. An unchanged text is not drawn again.
void TextStyleOptionsOpenType::chooseSample()
{
    if (!m_list)
        return;
    QString text;
    if (m_list->RowCount() > 0) {
        const int selected = m_list->SelectedRow();
        text = m_list->GetRowText(selected >= 0 ? selected : 0, 2);
    }
    if (text != GetPreviewText())
        UpdateGlyphPreview(text);
}

BOOL TextStyleOptionsOpenType::OnSetActive()
{
    StartActivation();
    CheckDlgButton(kDefaultsBoxId, UINT(m_useDefaults));
    fillList();
    chooseSample();
    // Draws even if chooseSample kept the text, because the font or other attributes may have
    // changed since the page was last shown.
    UpdateGlyphPreview(GetPreviewText());
    return TRUE;
}

// ---- Alternates ----

namespace {

struct OtpAlternatesGroup {
    const char* heading;
    const char* prefix;   // a family, or null for one feature
    Type feature;
    int last;             // the family's last member offered
    int alwaysShownUpTo;  // members (or the feature, 1) shown when the font lacks them
};
// A family runs from member 1 to last. Stylistic sets 1 to 10 always get a row, while 11 to 20
// appear only when the font has them.
constexpr OtpAlternatesGroup kOtpAlternates[] = {
    {"Swash", nullptr, kSwsh, 1, 1},
    {"Contextual Swash", nullptr, kCswh, 1, 1},
    {"Stylistic Alternates", nullptr, kSalt, 1, 1},
    {"Slashed Zero", nullptr, kZero, 1, 1},
    {"Stylistic Sets", "ss", 0, 20, 10},
    {"Character Variants", "cv", 0, 99, 5},
};

} // namespace

TextStyleOptionsOtAlternates::TextStyleOptionsOtAlternates(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStyleOptionsOtPage(owner, kTemplateId, manager)
{
}

BOOL TextStyleOptionsOtAlternates::OnInitDialog()
{
    TextStyleOptionsOtPage::OnInitDialog();
    // The focused control decides which sample is previewed. The lambda reads m_list when the
    // event arrives, so the watcher can be created before the list.
    auto* watcher = new OtpFocusWatcher(GetWidget(), [this](QObject* focused) {
        if (focused == m_list)
            ChooseSample(kListId);
        else if (focused == Control<QCheckBox>(kStandardBoxId))
            ChooseSample(kStandardBoxId);
        else if (focused == Control<QCheckBox>(kDiscretionaryBoxId))
            ChooseSample(kDiscretionaryBoxId);
    });
    m_list = otpCreateList(GetDlgItem(kListId));
    if (m_list) {
        m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Sample")});
        m_list->setHeaderHidden(true);
        m_list->SetRowHeight(kRowHeight);
        m_list->SetToggledHandler([this](int row) {
            m_list->WriteSettings(Features(), m_list->GetRow(row).feature);
            MarkChanged();
            UpdateGlyphPreview(GetPreviewText());
        });
        QObject::connect(m_list, &QTreeWidget::itemSelectionChanged, m_list, [this] {
            // Selection changes while the focus is elsewhere are ignored, so they do not replace
            // the sample chosen for a focused ligature box.
            if (m_list->hasFocus())
                ChooseSample(kListId);
        });
        m_list->installEventFilter(watcher);
    }
    for (const int id : {kStandardBoxId, kDiscretionaryBoxId}) {
        if (auto* box = Control<QCheckBox>(id)) {
            QObject::connect(box, &QCheckBox::clicked, box, [this, id] { clicked(id); });
            box->installEventFilter(watcher);
        }
    }
    return TRUE;
}

void TextStyleOptionsOtAlternates::LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat)
{
    TextStyleOptionsOtPage::LoadGlyphAtts(flat);
    m_touched.clear();
    if (m_list)
        m_list->SetGlyphAtts(flat);
}

// Adds the rows of one feature, under a heading unless heading is empty. It uses Rules() and
// m_list without a test, so it may be called only when both exist, as fillList makes sure.
void TextStyleOptionsOtAlternates::addFeature(const QString& heading, Type f, bool alwaysShown)
{
    // Value 0 becomes -1, which matches no row, so a feature that is off has nothing checked.
    const int current = GetFeatures().GetValue(f, 0) - 1;
    const QString sample = Rules()->GetSample(Language(), f, kSampleLength);
    const int count = Rules()->GetAlternatesCount(Language(), f);
    if (!heading.isEmpty())
        m_list->AddGroupRow(heading, count > 0);
    // A feature the font lacks has count 0 and gets a single row if it is always shown, added as
    // unavailable because i < count is false. Otherwise there is one row per alternate, or none.
    const int rows = count < 2 && alwaysShown ? 1 : count;
    const int number = GetFeatureIndex(f);
    for (int i = 0; i < rows; ++i) {
        const int row = m_list->AddFeatureRow(f, i, i < count);
        // Features without a number in their family are named by alternate, from 1. A family
        // member shows its own number, with the alternate added if there are several: set 3 with
        // two alternates gives "3/0" and "3/1".
        QString name = number < 0 ? QString::number(i + 1) : QString::number(number);
        if (number >= 0 && rows > 1)
            name += QStringLiteral("/%1").arg(i);
        m_list->SetRowText(row, 0, name);
        m_list->SetRowText(row, 1, sample);
        m_list->SetChecked(row, i == current);
    }
}

void TextStyleOptionsOtAlternates::fillList()
{
    if (!m_list)
        return;
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllRows();
    if (Rules()) {
        for (const OtpAlternatesGroup& group : kOtpAlternates) {
            const QString heading = QString::fromLatin1(group.heading);
            if (!group.prefix) {
                addFeature(heading, group.feature, true);
                continue;
            }
            for (int n = 1; n <= group.last; ++n)
                addFeature(n == 1 ? heading : QString(), GetFeature(QString::fromLatin1(group.prefix), n),
                           n <= group.alwaysShownUpTo);
        }
    }
    m_list->resizeColumnToContents(0);
    m_list->setUpdatesEnabled(true);
}

void TextStyleOptionsOtAlternates::DoDataExchange(CDataExchange* dx)
{
    const Lettrix::COpenTypeAtt& att = GetFeatures();
    // The box stands for three features and is checked only if all three are on. A partial setting
    // shows as unchecked but is kept, since the features are written only after a click on the
    // box.
    int standard = otpValue(att, kLiga) > 0 && otpValue(att, kClig) > 0 && otpValue(att, kRlig) > 0 ? 1 : 0;
    int discretionary = otpValue(att, kDlig) > 0 ? 1 : 0;
    DDX_Check(dx, kStandardBoxId, standard);
    DDX_Check(dx, kDiscretionaryBoxId, discretionary);
    if (!dx->m_bSaveAndValidate)
        return;
    if (m_touched.count(kStandardBoxId)) {
        for (const Type f : {kLiga, kClig, kRlig})
            Features().SetValue(f, standard ? 1 : 0);
    }
    if (m_touched.count(kDiscretionaryBoxId))
        Features().SetValue(kDlig, discretionary ? 1 : 0);
}

void TextStyleOptionsOtAlternates::clicked(int id)
{
    m_touched.insert(id);
    MarkChanged();
    UpdateData(TRUE);
    UpdateGlyphPreview(GetPreviewText());
}

// Picks the preview text for the list or one of the ligature boxes. When the choice has no sample
// the current text stays; the default sample is used only while there is no text yet.
void TextStyleOptionsOtAlternates::ChooseSample(int controlId)
{
    QString text;
    if (controlId == kListId && m_list) {
        int row = m_list->SelectedRow();
        // A heading row has no sample of its own, so the row below it is used if there is one.
        if (row >= 0 && m_list->IsGroupRow(row) && row + 1 < m_list->RowCount())
            ++row;
        if (row >= 0)
            text = m_list->GetRowText(row, 1);
    } else if (Rules() && (controlId == kStandardBoxId || controlId == kDiscretionaryBoxId)) {
        text = Rules()->GetSample(Language(), controlId == kStandardBoxId ? kLiga : kDlig, kSampleLength);
    }
    if (text.isEmpty() && !GetPreviewText().isEmpty())
        return;
    if (text.isEmpty())
        text = Lettrix::CGlyphSubstitutionRules::GetDefaultSampleLigatures();
    if (text != GetPreviewText())
        UpdateGlyphPreview(text);
}

BOOL TextStyleOptionsOtAlternates::OnSetActive()
{
    StartActivation();
    fillList();
    // One of the three ligature features is enough to show the box as available, though checking
    // it sets all three.
    MarkAvailability(kStandardBoxId, IsAvailable(kLiga) || IsAvailable(kClig) || IsAvailable(kRlig));
    MarkAvailability(kDiscretionaryBoxId, IsAvailable(kDlig));
    UpdateData(FALSE);
    const QString before = GetPreviewText();
    ChooseSample(kListId);
    // ChooseSample draws only when the text changes, so an unchanged text is redrawn here to pick
    // up new attributes. Comparing first avoids drawing the preview twice.
    if (GetPreviewText() == before)
        UpdateGlyphPreview(before);
    return TRUE;
}
