#pragma once
// What the hotspot and slice property dialogs share: the link and text boxes, with the addresses typed before
// in the link's list, and the checks a link and a text pass before the dialog may close.
#include "platform/win/WinTypes.h"

#include <QString>

class CDialog;

namespace WebLinkFields {

// The link as it is kept: "http://", "https://" and empty give an empty link; a link with the http, https or
// mailto scheme (any letter case) stays as typed; one without a scheme gets "http://" in front. False for any
// other scheme (javascript:, file:, ...), which is refused.
bool Normalise(const QString& typed, QString& kept);

// Puts an address box that offers the addresses typed before in place of the template's link box, with url in
// it, and text in the text box.
void Init(CDialog& dialog, const QString& url, const QString& text);
// Reads both boxes; false, with a message and the offending box focused, when the link's scheme is refused or
// the link or the text is too long. The dialog then stays open.
bool Read(CDialog& dialog, QString& url, QString& text);

// The template ids of the two boxes.
inline constexpr int kUrlId = 4192;
inline constexpr int kTextId = 3033;

} // namespace WebLinkFields
