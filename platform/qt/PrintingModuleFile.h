// The printing module's file checked before the loader maps it: the loader trusts the file, and a
// file cut short by an interrupted upgrade ends the process with a bus error inside it.
#pragma once

#include <string>

// Empty when the file at the path is whole and a shared library of this machine; else why not,
// in Russian (UTF-8), to follow "Не удалось загрузить модуль печати «…»: ".
std::string printingModuleFileProblem(const std::string& path);
