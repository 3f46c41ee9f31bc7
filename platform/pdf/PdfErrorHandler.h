#pragma once
// Problems met while reading a PDF that the reader worked around. The reader reports each through the handler
// of the document being read; the program counts them and tells the user once at the end.
namespace OrvexPdfImport {

// The kinds of problem.
enum ErrorType {
    ErrorSyntax = 2,          // damaged content, read as well as possible
    ErrorNotAllowed = 5,      // an action the file's permissions forbid
    ErrorUnimplemented = 6,   // a feature the reader does not draw
    ErrorInternal = 7,
    ErrorNewerVersion = 8,    // the header names a PDF version newer than the reader knows
    ErrorNewerFeature = 9,    // an object of a newer version than the reader knows
    ErrorContentLimit = 10,   // the page held more than the reader takes: the rest was left out
    ErrorPictureSkipped = 11, // a picture that could not be read or was too large to read
    ErrorTransparency = 14,   // a transparency of a kind the reader cannot carry over
};

class CErrorHandler {
public:
    virtual ~CErrorHandler() = default;
    virtual void OnError(int type) { OnErrorDefault(type); }
    // What every handler does last: note the problem in the log.
    void OnErrorDefault(int type);
};

} // namespace OrvexPdfImport
