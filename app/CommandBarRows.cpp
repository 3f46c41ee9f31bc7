#include "app/CommandBarRows.h"

#include "controls/XtpBrushPreviewControl.h"
#include "controls/XtpPopupProfileButton.h"
#include "controls/XtpPopupSliderButton.h"
#include "controls/XtpFontFaceComboBox.h"
#include "controls/XtpKnifeProfileComboBox.h"
#include "controls/XtpLineWidthComboBox.h"
#include "controls/XtpPageSizeComboBox.h"
#include "controls/XtpOpenTypeFeatureListButton.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlEdit.h"
#include "platform/ui/XTPLineStylesComboBox.h"
#include "platform/ui/XTPUnitEdit.h"

#include <cstring>
#include <iterator>

namespace CommandBarRows {

namespace {

const int kStandardBarButtons[] = {57603, 0,    57635, 57634, 57637, 0,    33148, 0,    57643, 57644, 0,
                                   32786, 32801, 2537, 32978, 0,     1749, 2403, 0,     1364,  1362,  0,
                                   2829,  2402, 33464, 0,     2243,  1485, 1080, 1081,  1548,  0,     2703,
                                   0,     2928};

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
    MIVO_BUTTON_ROW(2928, 2),   // Grid View
    {nullptr, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
};

#define MIVO_LABEL_ROW(id) {"CXTPControlLabel", id, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}}

// The mouse tools fill the Context toolbar with their controls; these rows say what each command's control is.
// A command listed twice keeps its first row.
const ControlRow kContextBarRows[] = {
    MIVO_BUTTON_ROW(2195, 3),   // Add items from Bravanes...
    MIVO_BUTTON_ROW(2197, 3),   // Insert Sentiment
    MIVO_BUTTON_ROW(57605, 3),   // Page Setup
    {"XtpPageSizeComboBox", 1993, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Page Size
    MIVO_BUTTON_ROW(1787, 2),   // Set page to Portrait
    MIVO_BUTTON_ROW(1786, 2),   // Set page to Landscape
    MIVO_BUTTON_ROW(1555, 3),   // Page Manager
    MIVO_BUTTON_ROW(2012, 3),   // Drawing Scale Options
    MIVO_BUTTON_ROW(32974, 3),   // Options
    {"CXTPUnitEdit", 2600, 0, 0, 0, 0, 85, 0, {1, 1, 0, 359, 6, 0, 0}},   // Current Rotation
    MIVO_BUTTON_ROW(2047, 1),   // Reset Rotation Centre: it has no picture, so its name shows
    MIVO_BUTTON_ROW(32833, 3),   // Align %=ObjectNameUpperPlural%
    MIVO_BUTTON_ROW(1753, 2),   // Align Top
    MIVO_BUTTON_ROW(1754, 2),   // Align Bottom
    MIVO_BUTTON_ROW(1755, 2),   // Align Left
    MIVO_BUTTON_ROW(1756, 2),   // Align Right
    MIVO_BUTTON_ROW(1757, 2),   // Centre Horizontally
    MIVO_BUTTON_ROW(1758, 2),   // Centre Vertically
    MIVO_BUTTON_ROW(1759, 2),   // Distribute Horizontally
    MIVO_BUTTON_ROW(1760, 2),   // Distribute Vertically
    MIVO_BUTTON_ROW(32804, 3),   // Group
    MIVO_BUTTON_ROW(32805, 3),   // Ungroup
    MIVO_BUTTON_ROW(2226, 3),   // Stamp Mode
    MIVO_BUTTON_ROW(40052, 3),   // Stamp Mode
    MIVO_BUTTON_ROW(3043, 3),   // Invert
    MIVO_BUTTON_ROW(2218, 3),   // Lift Stencil
    MIVO_BUTTON_ROW(2219, 3),   // Group Stencilled %=ObjectNameUpperPlural%
    MIVO_BUTTON_ROW(2239, 3),   // Punch Hole
    MIVO_BUTTON_ROW(2217, 3),   // Punch
    MIVO_BUTTON_ROW(1199, 3),   // Line Colour
    {"XtpLineWidthComboBox", 183, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Line Width
    {"CXTPLineStylesComboBox", 1748, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Line Start Style
    {"CXTPLineStylesComboBox", 184, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Line Style
    {"CXTPLineStylesComboBox", 1747, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Line End Style
    MIVO_LABEL_ROW(33673),   // X:
    {"CXTPUnitEdit", 33671, 0, 0, 0, 0, 80, 0, {1, 0, -2147483648, 2147483647, 5, 1, 0}},   // X Coordinate
    MIVO_LABEL_ROW(33674),   // Y:
    {"CXTPUnitEdit", 33672, 0, 0, 0, 0, 80, 0, {1, 0, -2147483648, 2147483647, 5, 1, 0}},   // Y Coordinate
    MIVO_BUTTON_ROW(32891, 2),   // Close Curve
    MIVO_BUTTON_ROW(32892, 2),   // Break Curve
    MIVO_LABEL_ROW(1988),   // Smoothness:
    {"CXTPUnitEdit", 1487, 0, 0, 0, 0, 100, 0, {1, 1, 0, 100, 9, 0, 0}},   // Line Smoothness
    MIVO_BUTTON_ROW(1752, 3),   // Select-on-Create
    MIVO_BUTTON_ROW(2363, 3),   // Fill-on-Create
    {"XtpBrushPreviewControl", 1872, 7, 3, 0, 0, 100, 0, {0, 0, 0, 0, 0, 0, 0}},   // Brush:
    {"CXTPUnitEdit", 1879, 0, 1, 0, 0, 100, 0, {1, 1, 0, 1024, 3, 0, 0}},   // Width:
    {"CXTPUnitEdit", 1877, 0, 1, 0, 0, 80, 0, {1, 1, 0, 100, 9, 0, 0}},   // Opacity:
    {"CXTPUnitEdit", 2687, 0, 1, 0, 0, 80, 0, {1, 1, 0, 100, 9, 0, 0}},   // Flow:
    {"CXTPUnitEdit", 1881, 0, 1, 0, 0, 80, 0, {1, 1, 0, 100, 9, 0, 0}},   // Smoothness:
    MIVO_BUTTON_ROW(2854, 3),   // Pressure Studio
    MIVO_LABEL_ROW(2570),   // Mode:
    MIVO_BUTTON_ROW(2571, 2),   // Smooth Segments
    MIVO_BUTTON_ROW(2572, 2),   // Line Segments
    MIVO_BUTTON_ROW(2573, 2),   // Smart Segments
    MIVO_BUTTON_ROW(32896, 2),   // Straighten Line
    MIVO_BUTTON_ROW(32893, 2),   // Sharp Corner
    MIVO_BUTTON_ROW(32894, 2),   // Smooth Corner
    MIVO_BUTTON_ROW(32895, 2),   // Symmetric Corner
    MIVO_BUTTON_ROW(1606, 2),   // Smart Corner
    MIVO_BUTTON_ROW(32890, 2),   // Delete %=NodeNameUpper%
    MIVO_BUTTON_ROW(32998, 2),   // Reverse the Curve
    MIVO_BUTTON_ROW(32999, 2),   // Convert To Straight Lines
    {"XtpPopupSliderButton", 32846, 4, 2, 0, 0, 0, 0, {0, 0, 1, 0, 0, 0, 0}},   // Clean Curves
    MIVO_BUTTON_ROW(1371, 2),   // Auto Connector Tool
    MIVO_BUTTON_ROW(1369, 2),   // Direct Connector Tool
    MIVO_BUTTON_ROW(1370, 2),   // Right Angle Connector Tool
    MIVO_BUTTON_ROW(1372, 2),   // Connection Point Tool
    MIVO_BUTTON_ROW(1409, 2),   // Auto Dimension Line Tool
    MIVO_BUTTON_ROW(1365, 2),   // Vertical Dimension Line Tool
    MIVO_BUTTON_ROW(1366, 2),   // Horizontal dimension Line Tool
    MIVO_BUTTON_ROW(1367, 2),   // Slanted Dimension Line Tool
    MIVO_BUTTON_ROW(1368, 2),   // Angular Dimension Line Tool
    MIVO_BUTTON_ROW(33458, 3),   // Show Units
    MIVO_LABEL_ROW(2034),   // Align:
    {"CXTPControlComboBox", 2032, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Align:
    MIVO_LABEL_ROW(2037),   // Units:
    {"CXTPControlComboBox", 2035, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Units:
    MIVO_LABEL_ROW(2038),   // Precision:
    {"CXTPControlComboBox", 2036, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Precision:
    MIVO_LABEL_ROW(2611),   // Nib:
    MIVO_BUTTON_ROW(2608, 2),   // Round Nib
    MIVO_BUTTON_ROW(2609, 2),   // Square Nib
    MIVO_BUTTON_ROW(2610, 2),   // Diamond Nib
    MIVO_LABEL_ROW(2356),   // Width:
    {"CXTPUnitEdit", 2355, 0, 0, 0, 0, 85, 0, {1, 1, 0, 0, 3, 0, 0}},   // Width:
    MIVO_LABEL_ROW(1994),   // Smoothness:
    {"CXTPUnitEdit", 229, 0, 0, 0, 0, 75, 0, {1, 1, 0, 100, 9, 0, 0}},   // Scissor Smoothness
    MIVO_LABEL_ROW(1995),   // Wavelength:
    {"CXTPUnitEdit", 33470, 0, 0, 0, 0, 64, 0, {1, 1, 3, 100, 12, 0, 0}},   // Wavelength:
    MIVO_LABEL_ROW(1997),   // Amplitude:
    {"CXTPUnitEdit", 33471, 0, 0, 0, 0, 64, 0, {1, 1, 3, 100, 12, 0, 0}},   // Amplitude:
    {"XtpKnifeProfileComboBox", 33469, 0, 1, 0, 0, 225, 0, {0, 0, 0, 0, 0, 0, 0}},   // Scissor Type:
    MIVO_LABEL_ROW(2786),   // Scissor Shapes:
    {"CXTPControlPopup", 33406, 4, 2, 0, 0, 0, 0, {40015, 7, 0, 0, 0, 0, 0}},
    MIVO_BUTTON_ROW(1802, 3),   // Reset
    {"CXTPControlComboBox", 187, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Type of QuickShape
    MIVO_LABEL_ROW(1794),   // QuickShape Parameter 1 Description
    {"CXTPUnitEdit", 1798, 0, 0, 0, 0, 80, 0, {1, 1, 0, 0, 0, 0, 0}},   // QuickShape Parameter 1
    MIVO_LABEL_ROW(1795),   // QuickShape Parameter 2 Description
    {"CXTPUnitEdit", 1799, 0, 0, 0, 0, 80, 0, {1, 1, 0, 0, 0, 0, 0}},   // QuickShape Parameter 2
    MIVO_LABEL_ROW(1796),   // QuickShape Parameter 3 Description
    {"CXTPUnitEdit", 1800, 0, 0, 0, 0, 80, 0, {1, 1, 0, 0, 0, 0, 0}},   // QuickShape Parameter 3
    MIVO_LABEL_ROW(1797),   // QuickShape Parameter 4 Description
    {"CXTPUnitEdit", 1801, 0, 0, 0, 0, 80, 0, {1, 1, 0, 0, 0, 0, 0}},   // QuickShape Parameter 4
    MIVO_BUTTON_ROW(2209, 3),   // Lock Geometry
    {"XtpFontFaceComboBox", 1576, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Font Face
    {"CXTPFontSizeToolBarCombo", 1577, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Point Size
    MIVO_BUTTON_ROW(32901, 2),   // Bold
    MIVO_BUTTON_ROW(32902, 2),   // Italic
    MIVO_BUTTON_ROW(179, 2),   // Underline
    MIVO_BUTTON_ROW(1620, 2),   // Sub-script
    MIVO_BUTTON_ROW(2133, 2),   // Super-script
    {"CXTPControlPopup", 30000, 4, 2, 0, 0, 0, 0, {40019, 0, 0, 0, 0, 0, 0}},   // OpenType Flyout
    {"XtpOpenTypeFeatureListButton", 30001, 0, 2, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Stylistic Sets
    {"XtpOpenTypeFeatureListButton", 30002, 0, 2, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Stylistic Alternates
    {"XtpOpenTypeFeatureListButton", 30003, 0, 2, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Swashes
    {"XtpOpenTypeFeatureListButton", 30006, 0, 2, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Contextual Swashes
    {"XtpOpenTypeFeatureListButton", 30004, 0, 2, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Character Variants
    {"XtpOpenTypeFeatureListButton", 30005, 0, 2, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Miscellaneous  OpenType
    MIVO_BUTTON_ROW(1580, 2),   // Left-align Paragraph
    MIVO_BUTTON_ROW(1581, 2),   // Centre-align Paragraph
    MIVO_BUTTON_ROW(1582, 2),   // Right-align Paragraph
    MIVO_BUTTON_ROW(1583, 2),   // Justify Text
    MIVO_BUTTON_ROW(2534, 2),   // Bulleted List
    MIVO_BUTTON_ROW(2533, 2),   // Numbered List
    MIVO_BUTTON_ROW(2535, 2),   // Decrease Paragraph Indent
    MIVO_BUTTON_ROW(2536, 2),   // Increase Paragraph Indent
    MIVO_BUTTON_ROW(2588, 2),   // AutoFit
    MIVO_BUTTON_ROW(2589, 2),   // Enlarge Text
    MIVO_BUTTON_ROW(2590, 2),   // Shrink Text
    MIVO_LABEL_ROW(2793),   // Preset Text Paths:
    {"CXTPControlPopup", 33068, 4, 2, 0, 0, 0, 0, {40020, 6, 0, 0, 0, 0, 0}},
    MIVO_BUTTON_ROW(1804, 3),   // Replace
    MIVO_BUTTON_ROW(8025, 2),   // Remove Red Eye
    MIVO_BUTTON_ROW(8062, 2),   // Decrease Contrast
    MIVO_BUTTON_ROW(8063, 2),   // Increase Contrast
    MIVO_BUTTON_ROW(8059, 2),   // Decrease Brightness
    MIVO_BUTTON_ROW(8060, 2),   // Increase Brightness
    MIVO_BUTTON_ROW(8026, 2),   // Auto Level Tonal Range
    MIVO_BUTTON_ROW(8024, 2),   // Auto Contrast
    MIVO_BUTTON_ROW(32358, 3),   // ZazodUvu
    MIVO_BUTTON_ROW(33494, 3),   // Vovezo Vuziri
    {"CXTPControlPopup", 734, 4, 3, 0, 0, 0, 0, {40061, 0, 1, 0, 0, 0, 0}},   // AutoTrace, its profiles below
    MIVO_BUTTON_ROW(8064, 3),   // Properties
    MIVO_BUTTON_ROW(2198, 3),   // Convert To Frame
    MIVO_BUTTON_ROW(1419, 3),   // Colour Using HSL
    MIVO_BUTTON_ROW(2233, 3),   // Generate Palette
    MIVO_LABEL_ROW(33538),   // Colour Picker Type:
    MIVO_BUTTON_ROW(33549, 3),   // Point Sampler
    MIVO_BUTTON_ROW(33550, 3),   // Square Sampler
    MIVO_BUTTON_ROW(33551, 3),   // Circle Sampler
    MIVO_BUTTON_ROW(33552, 3),   // Gradient Sampler
    MIVO_LABEL_ROW(33540),   // Colour Picker Size:
    {"CXTPUnitEdit", 33539, 0, 0, 5, 4, 70, 20, {1, 1, 2, 11, 21, 0, 0}},   // Colour Picker Size
    MIVO_LABEL_ROW(33554),   // Gradient Picker Sensitivity:
    {"CXTPControlComboBox", 33553, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Gradient Picker Sensitivity
    MIVO_BUTTON_ROW(1080, 2),   // Fill Tool
    MIVO_BUTTON_ROW(33031, 3),   // Fill Editor
    {"CXTPControlComboBox", 1617, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Fill Types
    MIVO_BUTTON_ROW(1517, 3),   // Apply to Fill
    MIVO_BUTTON_ROW(1518, 3),   // Apply to Line
    MIVO_BUTTON_ROW(2865, 3),   // Rotate Left
    MIVO_BUTTON_ROW(2864, 3),   // Rotate Right
    MIVO_BUTTON_ROW(2866, 3),   // Lock Ratio
    MIVO_LABEL_ROW(1998),   // Grain:
    {"CXTPUnitEdit", 1842, 0, 0, 5, 4, 66, 20, {1, 1, 1, 100, 12, 0, 0}},   // Grain:
    MIVO_LABEL_ROW(1999),   // Seed:
    {"CXTPUnitEdit", 1743, 0, 0, 5, 4, 66, 20, {1, 1, 0, 1000, 12, 0, 0}},   // Seed
    MIVO_LABEL_ROW(2000),   // Size:
    {"CXTPUnitEdit", 1744, 0, 0, 5, 4, 66, 20, {1, 1, 64, 1024, 12, 0, 0}},   // Size
    MIVO_LABEL_ROW(2002),   // Quality:
    {"CXTPUnitEdit", 1325, 0, 0, 5, 4, 100, 20, {1, 1, 0, 10, 12, 0, 0}},   // Quality
    {"CXTPControlComboBox", 1326, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Interpolation
    MIVO_BUTTON_ROW(1321, 2),   // Sharp
    MIVO_BUTTON_ROW(1322, 2),   // Smooth
    MIVO_BUTTON_ROW(1323, 2),   // Symmetric
    MIVO_BUTTON_ROW(1331, 2),   // Add %=NodeNameUpper%
    MIVO_BUTTON_ROW(1332, 2),   // Delete %=NodeNameUpper%(s)
    MIVO_BUTTON_ROW(1330, 2),   // Reset Mesh
    MIVO_BUTTON_ROW(1336, 2),   // Hide Mesh
    MIVO_BUTTON_ROW(1837, 3),   // Fit to Shape
    MIVO_BUTTON_ROW(1838, 3),   // Max Fit to Shape
    MIVO_BUTTON_ROW(33080, 3),   // Transparency Editor
    MIVO_BUTTON_ROW(1849, 3),   // Fit to Shape
    MIVO_BUTTON_ROW(1851, 3),   // Max Fit to Shape
    {"CXTPControlComboBox", 1627, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Transparency Types
    MIVO_LABEL_ROW(2007),   // Opacity Start:
    {"CXTPUnitEdit", 1846, 0, 0, 5, 4, 85, 20, {1, 1, 0, 100, 9, 0, 0}},   // Opacity Start:
    MIVO_LABEL_ROW(2008),   // Opacity End:
    {"CXTPUnitEdit", 1847, 0, 0, 5, 4, 85, 20, {1, 1, 0, 100, 9, 0, 0}},   // Opacity End:
    MIVO_LABEL_ROW(2009),   // Opacity:
    {"CXTPUnitEdit", 1848, 0, 0, 5, 4, 85, 20, {1, 1, 0, 100, 9, 0, 0}},   // Opacity:
    MIVO_BUTTON_ROW(2246, 3),   // Remove
    {"CXTPUnitEdit", 2290, 0, 1, 0, 0, 58, 0, {1, 1, 1, 9, 12, 0, 0}},   // Layers:
    {"CXTPUnitEdit", 2251, 0, 1, 0, 0, 65, 0, {1, 1, 0, 360, 22, 0, 0}},   // Rotate Top:
    {"CXTPControlButton", 2254, 9, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Shrink
    {"CXTPControlButton", 2252, 9, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Shadow
    {"CXTPUnitEdit", 2253, 0, 1, 0, 0, 65, 0, {1, 1, 0, 360, 22, 0, 0}},   // Angle:
    {"CXTPControlPopup", 2313, 4, 3, 0, 0, 0, 0, {2319, 5, 0, 0, 0, 0, 0}},   // Shape
    {"CXTPControlButton", 2314, 9, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Include Base
    MIVO_BUTTON_ROW(2259, 2),   // Layout For Print
    {"CXTPControlComboBox", 2689, 0, 1, 0, 0, 134, 0, {0, 0, 0, 0, 0, 0, 0}},   // Select:
    MIVO_BUTTON_ROW(1485, 2),   // Shadow Tool
    MIVO_BUTTON_ROW(1814, 3),   // Remove Shadow
    MIVO_LABEL_ROW(1614),   // Opacity:
    {"CXTPUnitEdit", 1584, 0, 0, 5, 4, 66, 20, {1, 1, 0, 100, 9, 0, 0}},   // Opacity:
    MIVO_LABEL_ROW(2013),   // Blur:
    {"CXTPUnitEdit", 1612, 0, 0, 5, 4, 80, 20, {1, 1, 0, 200, 3, 0, 0}},   // Blur:
    MIVO_LABEL_ROW(2052),   // Shear X:
    {"CXTPUnitEdit", 1613, 0, 0, 5, 4, 75, 20, {1, 1, -89, 89, 6, 0, 0}},   // Shear X:
    MIVO_LABEL_ROW(2054),   // Shear Y:
    {"CXTPUnitEdit", 1615, 0, 0, 5, 4, 75, 20, {1, 1, -89, 89, 6, 0, 0}},   // Shear Y:
    MIVO_LABEL_ROW(2055),   // Scale X:
    {"CXTPUnitEdit", 503, 0, 0, 5, 4, 75, 20, {1, 1, -200, 200, 9, 0, 0}},   // Scale X:
    MIVO_LABEL_ROW(2056),   // Scale Y:
    {"CXTPUnitEdit", 504, 0, 0, 5, 4, 75, 20, {1, 1, -200, 200, 9, 0, 0}},   // Scale Y:
    MIVO_BUTTON_ROW(1146, 3),   // Advanced
    MIVO_BUTTON_ROW(33464, 2),   // Crop Tool
    {"CXTPControlPopup", 33524, 4, 3, 0, 0, 0, 0, {40016, 7, 0, 0, 0, 0, 0}},   // Crop Shape
    MIVO_LABEL_ROW(33496),   // Transform Contents:
    MIVO_BUTTON_ROW(33475, 2),   // Zoom In
    MIVO_BUTTON_ROW(33476, 2),   // Zoom Out
    MIVO_BUTTON_ROW(33477, 2),   // Rotate Anti-clockwise
    MIVO_BUTTON_ROW(33495, 2),   // Rotate Clockwise
    MIVO_BUTTON_ROW(33490, 3),   // Show/Hide Thirds Grid
    MIVO_BUTTON_ROW(33488, 3),   // Select Crop Group
    MIVO_BUTTON_ROW(33491, 3),   // Uncrop
    MIVO_BUTTON_ROW(33465, 3),   // Crop Shape
    MIVO_BUTTON_ROW(33474, 3),   // Select Cropped %=ObjectNameUpper%(s)
    MIVO_BUTTON_ROW(1867, 2),   // Envelope Tool
    MIVO_BUTTON_ROW(32848, 3),   // Remove Envelope
    {"CXTPControlPopup", 1176, 4, 3, 0, 0, 0, 0, {40017, 7, 1, 0, 0, 0, 0}},   // Preset Envelopes
    MIVO_BUTTON_ROW(1866, 2),   // Perspective Tool
    MIVO_BUTTON_ROW(1535, 3),   // Remove Perspective
    {"CXTPControlPopup", 1868, 4, 3, 0, 0, 0, 0, {40018, 4, 1, 0, 0, 0, 0}},   // Perspective Presets
    MIVO_BUTTON_ROW(1548, 2),   // Roughen Tool
    MIVO_BUTTON_ROW(1550, 3),   // Remove Roughen Effect
    {"XtpRoughenProfileComboBox", 50129, 0, 1, 0, 0, 225, 0, {0, 0, 0, 0, 0, 0, 0}},   // Roughen Shape:
    MIVO_BUTTON_ROW(1082, 2),   // Blend Tool
    MIVO_BUTTON_ROW(195, 2),   // Distribute Blend %=ObjectNameUpperPlural% onto Pages
    MIVO_BUTTON_ROW(3031, 2),   // Distribute Blend %=ObjectNameUpperPlural% onto Pages (animation documents)
    MIVO_BUTTON_ROW(407, 2),   // Convert Blend to Group
    MIVO_BUTTON_ROW(861, 2),   // Remove Blend
    MIVO_BUTTON_ROW(1924, 2),   // Rotate Blended %=ObjectNameUpperPlural%
    MIVO_LABEL_ROW(2306),   // Blend Steps:
    {"CXTPUnitEdit", 2301, 0, 0, 0, 0, 75, 0, {1, 1, 0, 1000, 12, 0, 0}},   // Blend Steps:
    MIVO_LABEL_ROW(1878),   // Position Profile:
    {"XtpPopupProfileButton", 1898, 5, 0, 0, 0, 0, 0, {0, 10, 1, 0, 0, 0, 0}},   // Blend Position Profile
    MIVO_LABEL_ROW(1880),   // Attribute Profile:
    {"XtpPopupProfileButton", 1882, 5, 0, 0, 0, 0, 0, {0, 10, 1, 0, 0, 0, 0}},   // Blend Attributes:
    MIVO_LABEL_ROW(497),   // Colour Blend Type:
    {"CXTPControlComboBox", 293, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Colour Blend Type:
    MIVO_BUTTON_ROW(1557, 2),   // Instant 3D
    MIVO_BUTTON_ROW(2081, 3),   // Remove Instant 3D
    MIVO_BUTTON_ROW(2083, 3),   // Reset Defaults
    {"CXTPControlComboBox", 2250, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // 3D Parameter
    {"XtpPopupProfileButton", 2084, 5, 0, 0, 0, 0, 0, {0, 10, 1, 0, 0, 0, 0}},   // Bevel Type
    MIVO_LABEL_ROW(2135),   // Depth:
    {"CXTPUnitEdit", 2086, 0, 0, 0, 0, 100, 0, {1, 1, 0, 3, 5, 0, 0}},   // Depth:
    MIVO_LABEL_ROW(2136),   // Outer:
    {"CXTPUnitEdit", 2087, 0, 0, 0, 0, 100, 0, {1, 1, 0, 3, 5, 0, 0}},   // Outer:
    MIVO_LABEL_ROW(2137),   // Inner:
    {"CXTPUnitEdit", 2088, 0, 0, 0, 0, 100, 0, {1, 1, 0, 3, 5, 0, 0}},   // Inner:
    MIVO_LABEL_ROW(2138),   // Light:
    {"CXTPControlComboBox", 2090, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Light
    MIVO_BUTTON_ROW(2094, 3),   // Activate
    MIVO_BUTTON_ROW(2464, 1),   // Invert
    MIVO_LABEL_ROW(2485),   // Angle:
    {"CXTPUnitEdit", 2465, 0, 0, 0, 0, 100, 0, {1, 1, 0, 360, 6, 0, 0}},   // Angle:
    MIVO_LABEL_ROW(2487),   // Elevate:
    {"CXTPUnitEdit", 2466, 0, 0, 0, 0, 100, 0, {1, 1, 0, 90, 6, 0, 0}},   // Elevate:
    {"XtpPopupProfileButton", 2256, 5, 0, 0, 0, 0, 0, {0, 10, 1, 0, 0, 0, 0}},   // Lathe Profile
    MIVO_LABEL_ROW(2258),   // Extrude:
    {"CXTPUnitEdit", 2255, 0, 0, 0, 0, 100, 0, {1, 1, 0, 6, 5, 0, 0}},   // Extrude:
    MIVO_LABEL_ROW(2262),   // Outer:
    {"CXTPUnitEdit", 2261, 0, 0, 0, 0, 100, 0, {1, 1, 0, 3, 5, 0, 0}},   // Outer:
    MIVO_LABEL_ROW(2266),   // Projection:
    {"CXTPControlComboBox", 2265, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Projection:
    MIVO_LABEL_ROW(2268),   // Orientation:
    {"CXTPControlComboBox", 2267, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},   // Orientation:
    MIVO_BUTTON_ROW(2271, 1),   // Tile
    MIVO_BUTTON_ROW(2272, 1),   // Axial
    MIVO_BUTTON_ROW(2273, 1),   // Radial
    MIVO_LABEL_ROW(2488),   // Lens:
    {"CXTPUnitEdit", 2467, 0, 0, 0, 0, 100, 0, {1, 1, 10, 90, 12, 0, 0}},   // Lens:
    MIVO_LABEL_ROW(2489),   // X:
    {"CXTPUnitEdit", 2468, 0, 0, 0, 0, 100, 0, {1, 1, -85, 85, 12, 0, 0}},   // X:
    MIVO_LABEL_ROW(2490),   // Y:
    {"CXTPUnitEdit", 2469, 0, 0, 0, 0, 100, 0, {1, 1, -85, 85, 12, 0, 0}},   // Y:
    MIVO_LABEL_ROW(2491),   // Z:
    {"CXTPUnitEdit", 2470, 0, 0, 0, 0, 100, 0, {1, 1, 0, 359, 12, 0, 0}},   // Z:
    MIVO_LABEL_ROW(2492),   // Base:
    {"CXTPUnitEdit", 2471, 0, 0, 0, 0, 100, 0, {1, 1, 0, 100, 9, 0, 0}},   // Base:
    MIVO_LABEL_ROW(2493),   // Highlight:
    {"CXTPUnitEdit", 2472, 0, 0, 0, 0, 100, 0, {1, 1, 0, 100, 9, 0, 0}},   // Highlight:
    MIVO_LABEL_ROW(2494),   // Shininess:
    {"CXTPUnitEdit", 2473, 0, 0, 0, 0, 100, 0, {1, 1, 0, 100, 9, 0, 0}},   // Shininess:
    MIVO_LABEL_ROW(2495),   // Ambient:
    {"CXTPUnitEdit", 2474, 0, 0, 0, 0, 100, 0, {1, 1, 0, 100, 9, 0, 0}},   // Ambient:
    MIVO_LABEL_ROW(2489),   // X:
    {"CXTPUnitEdit", 2468, 0, 0, 0, 0, 100, 0, {1, 1, -85, 85, 12, 0, 0}},   // X:
    MIVO_LABEL_ROW(2490),   // Y:
    {"CXTPUnitEdit", 2469, 0, 0, 0, 0, 100, 0, {1, 1, -85, 85, 12, 0, 0}},   // Y:
    MIVO_LABEL_ROW(2491),   // Z:
    {"CXTPUnitEdit", 2470, 0, 0, 0, 0, 100, 0, {1, 1, 0, 359, 12, 0, 0}},   // Z:
    MIVO_LABEL_ROW(2492),   // Base:
    {"CXTPUnitEdit", 2471, 0, 0, 0, 0, 100, 0, {1, 1, 0, 100, 9, 0, 0}},   // Base:
    MIVO_LABEL_ROW(2493),   // Highlight:
    {"CXTPUnitEdit", 2472, 0, 0, 0, 0, 100, 0, {1, 1, 0, 100, 9, 0, 0}},   // Highlight:
    MIVO_LABEL_ROW(2494),   // Shininess:
    {"CXTPUnitEdit", 2473, 0, 0, 0, 0, 100, 0, {1, 1, 0, 100, 9, 0, 0}},   // Shininess:
    MIVO_LABEL_ROW(2495),   // Ambient:
    {"CXTPUnitEdit", 2474, 0, 0, 0, 0, 100, 0, {1, 1, 0, 100, 9, 0, 0}},   // Ambient:
    MIVO_BUTTON_ROW(1092, 2),   // Export Overlay
    MIVO_LABEL_ROW(33461),   // Export Name
    {"CXTPControlEdit", 33460, 0, 0, 0, 0, 100, 0, {0, 0, 0, 0, 0, 0, 0}},   // Export Name
    MIVO_BUTTON_ROW(33442, 2),   // Export...
    MIVO_LABEL_ROW(33498),   // Visibility:
    MIVO_BUTTON_ROW(33497, 2),   // Show/Hide Crop Marks
    MIVO_BUTTON_ROW(33468, 2),   // Show/Hide Border
    MIVO_BUTTON_ROW(33525, 2),   // Show/Hide Thirds Grid
    MIVO_BUTTON_ROW(33528, 3),   // Delete Export %=ObjectNameUpper%
    MIVO_LABEL_ROW(33499),   // Colours:
    MIVO_BUTTON_ROW(33504, 3),   // Delete Divine Grid
    MIVO_BUTTON_ROW(33466, 3),   // Reset %=ObjectNameUpper%
    MIVO_BUTTON_ROW(33501, 3),   // Delete Thirds Grid
    MIVO_BUTTON_ROW(438, 3),   // Reset Canvas
    MIVO_LABEL_ROW(2134),   // Canvas Angle
    {"CXTPUnitEdit", 441, 0, 0, 0, 0, 85, 0, {1, 1, 0, 359, 6, 0, 0}},   // Canvas Angle
    {"CXTPControlComboBox", 1414, 0, 0, 0, 0, 120, 0, {0, 0, 0, 0, 0, 0, 0}},   // Start of Week
    {"CXTPControlComboBox", 1737, 0, 0, 0, 0, 120, 0, {0, 0, 0, 0, 0, 0, 0}},   // Select Month
    {"CXTPControlComboBox", 1738, 0, 0, 0, 0, 75, 0, {0, 0, 0, 0, 0, 0, 0}},   // Select Year
    MIVO_BUTTON_ROW(1751, 3),   // Insert Calendar
    {nullptr, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
};

#undef MIVO_LABEL_ROW
#undef MIVO_BUTTON_ROW

const ControlRow kMenuBarRows[] = {
    {"XtpRecentFileListControl", 57616, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
};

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

const ControlRow* FindInRows(const ControlRow* rows, int commandId)
{
    if (!rows)
        return nullptr;
    for (const ControlRow* row = rows; row->commandId != 0 || row->className; ++row) {
        if (row->commandId == commandId)
            return row;
    }
    return nullptr;
}

const ControlRow* FindControlRow(int commandId, bool onToolBar)
{
    if (!onToolBar)
        return FindInRows(kMenuBarRows, commandId);
    if (const ControlRow* row = FindInRows(kStandardBarRows, commandId))
        return row;
    return FindInRows(kContextBarRows, commandId);
}

QString CommandCaption(int commandId)
{
    if (commandId <= 0 || !OCResString::Exists(unsigned(commandId)))
        return QString();
    // "prompt\nshort name" or "prompt\ntooltip\nlabel": a control shows the label, else the short name.
    const QString text = OCVersionString(unsigned(commandId));
    const QStringList lines = text.split(u'\n');
    if (lines.size() >= 3 && !lines[2].isEmpty())
        return lines[2];
    if (lines.size() >= 2 && !lines[1].isEmpty())
        return lines[1];
    return text;
}

std::unique_ptr<CXTPControl> CreateControl(const ControlRow& row, bool onToolBar)
{
    CXTPUnitEdit::RegisterClass();
    CXTPControlEdit::RegisterClass();
    CXTPLineStylesComboBox::RegisterClass();
    XtpBrushPreviewControl::RegisterClass();
    XtpPopupProfileButton::RegisterClass();
    XtpPopupSliderButton::RegisterClass();
    XtpKnifeProfileComboBox::RegisterClasses();
    XtpFontFaceComboBox::RegisterClass();
    XtpPageSizeComboBox::RegisterClass();
    XtpLineWidthComboBox::RegisterClass();
    XtpOpenTypeFeatureListButton::RegisterClass();
    std::unique_ptr<CXTPControl> control = CXTPControlFactory::Create(row.className);
    // Every popup kind counts, the classes derived from the popup as well as the popup itself.
    const bool popup = dynamic_cast<CXTPControlPopup*>(control.get()) != nullptr;
    const bool plainInMenu = popup && !onToolBar && row.params[6] != 0;
    if (plainInMenu)
        control = CXTPControlFactory::Create("CXTPControlButton");
    control->SetID(row.commandId);
    control->SetCaption(CommandCaption(row.commandId));
    if (row.type != 0 && !plainInMenu)
        control->SetType(XTPControlType(row.type));
    if (row.style != 0)
        control->SetStyle(XTPButtonStyle(row.style));
    control->Init(RECT{row.x, row.y, row.x + row.width, row.y + row.height}, row.params);
    if (popup && !plainInMenu) {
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
