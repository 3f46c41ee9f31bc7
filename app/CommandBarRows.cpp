#include "app/CommandBarRows.h"

#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPUnitEdit.h"

#include <cstring>
#include <iterator>

namespace CommandBarRows {

namespace {

const int kStandardBarButtons[] = {57603, 0,    57635, 57634, 57637, 0,    33148, 0,    57643, 57644, 0,
                                   32786, 32801, 2537, 32978, 0,     1749, 2403, 0,     1364,  1362,  0,
                                   2829,  2402, 33464, 0,     2243,  1485, 1080, 1081,  1548,  0,     2703};

#define MIVO_BUTTON_ROW(id, style) {"CXTPControlButton", id, 0, style, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}}

const ControlRow kStandardBarRows[] = {
    MIVO_BUTTON_ROW(57603, 2),
    MIVO_BUTTON_ROW(57635, 2),
    MIVO_BUTTON_ROW(57634, 2),
    MIVO_BUTTON_ROW(57637, 2),
    MIVO_BUTTON_ROW(33148, 2),
    {"CXTPControlPopup", 57643, 4, 2, 0, 0, 0, 0, {0, 0, 0, 0, 0, 1, 1}},
    {"CXTPControlPopup", 57644, 4, 2, 0, 0, 0, 0, {0, 0, 0, 0, 0, 1, 1}},
    MIVO_BUTTON_ROW(32786, 3),
    {"CXTPControlPopup", 32801, 4, 3, 0, 0, 0, 0, {40011, 7, 0, 0, 0, 0, 0}},
    MIVO_BUTTON_ROW(2537, 3),
    MIVO_BUTTON_ROW(32978, 3),
    MIVO_BUTTON_ROW(1749, 2),
    MIVO_BUTTON_ROW(2403, 2),
    MIVO_BUTTON_ROW(1364, 2),
    MIVO_BUTTON_ROW(1362, 2),
    MIVO_BUTTON_ROW(2636, 2),
    MIVO_BUTTON_ROW(2402, 2),
    MIVO_BUTTON_ROW(33464, 2),
    MIVO_BUTTON_ROW(2243, 2),
    MIVO_BUTTON_ROW(1485, 2),
    MIVO_BUTTON_ROW(1080, 2),
    MIVO_BUTTON_ROW(1081, 2),
    MIVO_BUTTON_ROW(1548, 2),
    MIVO_BUTTON_ROW(2703, 3),
    {nullptr, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
};

#undef MIVO_BUTTON_ROW

// The mouse tools fill the Context toolbar; its rows come with them.
const ControlRow kContextBarRows[] = {
    // Current Rotation and Canvas Angle: degree fields that wrap at a full turn.
    {"CXTPUnitEdit", 2600, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 360, 6, 0}},
    {"CXTPUnitEdit", 441, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 360, 6, 0}},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
};

const ControlRow kMenuBarRows[] = {
    {"XtpRecentFileListControl", 57616, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
};

const ControlRow* findInRows(const ControlRow* rows, int commandId)
{
    for (const ControlRow* row = rows; row->commandId != 0 || row->className; ++row) {
        if (row->commandId == commandId)
            return row;
    }
    return nullptr;
}

} // namespace

const int* StandardButtons(int* count)
{
    if (count)
        *count = int(std::size(kStandardBarButtons));
    return kStandardBarButtons;
}

const ControlRow* StandardRows() { return kStandardBarRows; }
const ControlRow* ContextRows() { return kContextBarRows; }
const ControlRow* MenuBarRows() { return kMenuBarRows; }

const ControlRow* FindControlRow(int commandId, bool onToolBar)
{
    if (!onToolBar)
        return findInRows(kMenuBarRows, commandId);
    if (const ControlRow* row = findInRows(kStandardBarRows, commandId))
        return row;
    return findInRows(kContextBarRows, commandId);
}

QString CommandCaption(int commandId)
{
    if (commandId <= 0 || !OCResString::Exists(unsigned(commandId)))
        return QString();
    const QString prompt = OCVersionString(unsigned(commandId));
    const qsizetype newline = prompt.indexOf(u'\n');
    const QString shortName = newline < 0 ? QString() : prompt.mid(newline + 1);
    return shortName.isEmpty() ? prompt : shortName;
}

std::unique_ptr<CXTPControl> CreateControl(const ControlRow& row, bool onToolBar)
{
    CXTPUnitEdit::RegisterClass();
    const bool popup = row.className && std::strcmp(row.className, "CXTPControlPopup") == 0;
    const bool plainInMenu = popup && !onToolBar && row.params[6] != 0;
    std::unique_ptr<CXTPControl> control = CXTPControlFactory::Create(plainInMenu ? "CXTPControlButton" : row.className);
    control->SetID(row.commandId);
    control->SetCaption(CommandCaption(row.commandId));
    if (row.type != 0 && !plainInMenu)
        control->SetType(XTPControlType(row.type));
    if (row.style != 0)
        control->SetStyle(XTPButtonStyle(row.style));
    control->Init(RECT{row.x, row.y, row.x + row.width, row.y + row.height}, row.params);
    if (popup) {
        DWORD flags = control->GetFlags();
        if (row.params[2] != 0)
            flags &= ~xtpFlagAdoptLastPicked;
        if (row.params[5] != 0)
            flags &= ~xtpFlagUser1;
        control->SetFlags(flags);
    }
    return control;
}

} // namespace CommandBarRows
