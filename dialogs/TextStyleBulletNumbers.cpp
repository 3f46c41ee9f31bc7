/*
 * Runs the page for numbered lists, whose state is a format, separator, start number, alignment,
 * font, restart flag and list positions. Loading copies a paragraph's first list level into these
 * members, activation shows them in the controls, and TakeValues reads the controls back and
 * refreshes the preview. Saving builds a new list attribute from the members alone. The order
 * matters: controls are filled on first activation, and values must be shown before they are
 * taken. A flag marks the times when the page itself changes the controls, so that this does not
 * count as input.
 */
#include "dialogs/TextStyleBulletNumbers.h"

#include "platform/fonts/Font.h"
#include "platform/fonts/FontManager.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/NumberFormatter.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/ui/OUIColourButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <climits>

using namespace TextStyleFields;

namespace {

// The engine's formats in the order of the format combo after "None".
constexpr int kNumberFormats[] = {0, 1, 2, 3, 4, 7, 8};
// The combo box has one entry more than this, because "None" comes first; its valid indexes are
// therefore 0 to 7.
constexpr int kNumberFormatCount = int(std::size(kNumberFormats));

bool isNoSeparator(const QString& separator)
{
    return separator.isEmpty() || separator.compare(QStringLiteral("None"), Qt::CaseInsensitive) == 0;
}

// The characters of a label without its number fields.
QString labelCharacters(const Lettrix::CGlyphString& label)
{
    // For a label of an opening bracket, the number and a closing bracket this gives "()", the
    // same form as the entries of Separators.
    QString text;
    for (const Lettrix::CGlyph& glyph : label.Glyphs()) {
        if (!Lettrix::IsListNumber(glyph))
            Lettrix::AppendCodePoint(text, glyph.GetChar());
    }
    return text;
}

} // namespace

TextStyleBulletNumbers::TextStyleBulletNumbers(TextStyleBulletOptions* container)
    : BulletOptionsPage(container, kTemplateId)
{
    // Starts as a page without numbering, which also gives m_font an empty delta to build on.
    loadFrom(nullptr);
}

TextStyleBulletNumbers::~TextStyleBulletNumbers() = default;

QStringList TextStyleBulletNumbers::Separators()
{
    return {QStringLiteral("None"), QStringLiteral("."), QStringLiteral(")"),
                                           QStringLiteral("]"),    QStringLiteral(":"), QStringLiteral("()"),
                                           QStringLiteral("[]"),   QStringLiteral("--")};
}

int TextStyleBulletNumbers::FormatOfIndex(int index)
{
    // The table starts one place after "None", so index 6 gives format 7. Index 0 and indexes out
    // of range give 0, which is also a real format, so callers test the index, not the format, to
    // learn whether numbering is on.
    return index >= 1 && index <= kNumberFormatCount ? kNumberFormats[index - 1] : 0;
}

int TextStyleBulletNumbers::IndexOfFormat(int format)
{
    for (int i = 0; i < kNumberFormatCount; ++i) {
        if (kNumberFormats[i] == format)
            return i + 1;
    }
    // A format missing from the table, such as 5, is shown as "None".
    return 0;
}

Lettrix::CGlyphString TextStyleBulletNumbers::LabelOf(const QString& separator)
{
    Lettrix::CGlyphString label;
    // "None" is a word for the user, so it has to be caught before its letters are taken as
    // separator characters.
    if (isNoSeparator(separator)) {
        label.Add(Lettrix::CGlyphListNum(0));
        return label;
    }
    // Two characters enclose the number and a single one follows it: "()" gives a bracket on each
    // side, "." gives the number and then the point. Characters after the second are not used.
    if (separator.size() >= 2)
        label.Add(char32_t(separator.at(0).unicode()));
    label.Add(Lettrix::CGlyphListNum(0));
    label.Add(char32_t(separator.at(separator.size() >= 2 ? 1 : 0).unicode()));
    return label;
}

BOOL TextStyleBulletNumbers::OnInitDialog()
{
    BulletOptionsPage::OnInitDialog();
    auto* colour = new OUIColourButton();
    if (colour->CreateFromButton(GetWidget(), kColourId)) {
        m_colour = colour;
        QObject::connect(colour, &QAbstractButton::clicked, colour, [this] { ChooseColour(); });
    } else {
        delete colour;
    }
    if (auto* format = Control<QComboBox>(kFormatId))
        QObject::connect(format, &QComboBox::activated, format, [this](int index) { ChooseFormat(index); });
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so these
    // handlers need no guard of their own.
    for (const int id : {kSeparatorId, kAlignId}) {
        if (auto* combo = Control<QComboBox>(id))
            QObject::connect(combo, &QComboBox::activated, combo, [this](int) { TakeValues(); });
    }
    if (auto* restart = Control<QAbstractButton>(kRestartId))
        QObject::connect(restart, &QAbstractButton::clicked, restart, [this] { TakeValues(); });
    m_positions.Create([this](int id) { return Control<QLineEdit>(id); },
                       {kNumberAtSpinId, kTabStopSpinId, kTextIndentSpinId},
                       ListPositionField::ShownUnitFor(GetOwner()), [this] { TakeValues(); });
    if (auto* start = Control<QLineEdit>(kStartEditId))
        QObject::connect(start, &QLineEdit::textEdited, start, [this](const QString& text) { TypeStart(text); });
    if (auto* spin = Control<QSpinBox>(kStartSpinId))
        QObject::connect(spin, &QSpinBox::valueChanged, spin, [this](int position) {
            // Unlike activated, valueChanged is also raised by setValue. Without the guard, typing
            // a start number would move the spin box, and StepStart would rewrite the text under
            // the user's cursor.
            if (!m_showing)
                StepStart(position);
        });
    if (auto* fonts = Control<QComboBox>(kFontId))
        QObject::connect(fonts, &QComboBox::activated, fonts, [this, fonts](int index) {
            if (index >= 0)
                ChooseFont(fonts->itemText(index));
        });
    if (auto* sizes = Control<QComboBox>(kSizeId)) {
        QObject::connect(sizes, &QComboBox::activated, sizes, [this](int) { TakeSize(); });
        if (sizes->lineEdit())
            QObject::connect(sizes->lineEdit(), &QLineEdit::editingFinished, sizes, [this] { TakeSize(); });
    }
    return TRUE;
}

// ---- Loading ----

void TextStyleBulletNumbers::loadFrom(const Lettrix::CListAtt* att)
{
    // Only a numbered level is read. Anything else, a bullet included, resets the page to "None"
    // but leaves m_start as it was.
    if (att && att->GetType() == Lettrix::ParaList::Number) {
        const QString characters = labelCharacters(att->GetString());
        // A bare number has no characters around it, which the separator list calls "None".
        m_separator = characters.isEmpty() ? QStringLiteral("None") : characters;
        m_formatIndex = IndexOfFormat(att->GetFormat());
        m_start = att->GetStartAt();
        m_align = att->GetAlign();
        m_positions.SetTabAfterText(att->GetTabStopPosition());
        m_font = att->GetGlyphAttsDelta() ? att->GetGlyphAttsDelta()->GetShared() : Lettrix::CGlyphAttsDelta::Make();
        return;
    }
    m_formatIndex = 0;
    m_font = Lettrix::CGlyphAttsDelta::Make();
    m_separator = QStringLiteral("None");
    m_positions.SetTabAfterText(0);
    m_align = 0;
}

void TextStyleBulletNumbers::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    const Lettrix::CListAtts* list = flat.GetListAtts();
    // Only the first level is looked at; CanShowList turns lists of several levels away.
    const CPtr<Lettrix::CListAtt> att = list ? list->GetAt(0) : nullptr;
    m_restart = flat.Get(Lettrix::ParaBoolRestartNumbering);
    m_positions.LoadIndents(flat, att && att->GetType() != Lettrix::ParaList::None);
    loadFrom(att.get());
    // Shows the new values at once only if the lists have been filled. Before that, the first
    // activation does it.
    if (GetSafeHwnd() && m_initialised)
        OnSetActive();
}

// ---- Showing ----

BOOL TextStyleBulletNumbers::OnSetActive()
{
    if (!m_initialised) {
        // Covers the one-time filling. Setting the range can lift the spin box from 0 to 1 and
        // raise valueChanged, which would otherwise reset m_start through StepStart.
        m_showing = true;
        if (auto* align = Control<QComboBox>(kAlignId))
            align->addItems({QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")});
        if (auto* start = Control<QLineEdit>(kStartEditId))
            start->setMaxLength(20);
        if (auto* separators = Control<QComboBox>(kSeparatorId))
            separators->addItems(Separators());
        if (auto* formats = Control<QComboBox>(kFormatId)) {
            formats->addItem(QStringLiteral("None"));
            // Entries follow the table's order, which FormatOfIndex and IndexOfFormat rely on.
            for (const int format : kNumberFormats)
                formats->addItem(Lettrix::CNumberFormatter::ToString(format, 4));
        }
        if (auto* spin = Control<QSpinBox>(kStartSpinId))
            spin->setRange(1, 32767);
        FillSizeCombo(Control<QComboBox>(kSizeId));
        if (auto* fonts = Control<QComboBox>(kFontId))
            fonts->addItems(OCFontManager::instance().GetInstalled().GetFamilies());
        m_showing = false;
        m_initialised = true;
    }
    if (m_colour)
        m_colour->SetFlat(true);
    // The members go to the controls before TakeValues reads them back. The other way round, old
    // control contents would overwrite what was just loaded.
    enableForFormat();
    showValues();
    ShowColour(m_colour, m_font.get());
    TakeValues();
    return TRUE;
}

void TextStyleBulletNumbers::showValues()
{
    m_showing = true;
    if (auto* formats = Control<QComboBox>(kFormatId))
        formats->setCurrentIndex(m_formatIndex);
    // A separator that is not in the list leaves nothing selected. TakeValues skips a combo box
    // without a selection, so a loaded "*" stays in m_separator and is saved unchanged.
    if (auto* separators = Control<QComboBox>(kSeparatorId))
        separators->setCurrentIndex(separators->findText(m_separator, Qt::MatchExactly));
    if (auto* restart = Control<QCheckBox>(kRestartId))
        restart->setChecked(m_restart);
    if (auto* align = Control<QComboBox>(kAlignId))
        align->setCurrentIndex(m_align >= 0 && m_align <= 2 ? m_align : -1);
    m_positions.Show();
    if (auto* fonts = Control<QComboBox>(kFontId)) {
        const QString face = m_font ? m_font->Get(Lettrix::GlyphStringFace, QString()) : QString();
        // This match ignores case, so a face stored with different capitals is still found.
        fonts->setCurrentIndex(face.isEmpty() ? -1 : fonts->findText(face, Qt::MatchFixedString));
    }
    ShowSize(Control<QComboBox>(kSizeId), m_font.get());
    m_showing = false;
    // Comes after the flag is cleared because showStart sets and clears it for itself.
    showStart();
}

void TextStyleBulletNumbers::showStart()
{
    // Start numbers begin at 1, while the spin box stops at 32767. With 40000, the edit field is
    // given the full number, the spin box shows 32767 and m_start stays 40000.
    m_start = std::max(m_start, 1);
    m_showing = true;
    if (auto* start = Control<QLineEdit>(kStartEditId))
        start->setText(Lettrix::CNumberFormatter::Get(FormatOfIndex(m_formatIndex), m_start));
    if (auto* spin = Control<QSpinBox>(kStartSpinId))
        spin->setValue(std::min(m_start, 32767));
    m_showing = false;
}

void TextStyleBulletNumbers::enableForFormat()
{
    // Without numbering there is nothing to place, start or separate. The format list stays
    // usable, so that numbering can be switched on again; size and colour are not switched here.
    const bool numbered = m_formatIndex != 0;
    for (const int id : {kStartSpinId, kSeparatorId, kStartEditId, kNumberAtId, kTabStopId, kTextIndentId, kFontId,
                         kRestartId, kAlignId})
        EnableControl(GetDlgItem(id), numbered);
    m_positions.SetEnabled(numbered);
}

ListPositionField* TextStyleBulletNumbers::GetPositionField(int id) const
{
    return m_positions.GetField(id);
}

// ---- Taking values ----

void TextStyleBulletNumbers::TakeValues()
{
    if (m_showing)
        return;
    // An index of -1 means the control has nothing to offer, so the member keeps its value.
    if (auto* formats = Control<QComboBox>(kFormatId); formats && formats->currentIndex() >= 0)
        m_formatIndex = formats->currentIndex();
    if (auto* separators = Control<QComboBox>(kSeparatorId); separators && separators->currentIndex() >= 0)
        m_separator = separators->currentText();
    if (auto* restart = Control<QCheckBox>(kRestartId))
        m_restart = restart->isChecked();
    if (auto* align = Control<QComboBox>(kAlignId); align && align->currentIndex() >= 0)
        m_align = align->currentIndex();
    m_positions.Take();
    UpdateListPreview();
}

void TextStyleBulletNumbers::ChooseFormat(int index)
{
    if (auto* formats = Control<QComboBox>(kFormatId))
        formats->setCurrentIndex(index);
    TakeValues();
    // Keeps the index within 0 to 7, so -1 becomes "None". It is set before showStart, which
    // writes the start number in the format that m_formatIndex names.
    m_formatIndex = std::clamp(index, 0, kNumberFormatCount);
    showStart();
    enableForFormat();
    TakeValues();
}

void TextStyleBulletNumbers::TypeStart(const QString& text)
{
    const int value = Lettrix::CNumberFormatter::Get(FormatOfIndex(m_formatIndex), text);
    // Text that the present format cannot read leaves the start number alone, for instance while
    // the user is halfway through typing.
    if (value == -1)
        return;
    m_start = value;
    // Only the spin box follows the typing; the edit field is not rewritten. The flag keeps the
    // spin box's signal from reaching StepStart.
    m_showing = true;
    if (auto* spin = Control<QSpinBox>(kStartSpinId))
        spin->setValue(std::clamp(value, 1, 32767));
    m_showing = false;
}

void TextStyleBulletNumbers::StepStart(int position)
{
    m_start = std::max(position, 1);
    // Sets the spin box again, but under the flag, so this does not lead back into StepStart.
    showStart();
    TakeValues();
}

void TextStyleBulletNumbers::ChooseFont(const QString& face)
{
    const OCInstalledFonts& installed = OCFontManager::instance().GetInstalled();
    const int found = installed.Find(face);
    // A face that is not installed changes nothing. Otherwise the installed list's own spelling of
    // the name is used from here on.
    if (found < 0)
        return;
    const QString name = installed.Get(found);
    const LOGFONTW font = OCMakeLogFont(name);
    // Starts from the present font so that size and colour are carried along. Charset and pitch
    // are replaced together with the face, because they belong to it.
    CPtr<Lettrix::CGlyphAttsDelta> copy = m_font ? m_font->GetMutable() : Lettrix::CGlyphAttsDelta::Make();
    copy->Add(Lettrix::GlyphStringFace, name);
    copy->Add(Lettrix::GlyphIntCharSet, int(font.lfCharSet));
    copy->Add(Lettrix::GlyphIntPitchAndFamily, int(font.lfPitchAndFamily));
    m_font = copy->GetShared();
    TakeValues();
}

void TextStyleBulletNumbers::TakeSize()
{
    // Ignores an edit that finishes while showValues is filling the size list.
    if (m_showing)
        return;
    TakeSizeInto(Control<QComboBox>(kSizeId), m_font);
    TakeValues();
}

void TextStyleBulletNumbers::ChooseColour()
{
    // Without a picked colour the font and the preview stay as they are.
    if (!PickColour(m_colour, m_font))
        return;
    ShowColour(m_colour, m_font.get());
    TakeValues();
}

// ---- Saving ----

void TextStyleBulletNumbers::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    // Saves a null list and returns early, so the paragraph's restart flag is not touched.
    if (m_formatIndex == 0) {
        m_positions.SaveList(flat, nullptr);
        return;
    }
    auto att = MakePtr<Lettrix::CListAtt>(Lettrix::ParaList::Number);
    // The label is put together anew from the separator, which is why CanShowList admits only
    // labels whose characters Separators contains.
    att->SetString(LabelOf(m_separator));
    att->SetFormat(FormatOfIndex(m_formatIndex));
    att->SetAlign(m_align);
    att->SetNumberGap(kNumberGap);
    att->SetGlyphAttsDelta(m_font.get());
    att->SetStartAt(m_start);
    m_positions.SaveList(flat, att.get());
    flat.Set(Lettrix::ParaBoolRestartNumbering, m_restart);
}

// Unlike the bullet page, this one refuses a paragraph without a list. It takes a single numbered
// level whose label is the bare number or has a known separator: "()" passes, "*" does not.
bool TextStyleBulletNumbers::CanShowList(const Lettrix::CParaAttsFlat& flat) const
{
    const Lettrix::CListAtts* list = flat.GetListAtts();
    if (!list || list->IsNone() || list->IsMulti())
        return false;
    const CPtr<Lettrix::CListAtt> first = list->GetAt(0);
    if (!first || first->GetType() != Lettrix::ParaList::Number)
        return false;
    const QString characters = labelCharacters(first->GetString());
    if (characters.isEmpty())
        return true;
    const QStringList separators = Separators();
    return std::any_of(separators.begin(), separators.end(), [&characters](const QString& separator) {
        return separator.compare(characters, Qt::CaseInsensitive) == 0;
    });
}
