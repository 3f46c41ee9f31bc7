#pragma once
// OUIBrowseForFolder: asks for a folder. While the interactive responder is installed, the desktop's folder chooser
// where one runs and Qt's own otherwise (as OCFileDialog::NeedsOwnQtDialog decides); without it the question goes to
// the installed responder and nothing is chosen. Tests install their own chooser to answer with a folder.
#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

// Only folders of the file system; the chooser's newer form.
constexpr quint32 BIF_RETURNONLYFSDIRS = 0x1;
constexpr quint32 BIF_NEWDIALOGSTYLE = 0x40;

class OUIBrowseForFolder {
public:
    using Chooser = std::function<int(OUIBrowseForFolder&)>;

    OUIBrowseForFolder(QWidget* parent, const QString& title, quint32 flags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE);

    // IDOK with a folder chosen, else IDCANCEL.
    int DoModal();
    QString GetFolder() const { return m_folder; }
    void SetFolder(const QString& folder) { m_folder = folder; }
    QString GetTitle() const { return m_title; }
    quint32 GetFlags() const { return m_flags; }

    // The folder last chosen under section/key of the user's settings; false when none is remembered.
    bool RestoreUserState(const QString& section, const QString& key);
    void SaveUserState(const QString& section, const QString& key) const;

    // Installs the chooser (an empty one removes it) and gives back the one it replaces.
    static Chooser SetChooser(Chooser chooser);

private:
    QWidget* m_parent;
    QString m_title;
    quint32 m_flags;
    QString m_folder;
};
