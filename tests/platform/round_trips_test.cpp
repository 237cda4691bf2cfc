// Waits for the X server inside the click handlers: a consultation's, "Сброс", and "УЗ" and
// "Выход" of the training problems. Each one costs what the server's wake-up costs, on a busy
// display more than the handler itself: a click makes none.
//
// The program's calls that wait for a reply all end in libxcb's reply functions; this test
// program defines them itself (it exports its symbols), counts the calls made on the main
// thread and passes them on to libxcb.
#include "support/FormTest.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

std::atomic<int> waits{0};
const std::thread::id mainThread = std::this_thread::get_id();

void countWait() {
    if (std::this_thread::get_id() == mainThread) {
        ++waits;
    }
}

template <class Function> Function* libxcb(const char* name) {
    auto* next = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
    if (!next)
        std::abort();
    return next;
}

} // namespace

// libxcb's declarations, with its structures left opaque.
extern "C" {
void* xcb_wait_for_reply(void* connection, unsigned int request, void** error) {
    static auto* next = libxcb<void*(void*, unsigned int, void**)>("xcb_wait_for_reply");
    countWait();
    return next(connection, request, error);
}
void* xcb_wait_for_reply64(void* connection, std::uint64_t request, void** error) {
    static auto* next = libxcb<void*(void*, std::uint64_t, void**)>("xcb_wait_for_reply64");
    countWait();
    return next(connection, request, error);
}
struct RequestCookie {
    unsigned int sequence;
};
void* xcb_request_check(void* connection, RequestCookie cookie) {
    static auto* next = libxcb<void*(void*, RequestCookie)>("xcb_request_check");
    countWait();
    return next(connection, cookie);
}
}

namespace {

class RoundTrips : public FormTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "the test runs on an X display";
        FormTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        // Whatever start-up still had to ask the server is asked before the clicks.
        QTest::qWait(50);
    }

    // The waits for the server while a control's click handler runs, the handler started by
    // the user's click, as the mouse gives it.
    int waitsInHandler(TNotifyEvent& handler, const std::function<void()>& click) {
        const TNotifyEvent original = handler;
        int counted = -1;
        handler = [&](TObject* sender) {
            const int before = waits;
            original(sender);
            counted = waits - before;
        };
        click();
        handler = original;
        EXPECT_GE(counted, 0) << "the handler did not run";
        return counted;
    }

    // The mouse comes to the point first, as it does before a click: Qt takes the widget
    // under it for the one the mouse is in.
    void hover(QWidget* target, QPoint point) {
        QCursor::setPos(target->mapToGlobal(point));
        EXPECT_TRUE(QTest::qWaitFor([&] { return target->underMouse(); })) << "the mouse never came";
    }
    void hoverEntry(const char* listName, int row) {
        QListWidget* target = list(listName);
        target->scrollToItem(target->item(row));
        hover(target->viewport(), target->visualItemRect(target->item(row)).center());
    }
};

TEST_F(RoundTrips, TheCountSeesTheServersReply) {
    const int before = waits;
    QCursor::pos();
    EXPECT_EQ(waits - before, 1);
}

TEST_F(RoundTrips, NoClickHandlerWaitsForTheServer) {
    const ScratchDirectory scratch;
    scratch.write("tpz.txt", "Задача 1\nЗадача 2\n");
    // The rows are the first, the last that has a matrix row and the blank filler at the end.
    struct Step {
        const char* name;
        std::function<int()> waits;
    };
    const auto row = [this](int number) {
        return [this, number] {
            hoverEntry("ListBox1", number - 1);
            return waitsInHandler(Form7->ListBox1->OnClick, [&] { chooseRow(number); });
        };
    };
    // The first or the last column offered.
    const auto column = [this](bool last) {
        return [this, last] {
            const int row = last ? list("ListBox2")->count() - 1 : 0;
            hoverEntry("ListBox2", row);
            return waitsInHandler(Form7->ListBox2->OnClick, [&] { clickEntry("ListBox2", row); });
        };
    };
    const auto button = [this](TButton* target, const char* name) {
        return [this, target, name] {
            QWidget* button = widget(name);
            hover(button, button->rect().center());
            return waitsInHandler(target->OnClick, [&] { clickButton(name); });
        };
    };
    const Step steps[] = {
        {"ListBox1Click, row 1", row(1)},
        {"ListBox2Click, the first column", column(false)},
        {"Сброс", button(Form7->Button1, "Button1")},
        {"ListBox1Click, row 39", row(39)},
        {"ListBox2Click, the last column", column(true)},
        {"Сброс, again", button(Form7->Button1, "Button1")},
        {"ListBox1Click, the blank row", row(list("ListBox1")->count())},
        {"ListBox1Click, row 12", row(12)},
        {"ListBox2Click, the last column", column(true)},
        {"Сброс, the third", button(Form7->Button1, "Button1")},
        // The training view's widget is made at the first "УЗ"; then the file is unchanged.
        {"УЗ, the first", button(Form7->Button3, "Button3")},
        {"Выход from the training problems", button(Form7->Button2, "Button2")},
        {"УЗ over the unchanged file", button(Form7->Button3, "Button3")},
        {"Выход, again", button(Form7->Button2, "Button2")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.waits(), 0);
    }
}

// Where the mouse rests on the place a widget is shown in, Qt still asks for it: the widget
// shown under the mouse gets the enter events (and the cursor shape) and the one hidden its leave.
TEST_F(RoundTrips, AWidgetShownUnderTheMouseHasTheMouse) {
    const ScratchDirectory scratch;
    scratch.write("tpz.txt", "Задача\n");
    QListWidget* results = list("ListBox3");
    hover(results->viewport(), results->viewport()->rect().center());
    activateWindow();
    pressKey("Button3", Qt::Key_Space);
    auto* memo = widget<QPlainTextEdit>("Memo1");
    ASSERT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->viewport()->underMouse());
    EXPECT_FALSE(results->underMouse());
    pressKey("Button2", Qt::Key_Space);
    EXPECT_TRUE(results->viewport()->underMouse());
    EXPECT_FALSE(memo->underMouse());
}

} // namespace
