#pragma once
// CBarExtensionStyle: the application's style, whose tool bars' extension buttons show the skin's chevrons. Qt's
// own chevrons are read through its image reader, which loads every picture plugin and its libraries while the
// first bar is made. Its menus mark an item only while it is checked, as the program's menus always have: the base
// style would draw an empty box beside every unchecked item that can be checked. Every other answer is the base
// style's.
#include <QIcon>
#include <QProxyStyle>

class CBarExtensionStyle : public QProxyStyle {
public:
    // Over the style named baseKey (Qt's default for an empty key), with the chevrons of the open skin; a chevron
    // the skin lacks is left to the base style.
    explicit CBarExtensionStyle(const QString& baseKey = QString());

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    QIcon m_right;
    QIcon m_left;
    QIcon m_down;
};

// Makes the application's style a CBarExtensionStyle over the style it has now. Before the first bar: a bar keeps
// the chevron it was made with.
void InstallBarExtensionStyle();
