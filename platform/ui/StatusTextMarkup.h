#pragma once

#include <QString>

// Status texts mark the words to emphasise between vertical bars ("|Click| to select."). This turns such a
// text into the rich text a label shows: the marked words bold, everything else escaped. A bar without a
// partner stays as it is.
QString StatusTextToRichText(const QString& text);
