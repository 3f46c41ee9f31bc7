#pragma once
// CScriptSnippetDlg: a snippet's parameters, one labelled control each by its kind (spin boxes for PIXEL, INT
// and FLOAT, an edit for STRING and VARIABLE, a list of the project's names for OBJECT, SUBMOVIE and MARKER, a
// file with "..." for SOUND, a colour button for COLOUR). OK checks that every required value is given before
// anything is written back into the snippet; a sound chosen with "..." is copied into the application's
// temporary files, and a copy that fails is said so and changes nothing.
#include "platform/gdi/ScriptSnippet.h"
#include "platform/ui/Dialog.h"

#include <QColor>

#include <vector>

class CVantilDoc;
class QLabel;
class QPushButton;
class QWidget;

class CScriptSnippetDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4552;
    static constexpr int kBrowseCommand = 4554;
    // Heights of the layout: a row per parameter and the buttons' row.
    static constexpr int kRowHeight = 40;
    static constexpr int kButtonsHeight = 72;

    // document may be null: the name lists stay empty.
    CScriptSnippetDlg(CVantilDoc* document, CScriptSnippet& snippet, QWidget* parent = nullptr);

    // The control of parameter i, and its "..." button (SOUND only).
    QWidget* GetParameterControl(int i) const;
    QPushButton* GetBrowseButton(int i) const;
    // "...": the sound file's copy or the colour picker for parameter i.
    void Browse(int i);
    // A sound file for parameter i as "..." takes it: copied aside; false (said so) when the copy failed.
    bool TakeSound(int i, const QString& path);

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    struct Row {
        QLabel* label = nullptr;
        QWidget* control = nullptr;
        QPushButton* browse = nullptr;
        QString storedName;   // SOUND: the stored sound's name
        QColor colour;        // COLOUR
    };
    void Layout();
    void ShowColour(Row& row);
    // The text parameter i's control holds, in its kind's form.
    QString ValueOf(int i) const;

    CVantilDoc* m_document;
    CScriptSnippet& m_snippet;
    std::vector<Row> m_rows;
};
