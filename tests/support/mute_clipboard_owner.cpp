// A clipboard owner that answers no one until told: it takes the CLIPBOARD
// selection, prints "owning", and prints "asked TARGET" for each request it
// holds. A line on its standard input answers every request held so far
// with the bytes of the file named on its command line (as UTF8_STRING),
// and prints "answered N". It ends when its standard input closes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mute_clipboard_owner ANSWER-FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string answer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) return 1;
    std::printf("owning\n");
    std::fflush(stdout);

    std::vector<XSelectionRequestEvent> held;
    pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionRequest) continue;
            held.push_back(event.xselectionrequest);
            char* name = XGetAtomName(display, event.xselectionrequest.target);
            std::printf("asked %s\n", name != nullptr ? name : "?");
            std::fflush(stdout);
            XFree(name);
        }
        if (poll(watched, 2, -1) < 0) return 1;
        if (watched[1].revents == 0) continue;
        char line[256];
        if (read(STDIN_FILENO, line, sizeof line) <= 0) return 0;
        for (const XSelectionRequestEvent& request : held) {
            Atom property = request.property != None ? request.property : request.target;
            XChangeProperty(display, request.requestor, property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(answer.data()), int(answer.size()));
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.property = property;
            reply.xselection.time = request.time;
            XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        }
        XFlush(display);
        std::printf("answered %zu\n", held.size());
        std::fflush(stdout);
        held.clear();
    }
}
