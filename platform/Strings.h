// The two line lists behind the controls: list-box items and memo lines, which differ at the edges.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ItemListPeer;
class MemoPeer;

// The items of a list box or a combo box. Only the program changes them, so they live here and the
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

    explicit TListBoxStrings(ItemListPeer& peer)
        : m_peer(peer) {}
    TListBoxStrings(const TListBoxStrings&) = delete;
    TListBoxStrings& operator=(const TListBoxStrings&) = delete;

private:
    ItemListPeer& m_peer;
    std::vector<std::string> m_items;
    int m_updateDepth = 0;
};

// Batches a list's widget updates for the life of the object.
class TListBoxUpdate {
public:
    explicit TListBoxUpdate(TListBoxStrings& items)
        : m_items(items) {
        m_items.BeginUpdate();
    }
    ~TListBoxUpdate() { m_items.EndUpdate(); }
    TListBoxUpdate(const TListBoxUpdate&) = delete;
    TListBoxUpdate& operator=(const TListBoxUpdate&) = delete;

private:
    TListBoxStrings& m_items;
};

// The lines of a memo, as its peer holds them. A read past the last line gives an empty line.
class TMemoStrings {
public:
    explicit TMemoStrings(MemoPeer& peer)
        : m_peer(peer) {}
    TMemoStrings(const TMemoStrings&) = delete;
    TMemoStrings& operator=(const TMemoStrings&) = delete;

    int Count() const;
    const std::string& operator[](int index) const;
    // All lines at once, for a reader that walks them; valid until the memo's text changes.
    const std::vector<std::string>& AllLines() const;
    // The text as shown, in UTF-8 with LF between lines: a file's characters beyond
    // Windows-1251 kept, for printing and export.
    std::string ShownTextUtf8() const;
    void Assign(std::vector<std::string> lines);
    void Clear();
    // Replaces the text by the file's, unless they are equal; raises EFOpenError when the
    // file cannot be opened and EInvalidOperation when it exceeds the memo's capacity.
    void LoadFromFile(const std::string& fileName);

private:
    MemoPeer& m_peer;
};
