#pragma once
// Combo boxes whose widths were set for another font: how wide one must be to show its texts whole.
class QComboBox;

// The width combo needs to show the longest of its texts whole, and never less than minimum.
int ComboWidthForTexts(const QComboBox& combo, int minimum);
