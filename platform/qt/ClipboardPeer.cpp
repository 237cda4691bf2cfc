// The system clipboard's text: QtText converts, and Qt puts it on the system's clipboard as UTF-8.
#include "platform/qt/QtText.h"
#include "platform/qt/ServicePeers.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class QtClipboardPeer : public ClipboardPeer {
public:
    std::string text() const override { return fromQString(QGuiApplication::clipboard()->text()); }
    void setText(const std::string& text) override { QGuiApplication::clipboard()->setText(toQString(text)); }
};

} // namespace

std::unique_ptr<ClipboardPeer> makeClipboardPeer() {
    return std::make_unique<QtClipboardPeer>();
}
