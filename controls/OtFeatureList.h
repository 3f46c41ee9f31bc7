#pragma once
// OtFeatureList: the list of font-feature settings on the Details and Alternates pages of the Text Style dialog.
// Each row is one setting of one feature (its n-th alternate) with a check box, text columns and, in the last
// column, a sample: the row's text set in the base attributes with exactly that setting on. Group rows with a
// heading separate features. Checking a row switches its setting on and the feature's other settings off; a
// checked row clicked again leaves the feature with none.
#include "platform/fonts/OpenTypeFeature.h"
#include "platform/textengine/GlyphAttsFlat.h"

#include <QImage>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class StoryPreviewChar;

namespace Lettrix {
class COpenTypeAtt;
} // namespace Lettrix

class OtFeatureList : public QTreeWidget {
public:
    explicit OtFeatureList(QWidget* parent = nullptr);
    ~OtFeatureList() override;

    struct Row {
        Lettrix::OpenTypeFeature::Type feature = 0;   // 0: a group row
        int setting = 0;                              // the row stands for value setting + 1
        bool hasSample = false;                       // the font has the setting (a group: its feature)
    };

    // The attributes every sample starts from; a change repaints the samples.
    void SetGlyphAtts(const Lettrix::CGlyphAttsFlat& atts);
    // Inserts a row at the insert position, which then moves on by one; its texts start empty. The row's index.
    int AddFeatureRow(Lettrix::OpenTypeFeature::Type feature, int setting, bool hasSample);
    // Inserts a group row with the heading in the last column: at the end, or, when available, before the rows
    // at the end whose setting the font lacks, so that available groups come first. Rows added next follow it.
    int AddGroupRow(const QString& heading, bool available);
    void DeleteAllRows();
    // The smallest row height in pixels.
    void SetRowHeight(int pixels);

    // Inspect and set
    int RowCount() const { return int(m_rows.size()); }
    const Row& GetRow(int row) const { return m_rows[size_t(row)]; }
    bool IsGroupRow(int row) const { return m_rows[size_t(row)].feature == 0; }
    QString GetRowText(int row, int column) const;
    void SetRowText(int row, int column, const QString& text);
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    // The selected row, or -1.
    int SelectedRow() const;
    void SelectRow(int row);

    // Toggles row r: nothing for a group row; otherwise the feature's rows are checked exactly when they stand
    // for the new value (0 when r was checked, else r's), then the toggled handler runs.
    void ToggleRow(int row);
    // Writes the checked rows into att: a checked row sets its feature to its value; a feature without a checked
    // row gets 0. With feature not 0, only that feature is written.
    void WriteSettings(Lettrix::COpenTypeAtt& att, Lettrix::OpenTypeFeature::Type feature = 0) const;

    // Keys: Space toggles the selected row; Home selects the first feature row; Up and Down step over group rows.
    bool HandleKey(int key);

    // Called after a row is toggled, with the row.
    void SetToggledHandler(std::function<void(int)> handler) { m_toggled = std::move(handler); }

    // The sample picture of a feature row at the given height: the last column's text with the row's setting.
    QImage RenderSample(int row, int height) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Delegate;

    std::vector<Row> m_rows;
    int m_insertAt = 0;
    int m_minRowHeight = 0;
    Lettrix::CGlyphAttsFlat m_base;
    std::function<void(int)> m_toggled;
    std::unique_ptr<StoryPreviewChar> m_sampler;   // renders the samples off screen
    mutable std::map<int, QImage> m_samples;       // by row, until the base attributes or the rows change
};
