// The application's services on the Qt side: the clipboard, the modal dialogs and the printer.
#pragma once

#include "platform/Peers.h"

#include <memory>

class QWidget;

std::unique_ptr<ClipboardPeer> makeClipboardPeer();
std::unique_ptr<DialogPeer> makeDialogPeer();
std::unique_ptr<PrinterPeer> makePrinterPeer();

// The window a modal box or dialog belongs to: the active one, else the main form's.
QWidget* dialogOwner();
