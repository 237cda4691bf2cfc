// The system clipboard's text, through the application's toolkit.
#include "platform/Clipboard.h"

#include "platform/Peers.h"

std::string TClipboard::AsText() const {
    return applicationPeer().clipboard().text();
}

void TClipboard::SetAsText(const std::string& text) {
    applicationPeer().clipboard().setText(text);
}

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}
