#pragma once
// CAddNewPageDialog: "Add new page". The layouts of the installed packs, pack by pack, each pack starting with
// a Blank Page cell; it opens at the pack of the layout the project's last added page took. AddNewPage runs it
// and adds the chosen page as one undo step.
#include "platform/ui/OUIResizeDlg.h"

#include <QPointer>
#include <QString>

class CThemeGrid;
class CVantilDoc;
class CVantilView;

class CAddNewPageDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7145;
    static constexpr int kThemeGridId = 4998;
    static constexpr int kAllPacksId = 5231;

    explicit CAddNewPageDialog(QWidget* parent = nullptr);
    ~CAddNewPageDialog() override;

    // In: the key of the layout used last ("<pack id>|<index>"). Out: the chosen layout's key.
    QString layoutKey;
    // Out: a Blank Page cell was chosen.
    bool blankPage = false;

    CThemeGrid* GetThemeGrid() const;
    bool IsOKEnabled() const;
    bool IsAllPacksShown() const;
    // Back to the list of packs.
    void OnAllPacks();

    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;
    // Return accepts anywhere in the dialog, even while OK is greyed.
    bool PreTranslateInput(QObject* target, QEvent* event) override;

private:
    void onSelectionChanged();
    void showAllPacksButton(bool show);
    void keepPosition();

    QPointer<CThemeGrid> m_themeGrid;
};

// Runs the dialog for the project and, on OK, adds the page; true when the dialog was accepted.
bool AddNewPage(CVantilDoc& document, CVantilView& view, QWidget* parent);
