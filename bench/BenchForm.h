// The bench programs' shared set-up: the real main window, built as the program builds it.
#pragma once

#include "ui/Unit7.h"

#include <string>
#include <vector>

// Runs the posted events (layout, repaint) as the message loop would between two inputs.
void settle();

// Error boxes are recorded here instead of being shown.
std::vector<std::string>& shownErrors();

// A fresh scratch directory made the working directory for its life.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_previous;
    std::string m_path;
};
