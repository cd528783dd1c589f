#pragma once

/// Makes every layout item tell assistive technology the rectangle it is drawn in.
///
/// Qt Quick 6.4 reports an item's accessible rectangle as its top-left corner mapped to the
/// screen with its own, untransformed size. The stage is scaled to fit the window, and a
/// rotated or scaled item is drawn elsewhere again, so a screen reader's or a test's press
/// at the middle of that rectangle could land on another control. Installed once, before or
/// after the layout loads; safe to call again.
void installDrawnAccessibleItems();
