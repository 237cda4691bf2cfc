// Opens the window: execs the window program with the same arguments.
#pragma once

// Returns only when the window program cannot be started: 1, after one line on stderr.
int runWindow(char** argv);
