#pragma once
// CStoryEditorInfo: what the Edit Text window keeps from one opening to the next: its place on the screen
// (the normal rectangle and whether it was maximised), whether the text shows its own formatting, the zoom, and
// the face and size the text shows in while formatting is hidden. Stored as one binary value, "TextEditor" in
// the section "Misc" of the user's settings; every field is written and read back.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QRect>
#include <QString>

class OCRegistry;

class CStoryEditorInfo : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kDefaultZoom = 125;
    static constexpr int kDefaultFontSize = 12000;   // text units, 1000 to the point

    CStoryEditorInfo();
    CStoryEditorInfo(const CStoryEditorInfo& other) : IPropHandler(), OCObject() { *this = other; }
    CStoryEditorInfo& operator=(const CStoryEditorInfo& other);

    // The rectangle a window without a stored place takes: the main window's shrunk by a quarter of its width
    // and height on each side, or (10, 10, 590, 250) without one.
    static QRect DefaultRect(const QRect& mainWindow);

    // The user's settings (null: the application's).
    bool Load(OCRegistry* registry = nullptr);
    bool Save(OCRegistry* registry = nullptr) const;

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    QRect rect;                  // normal position; empty: none stored
    bool maximized = false;
    bool showFormatting = true;
    int zoom = kDefaultZoom;     // percent
    int fontSize = kDefaultFontSize;
    QString fontName;
};
