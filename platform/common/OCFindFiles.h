#pragma once
// Listing the entries of a folder that match a pattern.
#include <QString>
#include <QStringList>

// Appends to list the names matching pattern ("<folder>/<wildcards>"; "*" and "?", case-insensitive; "*.*" is
// every name) of the folder: files and/or folders, names only or full paths, optionally of the folders below
// too (links to folders are not followed) and hidden ones. "." and ".." never appear. Sorted per folder; gives
// the number of names appended.
int OCFindFiles(const QString& pattern, QStringList& list, bool files = true, bool folders = false,
                bool namesOnly = true, bool recursive = false, bool hidden = false);
// Full paths of the matching files (and folders when asked) of the folder and every folder below it.
int OCFindFilesRecursive(const QString& pattern, QStringList& list, bool files = true, bool folders = false);

// True when name matches a pattern of "*" and "?" without regard to case.
bool OCMatchesFilePattern(const QString& pattern, const QString& name);
