#pragma once
// CLayoutOptionsDialog, "Tweak Layout": the name, project kind and category path of one layout of the pack
// being built. The layout changes only on OK; the caller marks the pack modified then.
#include "platform/ui/Dialog.h"

#include <QString>

class AssetPack;
class CAssetLayout;
class QComboBox;

class CLayoutOptionsDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7140;
    static constexpr int kNameId = 5241;
    static constexpr int kTypeId = 5245;
    static constexpr int kCategoryId = 5254;
    static constexpr int kHelpContext = 243;

    CLayoutOptionsDialog(CAssetLayout* layout, AssetPack* pack, QWidget* parent);

    // Doubled backslashes collapsed to one (repeatedly), then blanks and backslashes trimmed from both ends.
    static QString NormalisePath(QString path);
    // The kinds 0 to 6 with their names, each item holding its kind.
    virtual void FillTypeCombo(QComboBox& combo);

    void OnOK() override;
    void OnHelp() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The other layouts' category paths, each once (a path another listed one begins with is not added).
    void FillCategoryPaths(QComboBox& combo);

    CAssetLayout* m_layout;
    AssetPack* m_pack;
    QString m_name;
    int m_documentType = 0;
    QString m_categoryPath;
};
