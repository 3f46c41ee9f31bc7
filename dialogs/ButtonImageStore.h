#pragma once
// The pictures customise mode offers for tool-bar buttons: the program's own strip of 16-pixel cells, then the
// pictures of the installation's "ToolBar Icons" folder that have an alpha channel and are 16 pixels wide and
// 15 or 16 high (in file-name order). Without the strip there is no store: nothing is offered.
#include <QImage>
#include <QString>

#include <vector>

std::vector<QImage> LoadButtonImageStore(const QImage& strip, const QString& folder);

// The store of this installation: the skin's "Button Images.png" and the install folder's "ToolBar Icons".
std::vector<QImage> LoadInstalledButtonImages();
