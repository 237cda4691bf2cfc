// Who the program is to the desktop: its name, its icon and its desktop entry.
#pragma once

class TApplication;

// Sets them on the application object before any window is made.
void setProgramIdentity(TApplication& application);
