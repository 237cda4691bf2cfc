// A fresh, empty working directory for the life of the object, where the program looks for tpz.txt.
#pragma once

#include <string>

class ScratchDirectory {
public:
    // Raises std::runtime_error when no directory can be made or entered.
    ScratchDirectory();
    // Returns to the previous working directory and removes the scratch one with its files.
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return m_path; }
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_previous;
    std::string m_path;
};
