#pragma once
// CStoryEditorFontSizeCombo: the size box of the Edit Text window. Its list holds the standard point sizes;
// sizes show with their decimals ("12.5 pt"), and a typed size may carry any length unit. Sizes are held in
// text units (1000 to the point); a size is taken only above 0 and below 10 000 points.
#include "dialogs/StoryEditorCombo.h"

#include <optional>

class CStoryEditorFontSizeCombo : public CStoryEditorCombo {
public:
    // Sizes from 1 text unit up to, not including, 10 000 points.
    static constexpr int kMaxSizeExclusive = 10000 * 1000;

    explicit CStoryEditorFontSizeCombo(QWidget* parent = nullptr);

    // The list of standard sizes; the box then shows 10 pt.
    void FillSizes();
    // A size as the box shows it; empty for a negative one.
    static QString FormatSize(int size);
    // The size a text names, in text units; none when it is no size or out of range.
    static std::optional<int> ParseText(const QString& text);
    // The size the box shows now.
    std::optional<int> ParseSize() const { return ParseText(currentText()); }
    // Shows size (a list item when one reads the same, else as typed text); true when that changed the box.
    bool SetSize(int size);

protected:
    bool OnEnter() override;
};
