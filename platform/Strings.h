// The two line lists behind the controls: list-box items and memo lines, which differ at the edges.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct ListBoxPeer;
struct MemoPeer;

// The items of a list box. Only the program changes them, so they live here and the
// widget mirrors them. An index outside 0 .. Count() - 1 raises EListError.
class TListBoxStrings {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    const std::string& operator[](int index) const;
    // Replaces the item at index; at index == Count() it appends.
    void Put(int index, const std::string& text);
    void Add(const std::string& text) { Put(Count(), text); }
    void Clear();
    // Batches the widget's updates between the two calls (they nest).
    void BeginUpdate();
    void EndUpdate();
    void Assign(const std::vector<std::string>& items);

private:
    friend class TListBox;
    explicit TListBoxStrings(ListBoxPeer& peer) : m_peer(peer) {}

    ListBoxPeer& m_peer;
    std::vector<std::string> m_items;
};

// Batches a list's widget updates for the life of the object.
class TListBoxUpdate {
public:
    explicit TListBoxUpdate(TListBoxStrings& items) : m_items(items) { m_items.BeginUpdate(); }
    ~TListBoxUpdate() { m_items.EndUpdate(); }
    TListBoxUpdate(const TListBoxUpdate&) = delete;
    TListBoxUpdate& operator=(const TListBoxUpdate&) = delete;

private:
    TListBoxStrings& m_items;
};

// The lines of a memo. The widget holds the text (the user may edit it); the lines are
// read from it on demand and kept until it changes. A read past the last line gives an
// empty line.
class TMemoStrings {
public:
    int Count() const;
    const std::string& operator[](int index) const;
    // The whole text, lines joined by CR LF.
    std::string Text() const;
    void Assign(const std::vector<std::string>& lines);
    void Clear();
    // Replaces the text by the file's, unless they are equal; raises EFOpenError when the
    // file cannot be opened and EInvalidOperation when it exceeds the memo's capacity.
    void LoadFromFile(const std::string& fileName);

private:
    friend class TMemo;
    explicit TMemoStrings(MemoPeer& peer) : m_peer(peer) {}
    const std::vector<std::string>& lines() const;

    MemoPeer& m_peer;
};
