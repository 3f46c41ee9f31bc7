#include "controls/XtpFontFaceComboBox.h"

#include "platform/fonts/FontConfig.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <set>

namespace {

const char* const kFontFaceComboClass = "XtpFontFaceComboBox";
const char* const kRecentFontsKey = "Fonts";
const char* const kRecentFontsName = "Recent";

OCRegistry* RecentFontsStore()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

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
    std::set<QString> families;
    for (const OCFaceMatch& face : OCFontConfig::ListFaces())
        families.insert(face.family);
    QStringList list;
    for (const QString& recent : OCMRUFonts::Get()) {
        if (families.count(recent))
            list << recent;
    }
    for (const QString& family : families)
        list << family;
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

QStringList OCMRUFonts::Get()
{
    QString stored;
    if (const OCRegistry* store = RecentFontsStore())
        store->Get(QLatin1String(kRecentFontsKey), QLatin1String(kRecentFontsName), stored);
    // One name a line: family names hold no line ends.
    QStringList names = stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (names.size() > kMaxCount)
        names.removeLast();
    return names;
}

void OCMRUFonts::Add(const QString& family)
{
    if (family.trimmed().isEmpty())
        return;
    QStringList names = Get();
    names.removeAll(family);
    names.prepend(family);
    while (names.size() > kMaxCount)
        names.removeLast();
    if (OCRegistry* store = RecentFontsStore())
        store->Set(QLatin1String(kRecentFontsKey), QLatin1String(kRecentFontsName), names.join(QLatin1Char('\n')));
}
