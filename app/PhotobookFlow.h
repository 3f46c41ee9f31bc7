#pragma once
// Building a new photobook from a set of layouts and the user's photos, and putting a layout onto a new project
// as its template.
#include "platform/kernel/Ptr.h"

#include <QStringList>

#include <vector>

class CAssetLayout;
class CVantilDoc;
class CVantilView;
class QWidget;

// The layouts a photobook uses, as indexes into the set: the set's layouts in turn, again and again, until their
// frames hold every photo. A pass over the set that adds no frame ends it, so frameless sets end too.
std::vector<int> ChoosePhotobookSequence(const std::vector<int>& framesPerLayout, int photoCount);

// The picture frames on the layout's spreads that auto-flow can fill.
int CountLayoutFrames(CAssetLayout& layout);

// Puts the layout onto the project as its template, outside the undo list: pages are added when the layout has
// more, the view goes to the first spread and the layout counts as recently used.
void InsertLayoutAsTemplate(CVantilDoc& project, CVantilView* view, const CPtr<CAssetLayout>& layout);

// Asks for the photos (the request's files to start with) and builds the photobook's pages from the set: enough
// layouts for every photo, the photos in the project's photo album and, when asked, flowed into the frames.
// Cancelled or without photos, the set's first layout becomes the template.
void RunPhotobookFlow(CVantilDoc& project, CVantilView* view, const std::vector<CPtr<CAssetLayout>>& layouts,
                      const QStringList& requestFiles, QWidget* parent);
