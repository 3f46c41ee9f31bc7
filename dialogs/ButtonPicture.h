#pragma once
// ShowButtonPicture: puts a picture of the user-interface image store on a dialog's button, at the picture's own
// size. False, and the button left as it was, when the store has no such picture.
class QAbstractButton;
class QString;

bool ShowButtonPicture(QAbstractButton& button, const QString& name);
