#include "controls/XtpFontFaceComboBox.h"

namespace {

const char* const kFontFaceComboClass = "XtpFontFaceComboBox";

} // namespace

XtpFontFaceComboBox::XtpFontFaceComboBox()
{
    m_className = kFontFaceComboClass;
    Fill();
}

void XtpFontFaceComboBox::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kFontFaceComboClass)))
        CXTPControlFactory::Register(kFontFaceComboClass, [] { return std::make_unique<XtpFontFaceComboBox>(); });
}

QStringList XtpFontFaceComboBox::ListFamilies()
{
    const OCInstalledFonts& installed = OCFontManager::instance().GetInstalled();
    QStringList list;
    for (const QString& recent : OCMRUFonts::Get()) {
        if (installed.Contains(recent))
            list << recent;
    }
    list << installed.GetFamilies();
    return list;
}

void XtpFontFaceComboBox::Fill()
{
    const QString shown = GetEditText();
    ResetContent();
    for (const QString& family : ListFamilies())
        AddString(family);
    SelectItem(shown);
}

QString XtpFontFaceComboBox::GetSelFont() const
{
    const int highlighted = GetHighlighted();
    return (highlighted >= 0 ? GetLBText(highlighted) : GetEditText()).trimmed();
}

void XtpFontFaceComboBox::SelectItem(const QString& face)
{
    SetEditText(face);
}
