#pragma once
// The kind of project a page model (its "DocumentType") and a layout belong to, the legacy "UserType" texts of
// layouts, and the names lists and galleries show (0 Tavelle, 1 greeting card, 2 photobook, 3 stationery,
// 4 gift wrap, 5 party project; any other kind is "Other").
#include <QString>

enum ProjectKind : int {
    ProjectKindTavelle = 0,
    ProjectKindGreetingCards = 1,
    ProjectKindPhotobooks = 2,
    ProjectKindStationery = 3,
    ProjectKindGiftWrap = 4,
    ProjectKindPartyCrafts = 5,
    ProjectKindOther = 6,
};

QString GetProjectKindName(int kind);
// The kind whose "UserType" text matches exactly (case-sensitive); Other for any other text.
ProjectKind ProjectKindFromUserType(const QString& text);
