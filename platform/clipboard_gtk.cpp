#include "clipboard.h"

#include "clipboard_transfer.h"
#include "gtk_start.h"

#include <gtk/gtk.h>

#include <memory>
#include <mutex>
#include <thread>

namespace {

// GTK offers what the program copies, from its event loop, which runs here
// from the frames. A paste is read on a thread with an X connection of its
// own, so that no owner, however slow, large or silent, holds the frames,
// and each paste starts afresh whatever the one before left behind.
bool started = false;  // GTK is not started before the clipboard is first used

// A frame's share of the desktop's events: a reader that floods the window
// with requests slows it, never stops it.
const int eventsPerFrame = 256;

GtkClipboard* clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// Shared with the thread, which may outlive the question if the program ends first.
struct Reply {
    std::mutex lock;
    bool done = false;
    ClipboardTransfer transfer;
};

struct Question {
    std::shared_ptr<Reply> reply;
    ClipboardAnswered answered;
};
Question question;

}  // namespace

void copyTextToClipboard(const char* text) {
    if (!gtkReady()) return;
    gtk_clipboard_set_text(clipboard(), text, -1);
    started = true;
    serveClipboard();
}

bool askClipboardText(std::size_t largest, ClipboardAnswered answered) {
    if (question.reply != nullptr) return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    question.reply = std::make_shared<Reply>();
    question.answered = answered;
    std::thread([display, largest, reply = question.reply] {
        ClipboardTransfer transfer = transferClipboardText(display, largest, clipboardPatience);
        XCloseDisplay(display);
        std::lock_guard<std::mutex> hold(reply->lock);
        reply->transfer = std::move(transfer);
        reply->done = true;
    }).detach();
    return true;
}

void serveClipboard() {
    if (started)
        for (int i = 0; i < eventsPerFrame && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
    if (question.reply == nullptr) return;
    ClipboardTransfer transfer;
    {
        std::lock_guard<std::mutex> hold(question.reply->lock);
        if (!question.reply->done) return;
        transfer = std::move(question.reply->transfer);
    }
    ClipboardAnswered answered = std::move(question.answered);
    question = Question{};
    answered(transfer.answer, transfer.text);
}
