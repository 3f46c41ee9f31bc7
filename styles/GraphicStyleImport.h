#pragma once
// Graphic styles made from instant-effect presets: every preset of every preset file of a folder becomes a style
// file (the preset's effects on the rounded-rectangle sample, everything captured), one style folder per preset
// file named like it, with an order file listing the presets in table order. Runs on any thread; it touches only
// what it makes and the files.
#include <QString>
#include <QStringList>

#include <functional>

namespace GraphicStyleImport {

struct Progress {
    // Asked before each preset and after each file: true ends the run at once.
    std::function<bool()> cancelled;
    // The file or preset being worked on.
    std::function<void(const QString& text)> status;
    // Files done out of all.
    std::function<void(int done, int total)> progress;
};

struct Result {
    int files = 0;
    int styles = 0;
    // Presets whose name gives no file name, or whose style could not be written.
    int skipped = 0;
    bool cancelled = false;
};

// A preset's name as a file name: separators and the characters file names may not hold become "_", leading
// dots (which would hide the file) and blanks at the ends go; empty when nothing usable is left.
QString StyleFileName(const QString& presetName);

// Converts the files directly inside source (not its sub-folders) into folders below outputRoot.
Result ImportFolder(const QString& source, const QString& outputRoot, const Progress& progress);

} // namespace GraphicStyleImport
