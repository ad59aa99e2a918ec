#include "clipboard.h"

#include "clock.h"
#include "gtk_start.h"

#include <gtk/gtk.h>

#include <cstring>

namespace {

// GTK's requests run from its event loop, and that loop runs here, from the
// frames: every callback below only notes what came.
struct Question {
    bool open = false;
    unsigned serial = 0;  // which question a reply belongs to
    std::int64_t deadline = 0;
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
    started = true;
    question.open = true;
    ++question.serial;
    question.deadline = queryCounter() + std::int64_t(clipboardPatience * double(queryCounterFrequency()));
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
