#pragma once
// Where style files live: style folders (those the settings list under "Directories\Graphic Styles", then the
// user's own, into which everything new is written) hold category folders, which may hold sub-category
// folders, which hold the style files. Order files ("gs_dirorder.xml" for folders, "gs_order.xml" for styles)
// keep the order the user gave. Paths end in "/".
#include <QString>
#include <QStringList>

namespace GraphicStyleFolders {

constexpr const char* kCategoryOrderFile = "gs_dirorder.xml";
constexpr const char* kStyleOrderFile = "gs_order.xml";

struct FolderPair {
    QString user;        // the user's style folder
    QString installed;   // the installation's, where the shipped order files are; may be empty
};

// Worked out once per process, on first use from any thread.
const FolderPair& GetFolderPair();
// For tests: worked out again on the next use.
void ResetFolderPair();

// The listed folders (sorted, without duplicates), then the user's when withUser; sub is appended to each.
QStringList GetFolders(bool withUser, const QString& sub = {});
// The category folders of every style folder (or the sub-category folders of category sub), each once, in the
// order of the first order file found (the user's hides the installation's), the rest after them in the order
// found. With no order file the listing is written as the user's.
QStringList GetOrderedCategories(const FolderPair& pair, const QString& sub = {});
// No listed folder (the user's aside) has the category (or sub-category).
bool IsCategoryOutsideListedFolders(const QString& category, const QString& sub = {});
// The lower-cased file names of the category's style files over all folders, duplicates kept.
QStringList ListStyleFileNames(const QString& category, const QString& sub = {});

// Order files. The writer replaces the file safely and is serialised across threads; a file that can't be
// read, or holds no list, reads as empty.
bool WriteOrderFile(const QString& path, const QStringList& names);
QStringList ReadOrderFile(const QString& path);
// Writes the category order into the user's folder (or its sub-folder), making the folder.
bool WriteCategoryOrderFile(const FolderPair& pair, const QStringList& names, const QString& sub = {});

// A name a person may give a category or style: not blank, not "." or "..", without \ / : * ? " < > |.
bool IsValidName(const QString& name);
// True when path, with links followed, lies inside the user's style folder (never the folder itself).
bool IsInsideUserFolder(const QString& path);

} // namespace GraphicStyleFolders
