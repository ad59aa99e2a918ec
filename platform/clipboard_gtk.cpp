#include "clipboard.h"

#include "clock.h"
#include "gtk_start.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

// GTK's requests run from its event loop, and that loop runs here, from the
// frames: every callback below only notes what came.
struct Question {
    bool open = false;
    unsigned serial = 0;  // which question a reply belongs to
    std::int64_t deadline = 0;  // moved on at every sign that the owner is answering
    std::size_t largest = 0;
    ClipboardAnswered answered = nullptr;
    bool replied = false;  // the reply waits to be handed over
    ClipboardAnswer answer = ClipboardAnswer::NoText;
    std::string text;
};

bool started = false;  // GTK is not started before the clipboard is first used
Question question;

// A frame's share of the desktop's events: a reader that floods the window
// with requests slows it, never stops it.
const int eventsPerFrame = 256;

GtkClipboard* clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

bool current(gpointer serial) { return question.open && !question.replied && GPOINTER_TO_UINT(serial) == question.serial; }

void reply(ClipboardAnswer answer, std::string text = "") {
    question.replied = true;
    question.answer = answer;
    question.text = std::move(text);
}

// Any other kind of text the owner offers, converted by GTK (Latin-1 and the
// like); only what GTK can make UTF-8 of comes.
void onOtherText(GtkClipboard*, const gchar* text, gpointer serial) {
    if (!current(serial)) return;  // a late answer
    std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length == 0) reply(ClipboardAnswer::NoText);
    else if (length > question.largest) reply(ClipboardAnswer::TooLarge);
    else reply(ClipboardAnswer::Text, text);
}

// UTF-8 text as the owner sent it: its length and encoding are checked here,
// as GTK's own text request would only say "no text" for either.
void onUtf8(GtkClipboard* board, GtkSelectionData* data, gpointer serial) {
    if (!current(serial)) return;
    int length = gtk_selection_data_get_length(data);
    if (length < 0) {  // no UTF8_STRING offered
        gtk_clipboard_request_text(board, onOtherText, serial);
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(gtk_selection_data_get_data(data));
    if (length == 0) reply(ClipboardAnswer::NoText);
    else if (std::size_t(length) > question.largest) reply(ClipboardAnswer::TooLarge);
    else if (!g_utf8_validate(bytes, length, nullptr)) reply(ClipboardAnswer::NotUtf8);
    else reply(ClipboardAnswer::Text, std::string(bytes, std::size_t(length)));
}

void keepWaiting() {
    question.deadline = queryCounter() + std::int64_t(clipboardPatience * double(queryCounterFrequency()));
}

// A property's length in bytes, looked at, not taken: GTK reads and deletes
// it. A text in pieces (INCR) says how long it is, or at least how long, in
// its first property; some owners say 0 there.
unsigned long propertyLength(Display* display, Window window, Atom property, bool* pieces) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                           &value) != Success)
        return 0;
    *pieces = type == gdk_x11_get_xatom_by_name("INCR");
    unsigned long length = count * std::size_t(format / 8) + after;
    if (*pieces) length = format == 32 && count == 1 ? *reinterpret_cast<const unsigned long*>(value) : 0;
    if (value != nullptr) XFree(value);
    return length;
}

// The owner's answer as it reaches the window, before GTK has all of it: its
// length is known there, at once for a text in one piece, as the pieces come
// for one in pieces. So text too long is refused as soon as that is known,
// and a long transfer is an owner that answers, not one that is silent.
struct Transfer {
    Window window = None;
    Atom property = None;
    unsigned long received = 0;
};
Transfer transfer;

GdkFilterReturn watchAnswers(GdkXEvent* native, GdkEvent*, gpointer) {
    const XEvent* event = static_cast<const XEvent*>(native);
    if (!question.open || question.replied) return GDK_FILTER_CONTINUE;
    unsigned long length = 0;
    bool pieces = false;
    if (event->type == SelectionNotify && event->xselection.property != None &&
        event->xselection.selection == gdk_x11_get_xatom_by_name("CLIPBOARD")) {
        keepWaiting();
        const XSelectionEvent& e = event->xselection;
        length = propertyLength(e.display, e.requestor, e.property, &pieces);
        transfer = pieces ? Transfer{e.requestor, e.property, 0} : Transfer{};
    } else if (event->type == PropertyNotify && event->xproperty.state == PropertyNewValue &&
               event->xproperty.window == transfer.window && event->xproperty.atom == transfer.property) {
        keepWaiting();  // a piece came
        transfer.received += propertyLength(event->xproperty.display, transfer.window, transfer.property, &pieces);
        length = transfer.received;
    }
    if (length > question.largest) reply(ClipboardAnswer::TooLarge);
    return GDK_FILTER_CONTINUE;
}

void handOver() {
    bool late = !question.replied && queryCounter() >= question.deadline;
    if (!question.replied && !late) return;
    Question done = std::move(question);
    question = Question{};
    question.serial = done.serial;
    done.answered(late ? ClipboardAnswer::NoAnswer : done.answer, done.text);
}

}  // namespace

void copyTextToClipboard(const char* text) {
    if (!gtkReady()) return;
    gtk_clipboard_set_text(clipboard(), text, -1);
    started = true;
    serveClipboard();
}

bool askClipboardText(std::size_t largest, ClipboardAnswered answered) {
    if (question.open || !gtkReady()) return false;
    static bool watching = false;
    if (!watching) gdk_window_add_filter(nullptr, watchAnswers, nullptr);
    watching = true;
    started = true;
    question.open = true;
    ++question.serial;
    keepWaiting();
    question.largest = largest;
    question.answered = answered;
    gtk_clipboard_request_contents(clipboard(), gdk_atom_intern_static_string("UTF8_STRING"), onUtf8,
                                   GUINT_TO_POINTER(question.serial));
    return true;
}

void serveClipboard() {
    if (!started) return;
    for (int i = 0; i < eventsPerFrame && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
    if (question.open) handOver();
}
