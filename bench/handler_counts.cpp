// The click handlers in figures that do not depend on the day: the instructions of each call
// and its waits for the X server, over every row and every cell.
//
// Instructions: run under valgrind --tool=callgrind --collect-atstart=no --combine-dumps=yes;
// each handler call is collected alone and dumped under its own name ("ListBox1Click first 23",
// "ListBox2Click again 12 39", "УЗ 1MiB", "Qt-fill 1MiB", ...). Waits: run on an X display; the
// program's libxcb reply functions are its own (it exports its symbols) and count the calls.
// Prints "waits NAME N", the most waits of one call, for each handler.
#include "app/ProgramIdentity.h"
#include "data/Lookup.h"
#include "support/ScratchDirectory.h"
#include "ui/Unit7.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <valgrind/callgrind.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

int waits = 0;

template <class Function> Function* libxcb(const char* name) {
    auto* next = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
    if (!next)
        std::abort();
    return next;
}

} // namespace

// libxcb's declarations, with its structures left opaque. Only the main thread waits here.
extern "C" {
void* xcb_wait_for_reply(void* connection, unsigned int request, void** error) {
    static auto* next = libxcb<void*(void*, unsigned int, void**)>("xcb_wait_for_reply");
    ++waits;
    return next(connection, request, error);
}
void* xcb_wait_for_reply64(void* connection, std::uint64_t request, void** error) {
    static auto* next = libxcb<void*(void*, std::uint64_t, void**)>("xcb_wait_for_reply64");
    ++waits;
    return next(connection, request, error);
}
struct RequestCookie {
    unsigned int sequence;
};
void* xcb_request_check(void* connection, RequestCookie cookie) {
    static auto* next = libxcb<void*(void*, RequestCookie)>("xcb_request_check");
    ++waits;
    return next(connection, cookie);
}
}

namespace {

std::map<std::string, int> mostWaits;
std::vector<std::string> errors;

void settle() {
    QApplication::processEvents();
}

// Runs one call alone: its instructions dumped under `name`, its waits kept.
template <class Work> void counted(const std::string& name, Work&& work) {
    const int before = waits;
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    const std::string kind = name.substr(0, name.find(' '));
    mostWaits[kind] = std::max(mostWaits[kind], waits - before);
}

void reset() {
    Form7->Button1Click(nullptr);
    settle();
}

bool chooseColumn(int column) {
    const TListBoxStrings& offered = Form7->ListBox2->Items();
    for (int i = 0; i < offered.Count(); ++i)
        if (data::parameterNumber(offered[i]) == column) {
            Form7->ListBox2->SetItemIndex(i);
            return true;
        }
    return false;
}

template <class W> W* formWidget(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (W* found = top->findChild<W*>(QString::fromLatin1(name)))
            return found;
    return nullptr;
}

// Whole lines of the shipped training problems, repeated up to exactly `size` bytes.
std::string trainingText(std::size_t size) {
    std::ifstream file(TARVOSK_TRAINING_FILE, std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    const std::string shipped = read.str();
    std::string text;
    while (text.size() + shipped.size() <= size)
        text += shipped;
    text.append(size - text.size(), '\n');
    return text;
}

// The training view shown and empty, as "Сброс" and then "УЗ" leave it before the text comes.
void showEmptyTrainingView() {
    reset();
    Form7->Memo1->SetVisible(true);
    Form7->ListBox3->SetVisible(false);
    settle();
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    application.Initialize();
    setProgramIdentity(application);
    application.SetErrorDisplay([](const std::string&, const std::string& text) { errors.push_back(text); });
    application.CreateForm(Form7);
    Form7->Show();
    settle();
    // On a display the mouse rests in the window, as it does while the user clicks.
    if (QGuiApplication::platformName() == "xcb") {
        QWidget* list = formWidget<QListWidget>("ListBox1")->viewport();
        QCursor::setPos(list->mapToGlobal(list->rect().center()));
        if (!QTest::qWaitForWindowExposed(list->window()) ||
            !QTest::qWaitFor([&] { return list->underMouse(); }))
            std::fprintf(stderr, "tarvosk_handler_counts: the mouse never came into the window\n");
    }

    // Each row and cell twice: chosen for the first time, and again, as a user comes back to it.
    for (const char* pass : {"first", "again"}) {
        for (int row = 1; row <= data::kParameterCount + 1; ++row) {
            reset();
            Form7->ListBox1->SetItemIndex(row - 1);
            counted("ListBox1Click " + std::string(pass) + " " + std::to_string(row),
                    [] { Form7->ListBox1Click(nullptr); });
        }
        for (int row = 1; row <= data::kParameterCount; ++row)
            for (int column = 1; column <= data::kParameterCount; ++column) {
                reset();
                Form7->ListBox1->SetItemIndex(row - 1);
                Form7->ListBox1Click(nullptr);
                if (!chooseColumn(column))
                    continue;
                settle();
                counted("ListBox2Click " + std::string(pass) + " " + std::to_string(row) + " " +
                            std::to_string(column),
                        [] { Form7->ListBox2Click(nullptr); });
            }
    }
    // "Сброс" after a consultation.
    reset();
    Form7->ListBox1->SetItemIndex(11);
    Form7->ListBox1Click(nullptr);
    if (chooseColumn(39))
        Form7->ListBox2Click(nullptr);
    settle();
    counted("Сброс", [] { Form7->Button1Click(nullptr); });
    settle();

    // "УЗ" with 1 MiB until painted, against Qt's own reading and fill of the same file into the
    // same widget from the same state; then "Выход", and "УЗ" again over the unchanged file.
    const ScratchDirectory scratch;
    std::ofstream("tpz.txt", std::ios::binary) << trainingText(1 << 20);
    Form7->Button3Click(nullptr); // the training view's widget is made
    settle();
    showEmptyTrainingView();
    counted("УЗ 1MiB", [] {
        Form7->Button3Click(nullptr);
        settle();
    });
    showEmptyTrainingView();
    auto* memo = formWidget<QPlainTextEdit>("Memo1");
    counted("Qt-fill 1MiB", [memo] {
        QFile file(QStringLiteral("tpz.txt"));
        if (file.open(QIODevice::ReadOnly))
            memo->setPlainText(QString::fromUtf8(file.readAll()));
        settle();
    });
    reset();
    Form7->Button3Click(nullptr);
    settle();
    counted("Выход", [] { Form7->Button2Click(nullptr); });
    counted("УЗ-unchanged", [] { Form7->Button3Click(nullptr); });
    reset();

    for (const auto& [kind, most] : mostWaits)
        std::printf("waits %s %d\n", kind.c_str(), most);
    if (!errors.empty())
        std::fprintf(stderr, "tarvosk_handler_counts: an error was shown: %s\n", errors.front().c_str());
    application.DestroyForms();
    Form7 = nullptr;
    return errors.empty() ? 0 : 1;
}
