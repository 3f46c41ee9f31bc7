#pragma once
// CWizardCt: the Border Wizard (Insert > Border Wizard..., 33289), which adds a decorative border to the page or
// around the selected objects, edits the border it finds selected (or the page's, with nothing selected) or
// removes it, each as one undo step. In wizard mode the Wizard menu's content tools describe the installed packs
// for the content shop: the pack catalogue (3055), one tag file per pack (3056), the tag table (3057) and the
// streamed previews (3058), and the project pack's assets are laid out on new pages as the shop's product
// pictures (3054).
#include "commandtargets/BaseCt.h"

#include <QString>

#include <functional>

class CWizardCt : public CBaseCt {
public:
    // Sets a line of letters on the current spread, moved down by verticalOffset (document units), through the
    // letters pane of the window; the pane gives it while it stands, as this floor cannot reach the panes.
    using LetterRowSetter = std::function<void(const QString& text, int verticalOffset)>;
    // owner: whoever gives the setter; only the same owner takes it back (a null setter).
    static void SetLetterRowSetter(const void* owner, LetterRowSetter setter);

    static constexpr UINT kBorderWizard = 33289;
    static constexpr UINT kExportPackXml = 3055;
    static constexpr UINT kExportTagsXml = 3056;
    static constexpr UINT kExportTagsCsv = 3057;
    static constexpr UINT kExportStreamedPreviews = 3058;
    static constexpr UINT kCreateShopGraphics = 3054;

    void OnBorderWizard();
    void OnExportPackXml();
    void OnExportTagsXml();
    void OnExportTagsCsv();
    void OnExportStreamedPreviews();
    void OnCreateShopGraphics();

private:
    // The file a one-file export writes, asked with the dialog state remembered under the command's text; empty
    // when cancelled.
    static QString chooseExportFile(const QString& extension, const QString& filter, const QString& stateKey);

protected:
    DECLARE_MESSAGE_MAP()
};
