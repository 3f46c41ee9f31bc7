#pragma once
// CStoryEditorInfo: what the Edit Text window keeps from one opening to the next: its place on the screen
// (the normal rectangle and whether it was maximised), whether the text shows its own formatting, the zoom, and
// the face and size the text shows in while formatting is hidden. Stored as one binary value, "TextEditor" in
// the section "Misc" of the user's settings; every field is written and read back.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <optional>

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

    // The user's settings (null: the application's). The value written by older versions of the program (the
    // plain binary form below) is read too.
    bool Load(OCRegistry* registry = nullptr);
    bool Save(OCRegistry* registry = nullptr) const;

    // The older binary form: a 32-bit schema (10 or 11), the 44 bytes of the window's placement, the formatting
    // switch (one byte), the font size (32 bits), the face name (a length-prefixed string, one byte or two per
    // character) and, with schema 11, the zoom (32 bits); little-endian. None when the bytes are not that form.
    static std::optional<CStoryEditorInfo> ReadOlderForm(const QByteArray& bytes);

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    QRect rect;                  // normal position; empty: none stored
    bool maximized = false;
    bool showFormatting = true;
    int zoom = kDefaultZoom;     // percent
    int fontSize = kDefaultFontSize;
    QString fontName;
};
