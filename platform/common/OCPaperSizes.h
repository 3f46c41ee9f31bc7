#pragma once
// OCPaperSizes: the named sheets the page-size lists offer, in their order: the paper kinds of OCPaperSize with
// their names, then the custom entry (named as OCPaperSizes::GetPaperNameFor(-1) gives; its sheet is empty).
// The animation list offers screen sizes (at 96 pixels per inch) and the custom entry.
#include "platform/common/OCPaperSize.h"

#include <QString>

#include <vector>

class OCPaperSizes {
public:
    struct Entry {
        QString name;
        OCPaperSize paper;
    };

    static std::vector<Entry> LoadDefaults();
    static std::vector<Entry> LoadAnimationDefaults();
    // The name of a paper code; -1 (or any code without a name) gives the custom entry's name.
    static QString GetPaperNameFor(int code);
};
