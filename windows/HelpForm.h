// The help window "Справка" (F1): how a consultation goes, what each key and menu does, where
// the program's files are, and its version. Non-modal; Esc or its close box hides it.
#pragma once

#include "platform/Forms.h"

#include <string>
#include <vector>

class THelpForm : public TForm {
public:
    THelpForm();
    TMemo* HelpText;
};

// The stored form THELPFORM: the window and its one read-only memo.
const FormSpec& storedFormTHelpForm();

// The help's lines (Windows-1251); the places of the files are given as they are found now, the
// menus and keys as the main window's table of actions has them.
std::vector<std::string> helpLines(const std::string& currentFolder, const std::string& collectionFolder);
