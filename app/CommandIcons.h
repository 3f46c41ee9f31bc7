#pragma once
// Loads the command icons of the table from the skin into the command bars' image manager, at the three bar sizes.
struct CommandIconDef;
class CXTPImageManager;
class ImageManager;

// How many (row, size) icons were registered; 0 with a failed check when the skin is not open. A file missing
// at a size is skipped quietly; a file that cannot be read or has the wrong size is a failed check, and loading
// goes on.
int LoadCommandIcons(ImageManager& store, const CommandIconDef* rows, int count, CXTPImageManager& icons);
