/*
 * Shows the text's language in one editable box and writes a new one only after the user has
 * picked or typed it. LoadGlyphAtts turns the language code into a name, and that name, not the
 * code, is what the page keeps; SaveGlyphAtts turns it back. Both ways of entering a name mark the
 * page as changed, OnKillActive then checks the name against the installed languages, and the next
 * load clears the mark. A flag shared with the box's text handler tells the page's own updates
 * from typing.
 */
#include "dialogs/TextStyleOptionsLanguage.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ProofReaderLanguages.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr unsigned kUnsupportedLanguageText = 12179;   // "Unsupported Language"

} // namespace

TextStyleOptionsLanguage::TextStyleOptionsLanguage(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager)
{
}

BOOL TextStyleOptionsLanguage::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    auto* box = Control<QComboBox>(kLanguageBoxId);
    if (!box)
        return TRUE;
    box->addItems(Lettrix::ProofReaderLanguages::GetInstance()->GetNames());
    // Connected only after the list is filled, because the first item added to an empty editable
    // box also changes its text, which would count as typing.
    QObject::connect(box, &QComboBox::activated, box, [this](int index) { ChooseLanguage(index); });
    QObject::connect(box, &QComboBox::editTextChanged, box, [this](const QString& text) {
        if (!m_showing)
            TypeLanguage(text);
    });
    showName();
    return TRUE;
}

void TextStyleOptionsLanguage::LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat)
{
    const std::int32_t code = flat.Get(Lettrix::GlyphIntLanguage);
    const Lettrix::ProofReaderLanguage* language = Lettrix::ProofReaderLanguages::GetInstance()->Get(code);
    m_name = language ? language->GetName()
                      : QStringLiteral("? ") + Lettrix::ProofReaderLanguage::GetName(code);
    m_changed = false;
    showName();
}

// Only a language the user chose is written: text in a language without a dictionary keeps its language (and
// its words' spelling marks) when the page is merely looked at.
void TextStyleOptionsLanguage::SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat)
{
    if (!m_changed)
        return;
    flat.Set(Lettrix::GlyphIntLanguage, Lettrix::ProofReaderLanguages::GetInstance()->GetCode(m_name));
    flat.Set(Lettrix::GlyphIntSpellStatus, 0);
}

BOOL TextStyleOptionsLanguage::OnSetActive()
{
    showName();
    return TRUE;
}

BOOL TextStyleOptionsLanguage::OnKillActive()
{
    // A name that was only loaded passes unchecked, so text whose name starts with "? " does not
    // block leaving the page.
    if (!m_changed || Lettrix::ProofReaderLanguages::GetInstance()->Get(m_name))
        return TRUE;
    OCMessageBox(LoadResString(kUnsupportedLanguageText), MB_OK | MB_ICONWARNING);
    if (auto* box = Control<QComboBox>(kLanguageBoxId))
        box->setFocus();
    return FALSE;
}

void TextStyleOptionsLanguage::ChooseLanguage(int index)
{
    const auto* box = Control<QComboBox>(kLanguageBoxId);
    if (!box || index < 0 || index >= box->count())
        return;
    m_name = box->itemText(index);
    m_changed = true;
    showName();
}

// Typed text is checked when the page is left, not on each key: a name half typed is no error yet.
void TextStyleOptionsLanguage::TypeLanguage(const QString& text)
{
    m_name = text;
    m_changed = true;
}

void TextStyleOptionsLanguage::showName()
{
    auto* box = Control<QComboBox>(kLanguageBoxId);
    if (!box)
        return;
    m_showing = true;
    // No match gives -1, and setting that index clears the edit field, so the text has to be put
    // in afterwards.
    const int index = box->findText(m_name, Qt::MatchExactly);
    box->setCurrentIndex(index);
    box->setEditText(m_name);
    m_showing = false;
}
