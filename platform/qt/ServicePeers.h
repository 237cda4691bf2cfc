// The application's services on the Qt side: the clipboard, the modal dialogs and the printer.
#pragma once

#include "platform/Peers.h"

#include <memory>
#include <string>

class QWidget;

std::unique_ptr<ClipboardPeer> makeClipboardPeer();
std::unique_ptr<DialogPeer> makeDialogPeer();
// Loads the printing module at the first use.
std::unique_ptr<PrinterPeer> makePrinterPeer();
// Printing is loaded from this file (UTF-8 path) from now on, instead of from beside the program
// or its private folder; empty: from there again. The window tests, whose programs live
// elsewhere, name the build tree's module; and a missing or damaged one.
void setPrintingModulePath(const std::string& path);

// The window a modal box or dialog belongs to: the active one, else the main form's.
QWidget* dialogOwner();
