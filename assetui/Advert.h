#pragma once
// CAdvert: the panel below the pack manager's search column that shows the maker's fixed advert picture at its
// natural size in its top-left corner. The skin's "Dialogs/Asset Pack Manager/Advert.png" is used when the skin
// has it; otherwise the program draws a picture of its own under that name. No web page is shown here: the panel
// runs no remote content.
#include "platform/ui/OUIControl.h"

#include <QImage>

class CAdvert : public OUIControl {
public:
    static constexpr int kControlId = 5274;
    static constexpr const char* kPictureName = "Dialogs/Asset Pack Manager/Advert.png";
    // The side of the drawn picture.
    static constexpr int kDrawnSide = 200;

    explicit CAdvert(QWidget* parent = nullptr);

    // Takes no keyboard focus and draws a sunken edge; loads the picture.
    void Initialise();
    const QImage& GetPicture() const { return m_picture; }

    // The picture drawn when the skin has none.
    static QImage MakeDrawnPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
