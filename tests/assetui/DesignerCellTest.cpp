// The cell that heads a designer's packs: the designer's name drawn in the designer's colour.
#include "assets/AssetPackDesigner.h"
#include "assets/OnlineCatalogueRequest.h"
#include "assetui/DesignerCell.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(DesignerCell, ShowsTheDesignersNameInTheDesignersColour)
{
    const std::optional<Web::CatalogueTree> tree = Web::ReadCatalogue(QByteArrayLiteral(
        R"(<_><Designer name="Ann" logoText="Ann's" logoUrl="https://a/l.png" shopUrl="https://a/" )"
        R"(logoTextColour="FF8000"></Designer></_>)"));
    ASSERT_TRUE(tree);
    const std::vector<std::shared_ptr<AssetPackDesigner>> designers = AssetPackDesigner::ReadPackList(tree->root);
    ASSERT_EQ(designers.size(), 1u);

    QImage loading(16, 16, QImage::Format_ARGB32);
    loading.fill(Qt::gray);
    DesignerCell cell(designers[0], loading);
    EXPECT_EQ(cell.GetText(), QStringLiteral("Ann"));
    EXPECT_EQ(cell.GetTextColour(), QColor(255, 128, 0));

    QImage drawn(160, 200, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        cell.Draw(painter, drawn.rect(), 0);
    }
    // The name (and its underline) below the picture is in the designer's colour.
    int named = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            named += drawn.pixelColor(x, y) == QColor(255, 128, 0) ? 1 : 0;
    }
    EXPECT_GT(named, 5);
}
