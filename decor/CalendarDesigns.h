#pragma once
// The ten calendar designs (CalendarType 0 to 9): each fixes a typeface, a grid inside the content rectangle,
// whether its last row shows the neighbouring months small, and its drawing steps.
#include "decor/CalendarDrawObjectImplementation.h"

#include <memory>

class CalendarDrawObject;

// The design of type 0..9 for owner; null for any other type.
std::unique_ptr<CalendarDrawObjectImplementation> CreateCalendarDesign(int calendarType, CalendarDrawObject* owner);
