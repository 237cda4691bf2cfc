// Who the program is to the desktop: its name, its icon and its desktop entry.
#include "app/ProgramIdentity.h"

#include "platform/Forms.h"

#include "tarvosk.xpm"

void setProgramIdentity(TApplication& application) {
    application.SetTitle("TARVOSK");
    application.SetIcon(tarvosk_xpm);
    // The desktop entry tarvosk.desktop: the desktop groups the windows under its icon.
    application.SetDesktopName("tarvosk");
}
