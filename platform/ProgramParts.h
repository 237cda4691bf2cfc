// Where the program's own parts are found: the window program and the printing module lie beside
// the running program in the build tree, and in its private folder once installed.
#pragma once

#include <string>

namespace programparts {

// The folder of the running program's file; "." when the system does not tell it.
std::string programFolder();

// The part's path: "<folder>/<name>" when that exists (the build tree), else
// "<folder>/<installedPath>" made plain, which is also the path to report when neither exists.
// installedPath is relative to the program's folder ("../lib/x86_64-linux-gnu/tarvosk/<name>"),
// so that any install prefix works.
std::string partPath(const std::string& folder, const std::string& name, const std::string& installedPath);

// The same beside the running program.
std::string partPath(const std::string& name, const std::string& installedPath);

} // namespace programparts
