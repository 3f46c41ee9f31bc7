#pragma once
// The document's fill table: the named colours and fills offered for a project, from the user's
// "DocFillTable.default" when there is one, else from the built-in list.
#include <QString>

#include <memory>

class CFillTable;
class OCCompressionArchive;
class IPropHandler;

// A new document table: the user's file when it exists (even an empty one), else the 46 built-in entries.
std::unique_ptr<CFillTable> MakeDocFillTable();
// Appends the built-in entries and names the table "Document".
void AddBuiltInDocFills(CFillTable& table);
// The user's file, in the palettes folder.
QString DocFillTableFileName();

// Reads a fill-table file into table: a compression archive as a project-style "document" fork, anything else
// as a legacy file. False for a missing or empty file, or one that holds no fill table.
bool LoadFillTableFile(const QString& path, CFillTable& table, const QString& childName = QString());
// Reads the "document" fork of an open archive (under childName when given) into object. False on any failure.
bool LoadObjectFromArchive(OCCompressionArchive& archive, IPropHandler& object, const QString& childName = QString());
