/*
 * Fills the combo from the paper or screen sizes and translates between its lines and their
 * sheets. Lines and m_sheets run in parallel under one index, which the lookups and the selection
 * rely on, so both are changed only together in FillFrom.
 */
#include "controls/XtpPageSizeComboBox.h"

#include <memory>

namespace {

const char* const kPageSizeComboClass = "XtpPageSizeComboBox";

// The combo's own prefix search: a listed line that begins with text, in any case.
bool PageSizeListed(const CXTPControlComboBox& combo, const QString& text)
{
    for (int i = 0; i < combo.GetCount(); ++i) {
        // Order matters: after "A4 Plus" a plain "A4" is dropped, while "A4" followed by "A4 Plus"
        // keeps both.
        if (combo.GetLBText(i).startsWith(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

XtpPageSizeComboBox::XtpPageSizeComboBox()
{
    m_className = kPageSizeComboClass;
    SetDropDownItemCount(kDropDownItemCount);
    Fill();
}

void XtpPageSizeComboBox::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kPageSizeComboClass)))
        CXTPControlFactory::Register(kPageSizeComboClass, [] { return std::make_unique<XtpPageSizeComboBox>(); });
}

void XtpPageSizeComboBox::Init(const RECT& rect, const int* params)
{
    RECT sized = rect;
    // An empty or reversed width gets the default: left 10 and right 10 become 10 and 170.
    if (sized.right - sized.left <= 0)
        sized.right = sized.left + kWidth;
    CXTPControlComboBox::Init(sized, params);
}

void XtpPageSizeComboBox::Fill()
{
    FillFrom(m_animation ? OCPaperSizes::LoadAnimationDefaults() : OCPaperSizes::LoadDefaults());
}

void XtpPageSizeComboBox::FillFrom(const std::vector<OCPaperSizes::Entry>& entries)
{
    ResetContent();
    m_sheets.clear();
    const QString custom = OCPaperSizes::GetPaperNameFor(-1);
    for (const OCPaperSizes::Entry& entry : entries) {
        // The empty name is tested first, as every line begins with an empty string.
        if (entry.name.isEmpty() || PageSizeListed(*this, entry.name))
            continue;
        AddString(entry.name);
        // The custom entry is known by its name and stored without a sheet; IsCustomEntry tests
        // for just that.
        m_sheets.push_back(entry.name == custom ? std::nullopt : std::optional<OCPaperSize>(entry.paper));
    }
}

void XtpPageSizeComboBox::SetAnimationMode(bool animation)
{
    if (animation == m_animation)
        return;
    m_animation = animation;
    Fill();
}

int XtpPageSizeComboBox::FindBySize(const CSize& size) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i] && m_sheets[i]->AsCSize() == size)
            return int(i);
    }
    return -1;
}

bool XtpPageSizeComboBox::IsCustomEntry(int index) const
{
    return index >= 0 && size_t(index) < m_sheets.size() && !m_sheets[size_t(index)];
}

void XtpPageSizeComboBox::SelectSize(const CSize& size)
{
    int found = FindBySize(size);
    if (found < 0) {
        // Refilling replaces whatever FillFrom was given with the current mode's defaults.
        Fill();
        found = FindBySize(size);
    }
    for (int i = 0; found < 0 && i < GetCount(); ++i) {
        if (IsCustomEntry(i))
            found = i;
    }
    if (found >= 0 && found != GetCurSel())
        SetCurSel(found);
}

XtpPageSizeComboBox::Choice XtpPageSizeComboBox::GetSelectedSize() const
{
    Choice choice;
    choice.index = GetCurSel();
    if (choice.index < 0 || size_t(choice.index) >= m_sheets.size()) {
        // The sheet is missing for the custom entry too, so only index -1 tells that nothing is
        // chosen.
        choice.index = -1;
        return choice;
    }
    choice.paper = m_sheets[size_t(choice.index)];
    choice.name = GetLBText(choice.index);
    return choice;
}
