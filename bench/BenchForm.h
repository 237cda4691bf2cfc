// The bench programs' shared set-up: the real main window, built as the program builds it.
#pragma once

#include "support/ScratchDirectory.h"
#include "ui/Unit7.h"

#include <string>
#include <vector>

// Runs the posted events (layout, repaint) as the message loop would between two inputs.
void settle();

// Error boxes are recorded here instead of being shown.
std::vector<std::string>& shownErrors();
