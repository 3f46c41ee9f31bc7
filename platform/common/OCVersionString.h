#pragma once
// OCVersionString: a text with its version macros expanded. Each "%=Name%" becomes the value of Name in the
// installed configuration (OCConfiguration). An unknown name stays as written and is a failed check, once per
// name; "%=" without a closing "%", or with something other than letters, digits and "_" before it, stays too.
// Values are not expanded again. Any thread.
#include <QString>

#include <memory>

class OCConfiguration;
class QObject;

class OCVersionString : public QString {
public:
    // Create: from a text, from a string-table entry, or from a control's "text" property, which is written
    // back expanded.
    explicit OCVersionString(const QString& text);
    explicit OCVersionString(unsigned int stringId);
    explicit OCVersionString(QObject* control);

    // Installs the version information (null uninstalls it) and makes its ProductName the name failed checks
    // report under. Until one is installed, the built-in one (OCConfiguration's default path) is used.
    static void SetConfiguration(std::shared_ptr<const OCConfiguration> configuration);
    static std::shared_ptr<const OCConfiguration> GetConfiguration();

    static QString Expand(const QString& text);

    // From the first digit: 1 to 4 numbers of 0-255 separated by ".", missing ones 0 ("Mivora 2.1" -> 2,1,0,0).
    // False, with all parts 0, when there is no digit or a number is above 255.
    static bool ParseVersionNumber(const QString& text, int (&parts)[4]);
};
