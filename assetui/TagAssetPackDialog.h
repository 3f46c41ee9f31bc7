#pragma once
// CTagAssetPackDialog: "Tag Bravane", the search words of the whole pack the Bravane Creator builds. Beside the
// pack's tags it lists the tags its items use most, a click on one of which adds it. Every change is written to
// the pack at once and marks it modified.
#include "assets/AssetTagCounts.h"
#include "platform/ui/Dialog.h"

class AssetPack;
class QListWidget;

class CTagAssetPackDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7143;
    static constexpr int kCurrentTagsId = 5252;
    static constexpr int kUsedTagsId = 5325;
    static constexpr int kNewTagId = 5256;
    static constexpr int kAddId = 5229;
    static constexpr int kDeleteId = 5233;

    CTagAssetPackDialog(AssetPack& pack, QWidget* parent = nullptr);

    // While the dialog runs.
    void AddTags();
    void DeleteTag();
    void AddUsedTag();
    QStringList GetCurrentTags() const;
    QStringList GetUsedTags() const;

protected:
    BOOL OnInitDialog() override;
    // Enter in New Tag adds its words before Done takes the key; Enter in Used Tags copies the chosen tag;
    // Delete in Current Tags deletes the chosen one.
    bool PreTranslateInput(QObject* target, QEvent* event) override;

private:
    void SaveTags();
    void LoadTags();
    void BuildUsedTags();
    void UpdateButtons();
    // Adds the tag unless the list holds it in any case; true when added.
    bool AddCurrentTag(const QString& tag);
    QListWidget* List(int id) const;

    AssetPack& m_pack;
    AssetTagCounts m_counts;
};
