#pragma once
// CSentimentGrid: the sentiments of one collection as preview cells in the insert dialog. A cell draws its
// preview the first time it is asked for it; until then it shows the "Loading" picture.
#include "decor/sentiment/Sentiment.h"
#include "platform/ui/GridCategoryCtrl.h"

class SentimentCollection;

class CSentimentCell : public OrvexUiGdi::CBitmapCell {
public:
    explicit CSentimentCell(const Sentiment& sentiment);

    const Sentiment& GetSentiment() const { return m_sentiment; }
    bool IsBuilt() const { return m_built; }
    // The preview, built first when it is not yet.
    const QImage& GetPreview();
    void Draw(QPainter& painter, const QRect& rect, int state) override;
    // The sentiment's objects drawn to fit size, their proportions kept; null image for nothing to draw.
    static QImage RenderPreview(const Sentiment& sentiment, const QSize& size);

private:
    void build(const QSize& size);

    Sentiment m_sentiment;
    bool m_built = false;
};

class CSentimentGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    static constexpr int kCellHeight = 200;

    // Empties the grid and adds one cell per sentiment of the collection (none for null), in order.
    void Fill(const SentimentCollection* collection, int cellHeight = kCellHeight);
    // The index of the selected cell in the collection; -1 without one.
    int GetSelectedIndex() const;
    int GetCellCount() const;
    // Selects the cell of that index; false when there is none.
    bool SelectIndex(int index);
};
