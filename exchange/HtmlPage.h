#pragma once
// The web page of a picture export: a page beside the exported picture that shows it, and opening such a
// page with the desktop's browser (Preview in Browser). The command that drives it (CFileCt) writes the picture.
#include <QSize>
#include <QString>

#include <functional>

namespace HtmlPage {

// The page beside a picture: the same folder and name with the extension "html".
QString PagePathFor(const QString& picturePath);
// Writes a page that shows the picture at its pixel size, by its file name, so that the page and the picture
// only work together in one folder; the title is escaped. False when the file could not be written.
bool WritePage(const QString& pagePath, const QString& picturePath, const QSize& size, const QString& title);

// Writes the preview page of a movie: the movie at its pixel size by its file address, and in its place the
// picture (may be empty), for browsers that play no movies; the title names the program. False when the file
// could not be written.
bool WriteMoviePage(const QString& pagePath, const QString& moviePath, const QString& picturePath, const QSize& size);

// Opens the page with the desktop's browser; the result is 0 on success, else an error number for the user.
// Tests install their own opener; an empty one puts the desktop's back.
using Opener = std::function<int(const QString& pagePath)>;
Opener SetOpener(Opener opener);
int OpenInBrowser(const QString& pagePath);

} // namespace HtmlPage
