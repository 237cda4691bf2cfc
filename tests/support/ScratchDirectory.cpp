// A fresh, empty working directory for the life of the object, where the program looks for tpz.txt.
#include "ScratchDirectory.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

ScratchDirectory::ScratchDirectory() {
    char previous[4096];
    if (::getcwd(previous, sizeof previous))
        m_previous = previous;
    char pattern[] = "/tmp/tarvosk-scratch-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("cannot make a scratch directory");
    m_path = pattern;
    if (::chdir(m_path.c_str()) != 0)
        throw std::runtime_error("cannot enter " + m_path);
}

ScratchDirectory::~ScratchDirectory() {
    if (!m_previous.empty() && ::chdir(m_previous.c_str()) != 0)
        return; // stay, rather than remove the directory we are in
    // A destructor cannot report; what is left stays in /tmp.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(m_path + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}
