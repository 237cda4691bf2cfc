// Who the program is to the desktop: its name, its icon and its desktop entry.
#include "app/ProgramIdentity.h"

#include "platform/Forms.h"

#include "tarvosk-icon.h"

void setProgramIdentity(TApplication& application) {
    application.SetTitle("TARVOSK");
    application.SetIcon(tarvosk_icon_width, tarvosk_icon_height, tarvosk_icon_argb);
    // The desktop entry tarvosk.desktop: the desktop groups the windows under its icon.
    application.SetDesktopName("tarvosk");
}
