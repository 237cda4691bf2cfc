// The system clipboard's text: QtText converts, and Qt puts it on the system's clipboard as UTF-8.
#include "platform/qt/ClipboardPeer.h"

#include "platform/qt/QtText.h"
#include "platform/qt/ServicePeers.h"

#include <QClipboard>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <poll.h>

namespace {

// Checks that the owner of an X11 selection still responds before Qt is asked for its text, so
// that reading cannot hang on a stuck program. A read passes through clipboardAnswers, which
// settles the cheap cases itself and otherwise probes the owner over a separate, short-lived xcb
// connection. The display stored here decides where that connection goes, so it has to be set
// before the first probe.
std::string g_display;
bool g_displayGiven = false;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// Asks the selection's owner for the list of its formats, the cheapest question, and waits for
// the answer at most the bound.
bool ownerAnswersOnX11(const char* selectionName) {
    xcb_connection_t* connection = xcb_connect(g_displayGiven ? g_display.c_str() : nullptr, nullptr);
    // Stays true when the connection fails or the selection has no owner: there is nobody to wait
    // for.
    bool answered = true;
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_atom_t selection = atom(connection, selectionName);
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr);
        if (owner && owner->owner != XCB_NONE) {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
            // The answer is an event sent to a window, so the probe needs one of its own; it is
            // never mapped and goes with the connection.
            const xcb_window_t window = xcb_generate_id(connection);
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_convert_selection(connection, window, selection, atom(connection, "TARGETS"),
                                  atom(connection, "TARVOSK_CLIPBOARD_PROBE"), XCB_CURRENT_TIME);
            // Requests are buffered, and without the flush the wait below could begin before the
            // question was sent.
            xcb_flush(connection);
            answered = false;
            const auto deadline = std::chrono::steady_clock::now() + kClipboardAnswerBound;
            while (!answered) {
                // Empties xcb's own queue before sleeping, since an event already read from the
                // socket would not wake poll.
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                    // The top bit marks an event sent by another client: 159 & 0x7F gives 31, the
                    // selection notify. A refusal counts too, as it shows that the owner is alive.
                    answered = answered || (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
                    std::free(event);
                }
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                if (answered || left.count() <= 0 || xcb_connection_has_error(connection))
                    break;
                pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
                ::poll(&wait, 1, static_cast<int>(left.count()));
            }
        }
        std::free(owner);
    }
    xcb_disconnect(connection);
    return answered;
}

class QtClipboardPeer : public ClipboardPeer {
public:
    std::string text() const override {
        // An owner that does not answer gives the same empty string as a clipboard without text.
        if (!clipboardAnswers(ClipboardSelection::Clipboard))
            return std::string();
        return fromQString(QGuiApplication::clipboard()->text());
    }
    void setText(const std::string& text) override { QGuiApplication::clipboard()->setText(toQString(text)); }
};

} // namespace

bool clipboardAnswers(ClipboardSelection selection) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Our own selection is not probed: this thread would be waiting for an answer that its own
    // event loop has to give.
    if (selection == ClipboardSelection::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection())
        return true;
    return ownerAnswersOnX11(selection == ClipboardSelection::Clipboard ? "CLIPBOARD" : "PRIMARY");
}

void setClipboardDisplay(const char* display) {
    // The flag keeps null apart from a given name, which a std::string alone cannot do.
    g_displayGiven = display != nullptr;
    g_display = display ? display : "";
}

std::unique_ptr<ClipboardPeer> makeClipboardPeer() {
    return std::make_unique<QtClipboardPeer>();
}
