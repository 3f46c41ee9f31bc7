#pragma once
// CMakeAndDoDialog: "Make & Do projects". Ready-made projects from the Make & Do folder (laid out like the
// page-type folder): categories on the left, the projects in the middle, the chosen project's help page on the
// right. OK hands back the chosen project's file, and is offered only once that file is known.
#include "platform/ui/OUIResizeDlg.h"

#include <QPointer>
#include <QRect>

class CPageTypeCategoryGrid;
class CWebBrowser2;
class MivoPageTypeGrid;

class CMakeAndDoDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7126;
    static constexpr int kCategoryGridId = 4996;
    static constexpr int kProjectGridId = 4998;
    static constexpr int kBrowserId = 4999;
    static constexpr int kCellSize = 200;
    // The settings value ("Directories") of the Make & Do folder.
    static constexpr const char* kFolderValueName = "MakeAndDo";

    explicit CMakeAndDoDialog(QWidget* parent = nullptr);
    ~CMakeAndDoDialog() override;

    // The folder to read; empty: the one the settings name.
    QString folder;

    // Results after OK; empty after Cancel.
    const QString& GetCategoryName() const { return m_categoryName; }
    const QString& GetProjectPath() const { return m_projectPath; }

    CPageTypeCategoryGrid* GetCategoryGrid() const;
    MivoPageTypeGrid* GetProjectGrid() const;
    bool IsOKEnabled() const;

    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;

private:
    void onCategorySelected();
    void onProjectSelected();
    // The selected project's template file once its cell has been read; empty otherwise.
    QString selectedProjectPath() const;
    void showFirstPaintMessage();
    void keepPosition();

    QPointer<CPageTypeCategoryGrid> m_categoryGrid;
    QPointer<MivoPageTypeGrid> m_projectGrid;
    QPointer<CWebBrowser2> m_helpBrowser;
    QString m_defaultHelpPath;
    QString m_categoryName;
    QString m_projectPath;
    bool m_firstPaint = false;
};
