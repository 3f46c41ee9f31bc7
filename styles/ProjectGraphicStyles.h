#pragma once
// The graphic styles kept with a project: the style assets of the document's own pack, listed in the Styles tab
// as "My Bravane" and saved inside the project file. These change the pack, not the page, so they are no step
// on the undo stack; the project is marked changed instead.
#include <QString>

#include <memory>

class AssetGraphicStyle;
class CGraphicStyle;
class CVantilDoc;

namespace ProjectGraphicStyles {

// The category text under which the pane and the editor list the project's styles (string 1483).
QString CategoryName();
bool IsProjectCategory(const QString& category);

// The style an asset holds (its tags are the asset's), or null.
std::shared_ptr<CGraphicStyle> GetAssetStyle(AssetGraphicStyle& asset);

int Count(const CVantilDoc& document);
// A copy of the style at index with its name; null when there is no such style.
std::unique_ptr<CGraphicStyle> Load(const CVantilDoc& document, int index, QString* name = nullptr);
// Appends a copy of style named name (trimmed); the new index or -1.
int Add(CVantilDoc& document, const CGraphicStyle& style, const QString& name);
// Gives the style at index a copy of style and the name; false when there is no such style.
bool Update(CVantilDoc& document, int index, const CGraphicStyle& style, const QString& name);
bool Remove(CVantilDoc& document, int index);

} // namespace ProjectGraphicStyles
