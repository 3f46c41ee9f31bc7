#pragma once
// Loads the command icons of the table from the skin into the command bars' image manager, at the three bar sizes.
struct CommandIconDef;
class CXTPImageManager;
class ImageManager;

// How many (row, size) icons were registered; 0 with a failed check when the skin is not open. A file missing
// at a size is skipped quietly. Each file is extracted when its icon is first measured or drawn: one that cannot
// be extracted or is no picture is then a failed check and counts as no icon; one of the wrong size is a failed
// check. store must outlive icons.
int LoadCommandIcons(ImageManager& store, const CommandIconDef* rows, int count, CXTPImageManager& icons);
