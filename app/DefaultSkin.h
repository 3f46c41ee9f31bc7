#pragma once
// The skin archive "default.skin", which holds the pictures of the user interface. Start-up opens it in the image
// store before any window is made; without it the program cannot draw its interface and does not start.

#include <QString>

// The folder that holds "default.skin": the installation's "Directories"/"Skins" setting (a relative folder is
// taken from the install folder), else the install folder itself.
QString GetSkinFolder();

// Opens the skin of GetSkinFolder in the image store. A missing or unreadable archive shows message 546 and
// gives false: start-up then ends.
bool OpenDefaultSkin();
