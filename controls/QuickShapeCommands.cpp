/*
 * Translates between command ids and shape types through one table whose row number is the shape
 * type. Both directions and both membership tests read that table, so a new shape needs only a new
 * row.
 */
#include "controls/QuickShapeCommands.h"

#include <iterator>

namespace {

// Row n is shape type n: its QuickShape command and its scissor-shape command.
struct QuickShapeCommandRow {
    UINT quickShape;
    UINT knifeShape;
};

// The order of the rows is the mapping: inserting or moving one renumbers the types after it. The
// 33 rows cover types 0 to 32.
constexpr QuickShapeCommandRow kQuickShapeCommandRows[] = {
    {1415, 2639}, {1377, 2640}, {1378, 2641}, {1379, 2642}, {1380, 2643}, {1382, 2644}, {1388, 2649},
    {1390, 2651}, {1391, 2652}, {1393, 2654}, {1383, 2645}, {1394, 2655}, {1395, 2656}, {1386, 2648},
    {1392, 2653}, {1399, 2660}, {1398, 2659}, {1403, 2664}, {1404, 2665}, {1405, 2666}, {1400, 2661},
    {1401, 2662}, {1397, 2658}, {1406, 2667}, {1396, 2657}, {2813, 2818}, {1408, 2669}, {1407, 2668},
    {2064, 2663}, {1384, 2646}, {1385, 2647}, {1389, 2650}, {2811, 2812},
};
constexpr int kQuickShapeCommandTypes = int(std::size(kQuickShapeCommandRows));

} // namespace

std::optional<int> QuickShapeTypeFromCommand(UINT id)
{
    // Either column matches, so 1377 and 2640 both give type 1.
    for (int type = 0; type < kQuickShapeCommandTypes; ++type) {
        if (kQuickShapeCommandRows[type].quickShape == id || kQuickShapeCommandRows[type].knifeShape == id)
            return type;
    }
    return std::nullopt;
}

UINT QuickShapeCommandFromType(int type)
{
    // Types outside the table, such as -1 or 33, give 0, which no row uses as a command.
    return type >= 0 && type < kQuickShapeCommandTypes ? kQuickShapeCommandRows[type].quickShape : 0;
}

UINT KnifeShapeCommandFromType(int type)
{
    return type >= 0 && type < kQuickShapeCommandTypes ? kQuickShapeCommandRows[type].knifeShape : 0;
}

bool IsQuickShapeCommand(UINT id)
{
    for (const QuickShapeCommandRow& row : kQuickShapeCommandRows) {
        if (row.quickShape == id)
            return true;
    }
    return false;
}

bool IsKnifeShapeCommand(UINT id)
{
    for (const QuickShapeCommandRow& row : kQuickShapeCommandRows) {
        if (row.knifeShape == id)
            return true;
    }
    return false;
}
