#pragma once
// The navigator pane's zoom steps: in by a quarter, out by a fifth, so that one of each comes back. A zoom never
// reaches 0 (a step from 1 stays at least 1).
int NavigatorZoomIn(int zoom);
int NavigatorZoomOut(int zoom);
