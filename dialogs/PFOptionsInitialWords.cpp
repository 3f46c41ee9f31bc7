/*
 * Edits the formatting of a paragraph's first words as five flags plus a remainder holding every
 * other attribute. LoadParaAtts splits an existing attribute into those members, showValues pushes
 * them to the controls, and BuildAtt merges them again for SaveParaAtts or the nested Font dialog.
 * BuildAtt reads members only, so the word count and stop characters count only once CommitFields
 * has fetched them; OnKillActive and EditFont call it for that reason. Whatever changes a flag or
 * the remainder ends in showValues, which also updates which controls are enabled.
 */
#include "dialogs/PFOptionsInitialWords.h"

#include "dialogs/TextStyleOptionsManager.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/InitialWordsAtt.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/ParaAttsFlat.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kIwDefaultWords = 3;
const QString kIwDefaultStops = QStringLiteral(".?!:");

// The boxes that stand for one character attribute each, in the order their values are written: a box wins
// over the same attribute in the other formatting.
struct IwBox {
    int id;
    Lettrix::GlyphBool kind;
};
// BuildAtt, split and showValues each list the flag members in this same order and pair them with
// these rows by index, so a row added or moved here has to be mirrored in all three.
constexpr IwBox kIwBoxes[] = {
    {PFOptionsInitialWords::kSmallCapsId, Lettrix::GlyphBoolSmallCaps},
    {PFOptionsInitialWords::kAllCapsId, Lettrix::GlyphBoolAllCaps},
    {PFOptionsInitialWords::kUnderlineId, Lettrix::GlyphBoolUnderline},
    {PFOptionsInitialWords::kBoldId, Lettrix::GlyphBoolBold},
    {PFOptionsInitialWords::kItalicId, Lettrix::GlyphBoolItalic},
};

// The fields that say how far the formatting reaches; they mean nothing while no box is set.
constexpr int kIwApplyToIds[] = {PFOptionsInitialWords::kWordCountLabelId, PFOptionsInitialWords::kWordCountId,
                                 PFOptionsInitialWords::kWordsLabelId, PFOptionsInitialWords::kStopCharsLabelId,
                                 PFOptionsInitialWords::kStopCharsId};

} // namespace

PFOptionsInitialWords::PFOptionsInitialWords(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager),
      m_stops(kIwDefaultStops),
      m_other(Lettrix::CGlyphAttsDelta::Make())
{
}

PFOptionsInitialWords::~PFOptionsInitialWords() = default;

BOOL PFOptionsInitialWords::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    // The clicked signal comes from the user and not from setChecked, so showValues can set the
    // boxes without running ClickBox again.
    for (const int id : {kSmallCapsId, kAllCapsId, kUnderlineId, kBoldId, kItalicId, kOtherId}) {
        if (auto* box = Control<QCheckBox>(id))
            QObject::connect(box, &QCheckBox::clicked, box, [this, id] { ClickBox(id); });
    }
    if (auto* clear = Control<QAbstractButton>(kClearAllId))
        QObject::connect(clear, &QAbstractButton::clicked, clear, [this] { ClearAll(); });
    if (auto* font = Control<QAbstractButton>(kFontId))
        QObject::connect(font, &QAbstractButton::clicked, font, [this] { EditFont(); });
    if (auto* words = Control<QSpinBox>(kWordCountId)) {
        // The range is set before the signal is connected: a spin box starts at 0, so a minimum of
        // 1 changes its value, and a connected handler would commit that 1 over a loaded count
        // such as 3.
        words->setRange(kMinWords, kMaxWords);
        QObject::connect(words, &QSpinBox::valueChanged, words, [this] {
            CommitFields();
            refresh();
        });
    }
    if (auto* stops = Control<QLineEdit>(kStopCharsId)) {
        QObject::connect(stops, &QLineEdit::editingFinished, stops, [this] {
            CommitFields();
            refresh();
        });
    }
    // LoadParaAtts skips the controls while there is no window, so values loaded earlier first
    // appear here.
    showValues();
    CreateParaPreview(kParaPreviewId);
    return TRUE;
}

CPtr<Lettrix::CInitialWordsAtt> PFOptionsInitialWords::BuildAtt(bool force) const
{
    // The remainder goes in only while Other is ticked; unticking it leaves m_other intact, so
    // ticking it again restores the same formatting. A clear box adds nothing, which leaves its
    // attribute unset instead of switching it off.
    CPtr<Lettrix::CGlyphAttsDelta> delta = Lettrix::CGlyphAttsDelta::Make();
    if (m_hasOther)
        m_other->AddTo(*delta);
    const bool flags[] = {m_smallCaps, m_allCaps, m_underline, m_bold, m_italic};
    for (std::size_t i = 0; i < std::size(kIwBoxes); ++i) {
        if (flags[i])
            delta->Add(kIwBoxes[i].kind, true);
    }
    // With force, an empty delta still yields an attribute that carries the word count and stop
    // characters.
    if (delta->empty() && !force)
        return nullptr;
    auto att = MakePtr<Lettrix::CInitialWordsAtt>();
    att->SetGlyphAttsDelta(delta->GetShared().get());
    att->SetWordCount(m_words);
    att->SetEndAfter(Lettrix::CGlyphString(m_stops));
    return att;
}

void PFOptionsInitialWords::split(const Lettrix::CGlyphAttsDelta* delta)
{
    m_other = delta ? delta->GetMutable() : Lettrix::CGlyphAttsDelta::Make();
    bool* flags[] = {&m_smallCaps, &m_allCaps, &m_underline, &m_bold, &m_italic};
    // An attribute that is missing or explicitly false clears its flag, and it leaves the
    // remainder either way. A delta with bold and a font size gives m_bold true, the size alone in
    // m_other, and m_hasOther true.
    for (std::size_t i = 0; i < std::size(kIwBoxes); ++i) {
        *flags[i] = m_other->Get(kIwBoxes[i].kind, false);
        m_other->Remove(kIwBoxes[i].kind);
    }
    m_hasOther = !m_other->empty();
}

void PFOptionsInitialWords::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    const Lettrix::CInitialWordsAtt* words = flat.GetInitialWordsAtt();
    // A "none" attribute is treated like a missing one: three words, the default stop characters
    // and no formatting.
    if (!words || words->IsNone()) {
        m_words = kIwDefaultWords;
        m_stops = kIwDefaultStops;
        split(nullptr);
    } else {
        // Stored counts outside the field's range are pulled in: 0 becomes 1 and 1500 becomes 999.
        m_words = std::clamp(words->GetWordCount(), kMinWords, kMaxWords);
        m_stops = words->GetEndAfter().AsCString();
        split(words->GetGlyphAttsDelta());
    }
    if (GetSafeHwnd())
        showValues();
}

void PFOptionsInitialWords::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    // With nothing ticked this is null and null is what gets set, so the word count and stop
    // characters are not kept without formatting.
    const CPtr<Lettrix::CInitialWordsAtt> words = BuildAtt(false);
    flat.Set(Lettrix::ParaAttInitialWords, words.get());
}

BOOL PFOptionsInitialWords::OnSetActive()
{
    showValues();
    return TRUE;
}

BOOL PFOptionsInitialWords::OnKillActive()
{
    // The stop field reports only when editing finishes, so text still being typed is fetched here
    // before the page is left.
    CommitFields();
    return TRUE;
}

void PFOptionsInitialWords::ClickBox(int id)
{
    // The box has already toggled when its click arrives, so isChecked gives the new state.
    const auto* box = Control<QCheckBox>(id);
    const bool on = box ? box->isChecked() : false;
    switch (id) {
    case kSmallCapsId:
        m_smallCaps = on;
        // Small and all capitals exclude each other.
        m_allCaps = m_allCaps && !on;
        break;
    case kAllCapsId:
        m_allCaps = on;
        // Ticking All Caps while Small Caps is on gives true && !true, so Small Caps goes off;
        // unticking it leaves Small Caps as it was. The closing showValues then updates the
        // partner's box.
        m_smallCaps = m_smallCaps && !on;
        break;
    case kUnderlineId:
        m_underline = on;
        break;
    case kBoldId:
        m_bold = on;
        break;
    case kItalicId:
        m_italic = on;
        break;
    case kOtherId:
        m_hasOther = on;
        break;
    default:
        return;
    }
    showValues();
}

void PFOptionsInitialWords::ClearAll()
{
    // Only the formatting is reset; the word count and stop characters stay.
    split(nullptr);
    showValues();
}

void PFOptionsInitialWords::EditFont()
{
    // The fields are fetched first because BuildAtt passes them on and the final showValues writes
    // the members back over the controls.
    CommitFields();
    TextStyleOptionsManager editor(GetOwner(), 0, TextStyleOptionsManager::kModeInitialWords, false);
    CPtr<Lettrix::CParaAttsDelta> paragraph = Lettrix::CParaAttsDelta::Make();
    // Forced, so that the editor gets an attribute to work on even when nothing is ticked yet.
    const CPtr<Lettrix::CInitialWordsAtt> words = BuildAtt(true);
    paragraph->Add(Lettrix::ParaAttInitialWords, words.get());
    editor.SetReferenceParaDelta(*paragraph);
    if (editor.DoModal() != IDOK)
        return;
    // Only the formatting is taken back, replacing all flags and the remainder; the page keeps its
    // own word count and stop characters. Anything but OK has already returned with the page
    // unchanged.
    const Lettrix::CInitialWordsAtt* edited = editor.GetParaEditDelta().GetInitialWordsAtt();
    split(edited ? edited->GetGlyphAttsDelta() : nullptr);
    showValues();
}

void PFOptionsInitialWords::CommitFields()
{
    // A control that does not exist leaves its member as it is, so this can run before the window
    // is made.
    if (const auto* words = Control<QSpinBox>(kWordCountId))
        m_words = std::clamp(words->value(), kMinWords, kMaxWords);
    if (const auto* stops = Control<QLineEdit>(kStopCharsId))
        m_stops = stops->text();
}

void PFOptionsInitialWords::showValues()
{
    const bool flags[] = {m_smallCaps, m_allCaps, m_underline, m_bold, m_italic};
    for (std::size_t i = 0; i < std::size(kIwBoxes); ++i) {
        if (auto* box = Control<QCheckBox>(kIwBoxes[i].id))
            box->setChecked(flags[i]);
    }
    if (auto* other = Control<QCheckBox>(kOtherId))
        other->setChecked(m_hasOther);
    if (auto* words = Control<QSpinBox>(kWordCountId)) {
        // Without the blocker, setValue would trigger CommitFields while the stop field still
        // shows its old text, and that text would overwrite m_stops before it is shown below.
        const QSignalBlocker quiet(words);
        words->setValue(m_words);
    }
    if (auto* stops = Control<QLineEdit>(kStopCharsId))
        stops->setText(m_stops);
    refresh();
}

void PFOptionsInitialWords::refresh()
{
    // Other can be ticked only when there is a remainder to apply; this tests m_other, not
    // m_hasOther, so an unticked Other stays available.
    TextStyleFields::EnableControl(GetDlgItem(kOtherId), !m_other->empty());
    const bool any = m_smallCaps || m_allCaps || m_underline || m_bold || m_italic || m_hasOther;
    for (const int id : kIwApplyToIds)
        TextStyleFields::EnableControl(GetDlgItem(id), any);
}
