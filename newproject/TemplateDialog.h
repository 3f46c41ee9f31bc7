#pragma once
// CTemplateDialog: "Choose a Template". The user finds a layout of an installed pack by page-type category
// ("Mivo Projects") or by pack ("Bravanes"), narrows the list with the search box and the search accordion, and
// accepts it with OK or a double click. OK leaves the layout's key, a copy of its page model, the print settings
// and the drawing scale, which the caller takes to build the new project.
#include "platform/ui/OUIResizeDlg.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class AssetPack;
class CAsset;
class CAssetPackSearchAccordion;
class QLabel;
class CDrawingScale;
class CTemplateAccordion;
class CTemplateGrid;
class CVnDocModel;
class CVnDocPrintInfo;
class CWebBrowser2;
class QProgressBar;
class QPushButton;
struct ProgressValue;
namespace OrvexUiGdi {
class CGridCategoryCell;
class CSearchControl;
}

class CTemplateDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7136;
    static constexpr int kAccordionId = 5248;
    static constexpr int kGridId = 4998;
    static constexpr int kSearchAccordionId = 5264;
    static constexpr int kSearchBoxId = 5262;
    static constexpr int kIntroPageId = 4167;
    static constexpr int kBackId = 5231;
    static constexpr int kProgressId = 5238;
    static constexpr DWORD kHelpContext = 184;
    static constexpr const char* kIntroPage = "templates_intro.htm";

    explicit CTemplateDialog(QWidget* parent = nullptr);
    ~CTemplateDialog() override;

    // The document type whose category opens first; set before DoModal.
    std::optional<int> InitialDocumentType;

    // After OK: the layout's key ("<pack id>|<position>") and the category picked; empty after Cancel.
    const QString& GetTemplateKey() const { return m_templateKey; }
    const QString& GetCategoryText() const { return m_categoryText; }
    // The results pass to the caller; a second take gives null.
    std::unique_ptr<CVnDocModel> TakePageModel() { return std::move(m_pageModel); }
    std::unique_ptr<CVnDocPrintInfo> TakePrintInfo() { return std::move(m_printInfo); }
    std::unique_ptr<CDrawingScale> TakeDrawingScale() { return std::move(m_drawingScale); }
    const CVnDocModel* GetPageModel() const { return m_pageModel.get(); }
    const CVnDocPrintInfo* GetPrintInfo() const { return m_printInfo.get(); }
    const CDrawingScale* GetDrawingScale() const { return m_drawingScale.get(); }

    CTemplateAccordion* GetAccordion() const;
    CTemplateGrid* GetTemplateGrid() const;
    OrvexUiGdi::CSearchControl* GetSearchBox() const;
    CAssetPackSearchAccordion* GetSearchAccordion() const;
    bool IsOKEnabled() const;
    bool IsUserPickedCategory() const { return m_userPickedCategory; }

    // Whether the layout belongs to the category of that lower-cased name (pane kind 0 only): a layout category
    // of that name whose document type is the layout's, or the greeting cards for a card-shaped layout.
    static bool IsLayoutInCategory(int paneKind, const QString& lowerName, CAsset& asset);

    void OnOK() override;
    void OnCancel() override;
    void OnHelp() override;
    void OnBack();

protected:
    BOOL OnInitDialog() override;
    // Return in the search box searches; it never confirms the dialog.
    bool PreTranslateInput(QObject* target, QEvent* event) override;

private:
    struct FilterState;

    int selectedPaneKind() const;
    void refreshFilter();
    void updateOkState();
    QString getSearchText() const;
    void runSearch();
    void clearSearch();
    void onSelectedPaneChanged(int index);
    void onAccordionItemSelected(const QString& text);
    void onTemplatesLoaded();
    void onLocationChanged(int location);
    void onProgress(const ProgressValue* value);
    void onTemplateSelectionChanged();
    void onSearchCategoriesChanged(const QStringList& categories);
    void onTemplateActivated(OrvexUiGdi::CGridCategoryCell* cell);
    void dropResults();
    void keepPlacement();
    void showWhetherAnyTemplateIsInstalled();

    QPointer<CTemplateAccordion> m_accordion;
    QPointer<CTemplateGrid> m_grid;
    QPointer<OrvexUiGdi::CSearchControl> m_searchBox;
    QPointer<CAssetPackSearchAccordion> m_searchAccordion;
    QPointer<CWebBrowser2> m_introPage;
    QPointer<QPushButton> m_back;
    QPointer<QProgressBar> m_progress;
    // Stands over the grid while no installed pack holds a template, saying how to get some.
    QPointer<QLabel> m_noTemplates;
    QString m_templateKey;
    QString m_categoryText;
    std::unique_ptr<CVnDocModel> m_pageModel;
    std::unique_ptr<CVnDocPrintInfo> m_printInfo;
    std::unique_ptr<CDrawingScale> m_drawingScale;
    bool m_userPickedCategory = false;
    // What the layouts filter reads on the grid's worker, updated here on the user-interface thread.
    std::shared_ptr<FilterState> m_filter;
};
