#pragma once

#include <QString>

// Status texts mark the words to emphasise between vertical bars ("|Click| to select."). This turns such a
// text into the rich text a label shows: the marked words bold, everything else escaped. A bar without a
// partner stays as it is.
// Many status texts share their wording with menu and label texts, which write a shown ampersand doubled;
// both functions show "&&" as one "&".
QString StatusTextToRichText(const QString& text);

// The text as plain text: only the doubled ampersands folded.
QString StatusTextToPlainText(const QString& text);
