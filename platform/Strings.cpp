// The two line lists behind the controls: list-box items and memo lines.
#include "platform/Strings.h"

#include "platform/Errors.h"
#include "platform/Peers.h"
#include "platform/TrainingText.h"

#include <QSignalBlocker>

#include <algorithm>

// --- list-box items -------------------------------------------------------------------------

const std::string& TListBoxStrings::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return m_items[static_cast<std::size_t>(index)];
}

void TListBoxStrings::Put(int index, const std::string& text) {
    if (index < 0 || index > Count())
        throw EListError(index);
    const QSignalBlocker programChange(m_peer.list);
    if (index == Count()) {
        m_items.push_back(text);
        m_peer.list->addItem(toQString(text));
    } else {
        m_items[static_cast<std::size_t>(index)] = text;
        m_peer.list->item(index)->setText(toQString(text));
    }
}

void TListBoxStrings::Clear() {
    const QSignalBlocker programChange(m_peer.list);
    m_items.clear();
    m_peer.list->clear();
}

void TListBoxStrings::Assign(const std::vector<std::string>& items) {
    BeginUpdate();
    Clear();
    for (const std::string& item : items)
        Add(item);
    EndUpdate();
}

void TListBoxStrings::BeginUpdate() {
    if (m_peer.updateDepth++ == 0)
        m_peer.list->setUpdatesEnabled(false);
}

void TListBoxStrings::EndUpdate() {
    if (m_peer.updateDepth > 0 && --m_peer.updateDepth == 0)
        m_peer.list->setUpdatesEnabled(true);
}

// --- memo lines ------------------------------------------------------------------------------

namespace {

// Fills a memo's widget with its waiting text as the memo is shown, before it is laid out.
class PendingTextOnShow : public QObject {
public:
    explicit PendingTextOnShow(MemoPeer& peer) : QObject(peer.edit), m_peer(peer) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            m_peer.putPendingText();
        return false;
    }

private:
    MemoPeer& m_peer;
};

// The widget gives back such a text line for line: it breaks blocks at CR too, and reads
// a no-break space back as a space.
bool readsBackUnchanged(const std::string& text) {
    return text.find_first_of(std::string_view("\r\0\xA0", 3)) == std::string::npos;
}

// The lines the widget gives for a text it reads back unchanged: split at LF, and a last
// empty line is no line.
std::vector<std::string> splitAtLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return lines;
}

} // namespace

MemoPeer::MemoPeer(QPlainTextEdit* w) : ControlPeer(w), edit(w) {
    QObject::connect(edit->document(), &QTextDocument::contentsChanged, edit, [this] { linesStale = true; });
    edit->installEventFilter(new PendingTextOnShow(*this));
}

void MemoPeer::putPendingText() {
    if (!textPending)
        return;
    textPending = false;
    const bool stale = linesStale;
    edit->setPlainText(toQString(pendingText));
    linesStale = stale;
    pendingText = std::string();
}

void MemoPeer::dropPendingText() {
    if (!textPending)
        return;
    textPending = false;
    pendingText = std::string();
    linesStale = true;
}

const std::vector<std::string>& TMemoStrings::lines() const {
    if (m_peer.linesStale) {
        m_peer.lines.clear();
        const QString text = m_peer.edit->toPlainText();
        if (!text.isEmpty()) {
            for (const QString& line : text.split(QChar('\n')))
                m_peer.lines.push_back(fromQString(line));
            // Like the memo of the original platform: a last empty line is no line.
            if (m_peer.lines.back().empty())
                m_peer.lines.pop_back();
        }
        m_peer.linesStale = false;
    }
    return m_peer.lines;
}

int TMemoStrings::Count() const {
    return static_cast<int>(lines().size());
}

namespace {
const std::string kNoLine;
} // namespace

// The readers call this for every line they pass: the lines already read are taken without
// a further call.
const std::string& TMemoStrings::operator[](int index) const {
    const std::vector<std::string>& all = m_peer.linesStale ? lines() : m_peer.lines;
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : kNoLine;
}

std::string TMemoStrings::Text() const {
    std::string text;
    for (const std::string& line : lines())
        text += line + "\r\n";
    return text;
}

void TMemoStrings::Assign(const std::vector<std::string>& newLines) {
    std::string joined;
    for (std::size_t i = 0; i < newLines.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += newLines[i];
    }
    if (m_peer.edit->isHidden() && readsBackUnchanged(joined)) {
        m_peer.lines = splitAtLf(joined);
        m_peer.linesStale = false;
        m_peer.pendingText = std::move(joined);
        m_peer.textPending = true;
        return;
    }
    m_peer.dropPendingText();
    m_peer.edit->setPlainText(toQString(joined));
}

void TMemoStrings::Clear() {
    m_peer.dropPendingText();
    m_peer.edit->clear();
}

void TMemoStrings::LoadFromFile(const std::string& fileName) {
    const textfile::ReadResult file = textfile::readRegularFile(cp1251::toUtf8(fileName));
    if (file.status == textfile::ReadStatus::CannotOpen)
        throw EFOpenError(fileName);
    if (file.status == textfile::ReadStatus::TooLarge)
        throw EInvalidOperation(kMemoCapacityMessage);
    const QString text = QString::fromUtf8(textfile::displayText(file.bytes));
    m_peer.putPendingText();
    // An unchanged text leaves the memo alone, with its caret and scroll position.
    if (text == m_peer.edit->toPlainText())
        return;
    m_peer.edit->setPlainText(text);
}
