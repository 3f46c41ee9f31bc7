#pragma once
// DocSaveDlg: the chooser of Save As (and of opening projects): choosing the template type moves it to the user's
// templates folder, and choosing another type afterwards moves it back to where the user was, unless the user
// went elsewhere meanwhile.
#include "platform/ui/OCFileDialog.h"

class DocSaveDlg : public OCFileDialog {
public:
    DocSaveDlg(bool open, const QString& defaultExt, const QString& defaultFile, quint32 flags, const QString& filter,
               QWidget* parent = nullptr);

    // The user's templates folder, "My Templates" in the user's documents.
    static QString GetTemplatesFolder();
    // The pattern of the template type, "*" and the template extension.
    static QString GetTemplatePattern();
    // A typed name given the type of pattern: its extension replaced by the pattern's ("picture.old" with
    // "*.vnp": "picture.vnp"), or removed for a pattern of any extension ("*.*": "picture").
    static QString RenameForType(const QString& name, const QString& pattern);

    // The folder the dialog went back from, empty when none.
    QString GetRememberedFolder() const { return m_remembered; }

protected:
    void OnTypeChange() override;

private:
    bool m_open;
    QString m_remembered;
};
