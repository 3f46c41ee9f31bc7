/*
 * Builds the grouped font list from OCFontManager and reads the chosen face back as text. The
 * constructor fills the list and then registers as a listener, so each later change of the fonts
 * runs Fill again through OnFontListChanged. Fill rebuilds all groups and puts the selected face
 * back by its name, since its index may have moved.
 */
#include "controls/XtpFontFaceComboBox.h"

#include "platform/common/OCResString.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

const char* const kFontFaceComboClass = "XtpFontFaceComboBox";
const QString kFavouriteFontList = QStringLiteral("FavouriteFontList");
constexpr unsigned kFavouriteFontsId = 2638;   // "Favourite Fonts"
constexpr unsigned kRecentFontsId = 2673;      // "Recent Fonts"
constexpr unsigned kAllFontsId = 2674;         // "All Fonts"

// The recently used families that can still be had, newest first.
QStringList RecentInstalled(const OCInstalledFonts& installed)
{
    QStringList recent;
    for (const QString& family : OCMRUFonts::Get()) {
        if (installed.Contains(family))
            recent << family;
    }
    return recent;
}

} // namespace

XtpFontFaceComboBox::XtpFontFaceComboBox()
{
    m_className = kFontFaceComboClass;
    SetDropDownWidth(kDropDownWidth);
    SetDropDownItemCount(kDropDownItemCount);
    SetLinesInOwnFont(true);
    Fill();
    OCFontManager::instance().AddListener(this);
}

// The manager holds a pointer to this combo, so it must be removed before the object goes.
XtpFontFaceComboBox::~XtpFontFaceComboBox() { OCFontManager::instance().RemoveListener(this); }

void XtpFontFaceComboBox::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kFontFaceComboClass)))
        CXTPControlFactory::Register(kFontFaceComboClass, [] { return std::make_unique<XtpFontFaceComboBox>(); });
}

QStringList XtpFontFaceComboBox::ListFamilies()
{
    const OCInstalledFonts& installed = OCFontManager::instance().GetInstalled();
    // Duplicates stay in: a recent family comes first and again at its place among the installed
    // ones.
    return RecentInstalled(installed) + installed.GetFamilies();
}

void XtpFontFaceComboBox::addGroup(const QStringList& families, unsigned headerId)
{
    if (families.isEmpty())
        return;
    AddHeader(LoadResString(headerId));
    for (const QString& family : families)
        AddString(family);
}

void XtpFontFaceComboBox::OnListShown(QComboBox& combo)
{
    // The limit is 2 * 28 / 3 = 18 in whole numbers, so entries 0 to 17 open the list at its top.
    const int selected = GetCurSel();
    if (selected >= 0 && selected < 2 * kDropDownItemCount / 3)
        combo.view()->scrollToTop();
}

void XtpFontFaceComboBox::Fill()
{
    // Read before ResetContent empties the list. Without a selected entry this is empty and
    // nothing is put back below.
    const QString shown = GetCurSel() >= 0 ? GetLBText(GetCurSel()) : QString();
    OCFontManager& fonts = OCFontManager::instance();
    if (!fonts.GetCollection(kFavouriteFontList))
        fonts.LoadPersistantCollections();
    const OCFontCollection* favourites = fonts.GetCollection(kFavouriteFontList);
    const OCInstalledFonts& installed = fonts.GetInstalled();
    SetRedraw(false);
    ResetContent();
    addGroup(favourites ? favourites->GetFamilies() : QStringList(), kFavouriteFontsId);
    addGroup(RecentInstalled(installed), kRecentFontsId);
    addGroup(installed.GetFamilies(), kAllFontsId);
    SetRedraw(true);
    // SelectItem selects nothing for a face no longer listed.
    if (!shown.isEmpty())
        SelectItem(shown);
}

QString XtpFontFaceComboBox::GetSelFont() const
{
    // A highlighted header is no face, so the edit text counts instead.
    const int highlighted = GetHighlighted();
    return (highlighted >= 0 && !IsHeader(highlighted) ? GetLBText(highlighted) : GetEditText()).trimmed();
}

void XtpFontFaceComboBox::SelectItem(const QString& face)
{
    SetEditText(face);
}
