// Starts a program on the X display, reports when its first window is mapped and fully
// painted, optionally runs a driving command against it, then closes the window the way
// a window manager would and waits for the program to end.
//
// Usage: tarvosk_xlaunch [--timeout SECONDS] [--drive COMMAND] [--verbose] -- PROGRAM [ARGS...]
// Prints "painted_ms N" (from just before fork to the painted window), "peak_kib N" (the
// program's VmHWM before it is closed) and "exit N".
// The driving command finds the window id in TARVOSK_WINDOW and the process id in TARVOSK_PID.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Windows come and go while we watch; a request on a vanished one is no failure.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

[[noreturn]] void fail(const char* message, pid_t child) {
    std::fprintf(stderr, "tarvosk_xlaunch: %s\n", message);
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    std::exit(2);
}

// Waits a little for the next X event; false when none came.
bool nextEvent(Display* display, XEvent& event) {
    if (XPending(display) == 0) {
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        ::poll(&fd, 1, 20);
        if (XPending(display) == 0)
            return false;
    }
    XNextEvent(display, &event);
    return true;
}

bool childEnded(pid_t child, int& status) {
    return ::waitpid(child, &status, WNOHANG) == child;
}

} // namespace

int main(int argc, char** argv) {
    double timeoutSeconds = 20;
    const char* drive = nullptr;
    bool verbose = false;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc)
            timeoutSeconds = std::atof(argv[++first]);
        else if (std::strcmp(argv[first], "--drive") == 0 && first + 1 < argc)
            drive = argv[++first];
        else if (std::strcmp(argv[first], "--verbose") == 0)
            verbose = true;
        else
            fail("usage: tarvosk_xlaunch [--timeout S] [--drive COMMAND] [--verbose] -- PROGRAM [ARGS...]",
                 0);
    }
    if (first + 1 >= argc)
        fail("no program given", 0);

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display", 0);
    XSetErrorHandler(ignoreXError);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        fail("the X server has no DAMAGE extension", 0);
    const Window root = DefaultRootWindow(display);
    // Watching starts before the program does, so that no window escapes us.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        fail("fork failed", 0);
    if (child == 0) {
        ::close(ConnectionNumber(display));
        ::execvp(argv[first + 1], argv + first + 1);
        std::perror("exec");
        ::_exit(127);
    }

    const Clock::time_point deadline =
        start + std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000));
    Window target = 0;
    int width = 0, height = 0;
    int left = 0, top = 0, right = 0, bottom = 0; // bounding box of the damage since the map
    bool painted = false;
    int status = 0;
    while (!painted) {
        if (childEnded(child, status))
            fail("the program ended before its window was painted", 0);
        if (Clock::now() > deadline)
            fail("no painted window before the time-out", child);
        XEvent event;
        if (!nextEvent(display, event))
            continue;
        if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
            !event.xcreatewindow.override_redirect) {
            // Damage is tracked from creation, so that no early paint is missed.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect &&
                   target == 0) {
            target = event.xmap.window;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, target, &attributes))
                fail("the mapped window vanished", child);
            width = attributes.width, height = attributes.height;
            if (verbose)
                std::fprintf(stderr, "%8.2f ms mapped 0x%lx %dx%d\n", millisecondsSince(start), target, width,
                             height);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (damage.drawable != target)
                continue;
            const XRectangle& area = damage.area;
            if (verbose)
                std::fprintf(stderr, "%8.2f ms damage %d,%d %dx%d\n", millisecondsSince(start), area.x,
                             area.y, area.width, area.height);
            if (right == 0) {
                left = area.x, top = area.y, right = area.x + area.width, bottom = area.y + area.height;
            } else {
                left = std::min<int>(left, area.x), top = std::min<int>(top, area.y);
                right = std::max<int>(right, area.x + area.width);
                bottom = std::max<int>(bottom, area.y + area.height);
            }
            painted = left <= 0 && top <= 0 && right >= width && bottom >= height;
        }
    }
    std::printf("painted_ms %.3f\n", millisecondsSince(start));
    std::fflush(stdout);

    if (drive) {
        ::setenv("TARVOSK_WINDOW", std::to_string(target).c_str(), 1);
        ::setenv("TARVOSK_PID", std::to_string(child).c_str(), 1);
        if (std::system(drive) != 0)
            fail("the driving command failed", child);
    }

    // The program's peak resident memory at the end of its run, as its kernel keeps it.
    if (FILE* status = std::fopen(("/proc/" + std::to_string(child) + "/status").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                std::printf("peak_kib %ld\n", std::atol(line + 6));
        std::fclose(status);
        std::fflush(stdout);
    }

    // As a window manager asks a window to close.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = target;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &close);
    XFlush(display);
    const Clock::time_point closeDeadline = Clock::now() + std::chrono::seconds(10);
    while (!childEnded(child, status)) {
        if (Clock::now() > closeDeadline)
            fail("the program did not end after its window was closed", child);
        ::usleep(2000);
    }
    std::printf("exit %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    XCloseDisplay(display);
    return 0;
}
