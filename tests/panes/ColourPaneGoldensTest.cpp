// Pictures of the colour pane's own drawing, compared with references: the tint control on a tinted colour, and
// an item of the blend-mode list with its picture from the skin and its separator line.
#include "panes/ColourPane.h"
#include "panes/ColourPaneRules.h"
#include "panes/ColourTintSliderCtrl.h"

#include "document/ImageManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>

namespace {

// The control's look as it stands on a white pane, children included.
QImage Rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter);
    return image;
}

} // namespace

TEST(ColourPaneGoldens, TheTintControlShowsTheSwatchBesideItsTint)
{
    ColourTintSliderCtrl control;
    control.resize(250, 120);
    auto colour = std::make_unique<OrvexGDI::CRGBColour>(RGB(40, 90, 200));
    colour->SetTint(40);
    control.SetNewColour(std::move(colour));
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(Rendered(control)),
                        QStringLiteral("golden/panes/tint-control.png"), 8);
}

TEST(ColourPaneGoldens, ABlendModeItemShowsItsPictureAndTheLineBelowIt)
{
    if (!OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
    ASSERT_TRUE(ImageManager::Instance()->OpenSkin(OCAppRegistry::Instance()->GetInstallFolder()
                                                   + QStringLiteral("/default.skin")));
    CWnd host;
    host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
    ColourPane pane;
    pane.Create(&host);
    QComboBox* list = pane.GetBlendList();
    ASSERT_NE(list, nullptr);
    list->setFixedWidth(160);
    list->showPopup();
    // Colour Burn closes the first group of darkening modes: the line under it parts them from the next.
    const int item = BlendModeItem(3);
    ASSERT_TRUE(BlendModeRows()[static_cast<size_t>(item)].separatorBelow);
    QAbstractItemView* view = list->view();
    const QRect cell = view->visualRect(view->model()->index(item, 0));
    ASSERT_EQ(cell.height(), 21);
    const QImage picture = view->viewport()->grab(cell).toImage();
    list->hidePopup();
    ImageManager::Instance()->Close();
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(picture), QStringLiteral("golden/panes/blend-mode-item.png"), 8);
}
