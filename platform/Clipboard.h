// The system clipboard's text: Windows-1251 on the program's side, Unicode (UTF-8) on the system's.
#pragma once

#include <string>

class TClipboard {
public:
    // Characters that Windows-1251 cannot hold come back as '?'; no text gives an empty text.
    std::string AsText() const;
    void SetAsText(const std::string& text);
};

// The application's clipboard; raises when there is no application object.
TClipboard& Clipboard();
