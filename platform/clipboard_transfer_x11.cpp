#include "clipboard_transfer.h"

#include <X11/Xatom.h>
#include <glib.h>
#include <poll.h>

#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Transfer {
    Display* display;
    Window window;
    Atom property;
    double patience;
    Clock::time_point deadline;

    void keepWaiting() {
        deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(patience));
    }

    // The next event of the kind asked for on our window; false once the
    // owner has been silent too long. Our connection has no other window, so
    // the events passed over are nobody's.
    bool wait(int type, XEvent* event) {
        XFlush(display);
        for (;;) {
            while (XPending(display) > 0) {
                XNextEvent(display, event);
                if (event->type != type) continue;
                if (type == SelectionNotify && event->xselection.requestor == window) return true;
                if (type == PropertyNotify && event->xproperty.window == window && event->xproperty.atom == property &&
                    event->xproperty.state == PropertyNewValue)
                    return true;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd watched = {ConnectionNumber(display), POLLIN, 0};
            poll(&watched, 1, int(left));
        }
    }

    // 1 when the owner converted the selection to `target`, 0 when it refused, -1 when it said nothing.
    int ask(Atom selection, Atom target) {
        XDeleteProperty(display, window, property);
        XConvertSelection(display, selection, target, property, window, CurrentTime);
        keepWaiting();
        XEvent event;
        if (!wait(SelectionNotify, &event)) return -1;
        return event.xselection.property == None ? 0 : 1;
    }

    // The property's type and length in bytes, without taking it.
    Atom look(int* format, unsigned long* bytes) {
        Atom type = None;
        unsigned long count = 0;
        unsigned char* value = nullptr;
        *format = 0;
        *bytes = 0;
        if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, format, &count, bytes,
                               &value) != Success)
            return None;
        if (value != nullptr) XFree(value);
        return type;
    }

    // The property's bytes, taken (deleted, which asks an INCR owner for the next piece).
    std::string take(unsigned long bytes) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        std::string out;
        if (XGetWindowProperty(display, window, property, 0, long((bytes + 3) / 4), True, AnyPropertyType, &type, &format,
                               &count, &after, &value) == Success &&
            value != nullptr && format == 8)
            out.assign(reinterpret_cast<const char*>(value), count);
        if (value != nullptr) XFree(value);
        return out;
    }

    // An INCR's first property: the length it announces (at least), 0 when it says none.
    unsigned long announced() {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0, length = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                               &value) == Success &&
            value != nullptr && format == 32 && count == 1)
            length = *reinterpret_cast<const unsigned long*>(value);  // Xlib hands 32-bit items over as longs
        if (value != nullptr) XFree(value);
        return length;
    }

    // The converted text, in one piece or in pieces, refused once it is known to pass `largest`.
    ClipboardTransfer read(Atom incr, std::size_t largest) {
        int format = 0;
        unsigned long bytes = 0;
        Atom type = look(&format, &bytes);
        std::string text;
        if (type == incr) {
            if (announced() > largest) return {ClipboardAnswer::TooLarge, ""};
            XDeleteProperty(display, window, property);  // go on
            for (;;) {
                keepWaiting();
                XEvent event;
                if (!wait(PropertyNotify, &event)) return {ClipboardAnswer::NoAnswer, ""};
                look(&format, &bytes);
                if (bytes == 0) {
                    take(0);
                    break;  // the empty piece ends it
                }
                if (text.size() + bytes > largest) return {ClipboardAnswer::TooLarge, ""};
                text += take(bytes);
            }
        } else {
            if (bytes > largest) return {ClipboardAnswer::TooLarge, ""};
            if (format != 8) return {ClipboardAnswer::NoText, ""};
            text = take(bytes);
        }
        if (text.empty()) return {ClipboardAnswer::NoText, ""};
        return {ClipboardAnswer::Text, text};
    }
};

// Latin-1, as STRING is, made UTF-8.
std::string fromLatin1(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xc0 | (c >> 6));
            out += char(0x80 | (c & 0x3f));
        }
    }
    return out;
}

}  // namespace

ClipboardTransfer transferClipboardText(Display* display, std::size_t largest, double patience) {
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    if (XGetSelectionOwner(display, clipboard) == None) return {ClipboardAnswer::NoText, ""};
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False), targetsAtom = XInternAtom(display, "TARGETS", False),
         plainUtf8 = XInternAtom(display, "text/plain;charset=utf-8", False), incr = XInternAtom(display, "INCR", False);
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    Transfer transfer{display, window, XInternAtom(display, "PALVANE_PASTE", False), patience, {}};
    ClipboardTransfer result;

    // What the owner offers, where it says: an image alone is no text, not text that is no UTF-8.
    std::vector<Atom> asking = {utf8, XA_STRING};
    int answered = transfer.ask(clipboard, targetsAtom);
    if (answered < 0) result.answer = ClipboardAnswer::NoAnswer;
    int format = 0;
    unsigned long bytes = 0;
    if (answered > 0 && transfer.look(&format, &bytes) == XA_ATOM && format == 32 && bytes <= 4096 * sizeof(long)) {
        Atom type = None;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        XGetWindowProperty(display, window, transfer.property, 0, long(bytes / 4 + 1), True, XA_ATOM, &type, &format,
                           &count, &after, &value);
        const Atom* offered = reinterpret_cast<const Atom*>(value);
        bool hasUtf8 = false, hasString = false, hasPlain = false;
        for (unsigned long i = 0; value != nullptr && i < count; ++i) {
            hasUtf8 |= offered[i] == utf8;
            hasString |= offered[i] == XA_STRING;
            hasPlain |= offered[i] == plainUtf8;
        }
        if (value != nullptr) XFree(value);
        asking.clear();
        if (hasUtf8) asking.push_back(utf8);
        else if (hasPlain) asking.push_back(plainUtf8);
        if (hasString) asking.push_back(XA_STRING);
    }
    for (std::size_t i = 0; answered >= 0 && i < asking.size(); ++i) {
        answered = transfer.ask(clipboard, asking[i]);
        if (answered < 0) result.answer = ClipboardAnswer::NoAnswer;
        if (answered <= 0) continue;
        result = transfer.read(incr, largest);
        if (result.answer == ClipboardAnswer::Text) {
            if (asking[i] == XA_STRING) result.text = fromLatin1(result.text);
            if (result.text.size() > largest) result = {ClipboardAnswer::TooLarge, ""};
            else if (!g_utf8_validate(result.text.data(), gssize(result.text.size()), nullptr))
                result = {ClipboardAnswer::NotUtf8, ""};
        }
        break;
    }
    XDestroyWindow(display, window);
    XFlush(display);
    return result;
}
