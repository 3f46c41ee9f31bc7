#pragma once
// MivoPageSetupDialog: "Page Setup". The user picks a page type for a new project or the current one: page-type
// categories on the left, their page types in the middle, and on the right either the intro page or, for a
// custom page type, its paper, fold and margins. On OK the dialog hands over the chosen page type, a page
// model, print settings and a drawing scale, and the template's path when the template brings content.
#include "document/PageTypeLoader.h"
#include "platform/ui/OUIResizeDlg.h"

#include <QPointer>
#include <QRect>

#include <memory>

class CDrawingScale;
class CPageTypeCategoryGrid;
class CVantilDoc;
class CVnDocModel;
class CVnDocPrintInfo;
class CWebBrowser2;
class MivoPagePropertiesGrid;
class MivoPageTypeGrid;
struct PageTypeCellData;

class MivoPageSetupDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7125;
    static constexpr int kCategoryGridId = 4996;
    static constexpr int kPageTypeGridId = 4998;
    static constexpr int kPropertiesId = 4167;
    static constexpr int kBrowserId = 4999;
    static constexpr int kHelpId = 3020;
    static constexpr DWORD kHelpContext = 179;

    explicit MivoPageSetupDialog(QWidget* parent = nullptr);
    ~MivoPageSetupDialog() override;

    // Set by the opener before the dialog runs.
    CVantilDoc* document = nullptr;
    bool includeContent = true;
    bool restricted = false;
    // The page-type folder to read; empty: the one the settings name.
    QString pageTypeFolder;

    // Results after OK (Cancel leaves none).
    PageTypePtr GetPageType() const { return m_pageType; }
    const QString& GetTemplatePath() const { return m_templatePath; }
    std::unique_ptr<CVnDocModel> TakeDocModel();
    std::unique_ptr<CVnDocPrintInfo> TakePrintInfo();
    std::unique_ptr<CDrawingScale> TakeDrawingScale();

    // The controls while the dialog runs (null otherwise).
    CPageTypeCategoryGrid* GetCategoryGrid() const;
    MivoPageTypeGrid* GetPageTypeGrid() const;
    MivoPagePropertiesGrid* GetPropertiesGrid() const;
    CWebBrowser2* GetHelpBrowser() const;
    bool IsOKEnabled() const;

    void OnOK() override;
    void OnCancel() override;
    void OnHelp() override;

protected:
    BOOL OnInitDialog() override;
    bool PreTranslateInput(QObject* target, QEvent* event) override;

private:
    void onCategorySelected();
    void onPageTypeSelected();
    const PageTypeCellData* chosenData() const;
    void showEmptyState();
    void showProperties(bool properties);
    void enableOK(bool enable);
    void dropResults();
    void keepPosition();

    std::unique_ptr<CVnDocModel> m_resultModel;
    std::unique_ptr<CVnDocPrintInfo> m_resultPrintInfo;
    std::unique_ptr<CDrawingScale> m_resultScale;
    QPointer<CPageTypeCategoryGrid> m_categoryGrid;
    QPointer<MivoPageTypeGrid> m_pageTypeGrid;
    QPointer<CWebBrowser2> m_helpBrowser;
    QPointer<MivoPagePropertiesGrid> m_propertiesGrid;
    PageTypePtr m_pageType;
    QString m_templatePath;
};
