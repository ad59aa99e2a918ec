// A clipboard owner that answers no one until told: it takes the CLIPBOARD
// selection, prints "owning", and prints "asked TARGET" for each request it
// holds. A line on its standard input answers every request held so far
// with the bytes of the file named on its command line (as UTF8_STRING),
// and prints "answered N". It ends when its standard input closes.
//
// With --pieces N first, it answers at once instead, with the file in pieces
// (INCR) of 4 KiB, and falls silent after the Nth piece ("piece K" for each).
// With --image first, it offers an image/png alone, and refuses text.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void notify(Display* display, const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
}

void say(const std::string& words) {
    std::printf("%s\n", words.c_str());
    std::fflush(stdout);
}

// Answers at once: TARGETS with what it offers, then the file in pieces, or refusals for an image.
int answerAtOnce(Display* display, const std::string& answer, int pieces, bool image) {
    Atom targets = XInternAtom(display, "TARGETS", False), utf8 = XInternAtom(display, "UTF8_STRING", False),
         png = XInternAtom(display, "image/png", False), incr = XInternAtom(display, "INCR", False);
    Window requestor = None;
    Atom property = None;
    std::size_t sent = 0;
    int piece = 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            Atom into = request.property != None ? request.property : request.target;
            if (request.target == targets) {
                Atom offered[2] = {targets, image ? png : utf8};
                XChangeProperty(display, request.requestor, into, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered), 2);
                notify(display, request, into);
            } else if (request.target == utf8 && !image) {
                long length = long(answer.size());
                XSelectInput(display, request.requestor, PropertyChangeMask);
                XChangeProperty(display, request.requestor, into, incr, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&length), 1);
                requestor = request.requestor, property = into, sent = 0, piece = 0;
                notify(display, request, into);
            } else {
                notify(display, request, None);
            }
            XFlush(display);
            say("asked");
        } else if (event.type == PropertyNotify && event.xproperty.window == requestor &&
                   event.xproperty.atom == property && event.xproperty.state == PropertyDelete && piece < pieces) {
            std::size_t size = std::min<std::size_t>(4096, answer.size() - sent);
            XChangeProperty(display, requestor, property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(answer.data() + sent), int(size));
            XFlush(display);
            sent += size;
            say("piece " + std::to_string(++piece));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int pieces = -1;
    bool image = false;
    if (argc == 4 && std::string(argv[1]) == "--pieces") {
        pieces = std::atoi(argv[2]);
        argv += 2, argc -= 2;
    } else if (argc == 3 && std::string(argv[1]) == "--image") {
        image = true;
        argv += 1, argc -= 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: mute_clipboard_owner [--pieces N | --image] ANSWER-FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string answer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    // A requestor that gave up may have closed its window: answering it is no error of ours.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) return 1;
    std::printf("owning\n");
    std::fflush(stdout);
    if (pieces >= 0 || image) return answerAtOnce(display, answer, pieces, image);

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
            notify(display, request, property);
        }
        XFlush(display);
        std::printf("answered %zu\n", held.size());
        std::fflush(stdout);
        held.clear();
    }
}
