#pragma once
// XtpPageSizeComboBox: the page-size list of the default context bar (command 1993). It lists the paper sizes
// (screen sizes in animations), each once by name, with the entry's sheet kept beside it; the custom entry stands
// for the page set-up, which the choice opens. The bar's update pass shows the document's sheet in it.
#include "platform/common/OCPaperSizes.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/win/Size.h"

#include <QString>

#include <optional>
#include <vector>

class XtpPageSizeComboBox : public CXTPControlComboBox {
public:
    static constexpr int kWidth = 160;
    static constexpr int kDropDownItemCount = 20;

    XtpPageSizeComboBox();
    // Makes the bar control factory build the class under its name.
    static void RegisterClass();

    void Init(const RECT& rect, const int* params) override;
    // Empties the list and fills it from the paper sizes of the current mode.
    void Fill();
    // Fills from entries: an entry whose name begins a listed name (any case) is left out.
    void FillFrom(const std::vector<OCPaperSizes::Entry>& entries);
    // Screen sizes in place of paper sizes; a change of mode fills the list afresh.
    void SetAnimationMode(bool animation);
    bool IsAnimationMode() const { return m_animation; }

    // The first entry of that sheet (width and height as used); -1 for none. The custom entry has no sheet.
    int FindBySize(const CSize& size) const;
    // Selects the entry of the sheet; not listed: filled afresh and looked for again, then the custom entry;
    // without a custom entry the selection stays as it was.
    void SelectSize(const CSize& size);
    // The chosen entry: its index (negative for none), its sheet (none for the custom entry) and its name.
    struct Choice {
        int index = -1;
        std::optional<OCPaperSize> paper;
        QString name;
    };
    Choice GetSelectedSize() const;
    // Whether an entry is the custom one.
    bool IsCustomEntry(int index) const;

private:
    bool m_animation = false;
    std::vector<std::optional<OCPaperSize>> m_sheets;   // beside each line
};
