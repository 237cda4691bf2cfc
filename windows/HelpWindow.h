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

// The help's lines (Windows-1251); the places of the files are given as they are found now.
std::vector<std::string> helpLines(const std::string& currentFolder, const std::string& collectionFolder);

class HelpWindow {
public:
    // Made on first use, then shown again as it was left.
    void show();
    THelpForm* form() const { return m_form; }

private:
    THelpForm* m_form = nullptr;
};
