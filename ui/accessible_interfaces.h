#pragma once
// The interfaces assistive technology sees for the window's own widgets, in
// place of Qt's: the main window is a frame named by its caption, the
// calendar a table (calendar_accessible.h), and a one-line field reads its
// whole text (field_accessible.h).

// Installs them for the process; calling it again does nothing.
void InstallAccessibleInterfaces();
