#pragma once
// The archive form of objects that recorded scripts carry as resources: the selection's objects under the
// "document" fork's child childName, binary data in the archive, as project files keep objects.
class CSelection;
class CVantilDoc;
class OCCompressionArchive;

// Writes and closes the archive; true when both the save and the close succeeded.
bool WriteScriptObjectsToArchive(OCCompressionArchive& archive, CSelection& selection, CVantilDoc& document,
                                 const char* childName);
