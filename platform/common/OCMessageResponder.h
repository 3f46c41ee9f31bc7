#pragma once
// Every message box and modal question of the program goes through one responder. The window layer installs
// one that shows Qt dialogs; tests and regression scripts install a scripted one (OCScriptedResponder).
#include <QString>

#include <memory>

// Button sets, icons and answers, with their Win32 values.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_SETFOREGROUND = 0x10000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// One modal question: what kind ("message", "dialog", ...), the id of the dialog or string when there is one.
struct OCModalRequest {
    QString kind;
    int id = 0;
    QString text;
    QString caption;
    unsigned type = MB_OK;
};

class OCMessageResponder {
public:
    virtual ~OCMessageResponder() = default;
    // The answer: an ID* value for messages, the dialog's result for dialogs.
    virtual int Respond(const OCModalRequest& request) = 0;
};

// The installed responder; until one is installed, questions are logged and answered with their default
// button (the first of the set, or the second with MB_DEFBUTTON2).
OCMessageResponder& OCGetResponder();
// Whether a responder other than the logging default is installed.
bool OCIsResponderInstalled();
// Installs a responder and gives back the one it replaces.
std::unique_ptr<OCMessageResponder> OCSetResponder(std::unique_ptr<OCMessageResponder> responder);

// A message box through the responder; the caption defaults to the product name.
int OCMessageBox(const QString& text, unsigned type = MB_OK, const QString& caption = QString());

// The default answer of a button set.
int OCDefaultAnswer(unsigned type);
