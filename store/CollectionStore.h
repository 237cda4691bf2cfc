// The collection kept in the user's data folder: each change applied to the file as it stands.
//
// Every step takes the lock file, reads the stored file afresh, applies the change, writes the
// result atomically and lets the lock go, so that two running copies of the program never
// lose each other's pairs. A missing file is an empty collection. A file that is damaged,
// foreign or too long is moved aside under a new name and the collection starts empty; the
// status text says where the old file went. Nothing is written when a step changes nothing,
// and a file that cannot be read, moved or replaced is left exactly as it was.
#pragma once

#include "data/Collection.h"

#include <functional>
#include <string>

class CollectionStore {
public:
    // The store in the given folder (programfiles::userFolder() for the user's), which is made
    // (0700) when missing at the first step; an empty folder (no home known) fails every step and says so.
    explicit CollectionStore(std::string folder);

    struct Result {
        data::Collection collection; // as stored after the step; what was last read when it failed
        std::string status;          // a sentence for the window's status line, Windows-1251
        bool stored = false;         // false when the file could not be read, moved or written
    };

    Result load();
    Result add(data::Contradiction pair);
    Result remove(data::Contradiction pair);
    // The problem, and a pair's note, as data::Collection keeps them (Windows-1251).
    Result setProblem(const std::string& text);
    Result setNote(data::Contradiction pair, const std::string& text);
    // The pairs and their notes; the problem stays.
    Result clear();

    const std::string& filePath() const { return m_file; }
    const std::string& lockPath() const { return m_lock; }

private:
    struct Change {
        bool changed = false;
        std::string status; // Windows-1251
    };
    Result apply(const std::function<Change(data::Collection&)>& change, bool isLoad = false);

    std::string m_folder;
    std::string m_file;
    std::string m_lock;
    data::Collection m_lastRead;
};
