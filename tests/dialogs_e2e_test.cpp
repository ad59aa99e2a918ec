// The real GTK dialogs, driven through xdotool from a second thread while the
// test thread waits in them as the program's one thread would.
#include "desktop_driver.h"
#include "dialogs.h"
#include "gl_window.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
// After gtest: Xlib defines None and friends as macros.
#include <GL/glx.h>
#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string fileDialog = "^Open Texture$";
const std::string folderDialog = "^Select Texture Path$";

// Runs what a user does in the dialog named by the regex on another thread.
class UserAt {
public:
    UserAt(std::string dialog, std::function<void(const std::string&)> act)
        : thread_([dialog, act] {
              std::string window = waitForWindow(dialog);
              if (!window.empty()) act(window);
          }) {}
    ~UserAt() { thread_.join(); }

private:
    std::thread thread_;
};

void cancel(const std::string& window) { pressKeys(window, "Escape"); }

std::function<void(const std::string&)> enterPath(const std::string& path) {
    return [path](const std::string& window) { EXPECT_TRUE(enterPathInChooser(window, path)) << path; };
}

// A FIFO can be chosen like a file; opening it would wait for a writer.
std::string makeFifo(const TempFolder& folder) {
    std::string path = folder.file("pipe.tga");
    mkfifo(path.c_str(), 0600);
    return path;
}

class Dialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openTestWindow(); }
    void SetUp() override { std::memset(chooserBuffer, 0, sizeof chooserBuffer); }
    TempFolder folder;
};

TEST_F(Dialogs, MessageBoxWaitsForOkAndIsGoneWhenItReturns) {
    std::string title;
    Geometry box;
    {
        UserAt user("^HATA$", [&](const std::string& window) {
            title = commandOutput("xdotool getwindowname " + window);
            box = windowGeometry(window);
            pressKeys(window, "Return");
        });
        showMessageBox("HATA: dosya yuklenemedi!", "HATA");
    }
    EXPECT_EQ(title, "HATA\n");
    // As small as its one line and its button, not a chooser's 800 x 600.
    EXPECT_GT(box.width, 0);
    EXPECT_LT(box.width, 400);
    EXPECT_LT(box.height, 200);
    EXPECT_TRUE(visibleWindows("^HATA$").empty());
}

TEST_F(Dialogs, FileChooserGivesTheConfirmedPathAndNeverOpensIt) {
    std::string texture = folder.write("chosen.tga", {1, 2, 3});
    std::string transientFor;
    {
        UserAt user(fileDialog, [&](const std::string& window) {
            transientFor = commandOutput("xprop -id " + window + " WM_TRANSIENT_FOR");
            cancel(window);
        });
        EXPECT_FALSE(chooseTextureFile(chooserBuffer));
    }
    EXPECT_STREQ(chooserBuffer, "") << "a cancel writes nothing";
    char owner[32];
    std::snprintf(owner, sizeof owner, "0x%lx", static_cast<unsigned long>(glXGetCurrentDrawable()));
    EXPECT_NE(transientFor.find(owner), std::string::npos) << transientFor << " is not kept above " << owner;

    {
        UserAt user(fileDialog, enterPath(texture));
        EXPECT_TRUE(chooseTextureFile(chooserBuffer));
    }
    EXPECT_EQ(std::string(chooserBuffer), texture);
    EXPECT_TRUE(visibleWindows(fileDialog).empty());

    // Should the chooser open the FIFO, a writer comes after a while to free
    // it, and the test fails instead of hanging.
    std::string fifo = makeFifo(folder);
    std::atomic<bool> chosen{false}, freed{false};
    std::thread writer([&] {
        if (waitFor([&] { return chosen.load(); }, 25)) return;
        freed = true;
        int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    });
    {
        UserAt user(fileDialog, enterPath(fifo));
        EXPECT_TRUE(chooseTextureFile(chooserBuffer)) << "the loader, not the chooser, refuses what is not a file";
    }
    chosen = true;
    writer.join();
    EXPECT_FALSE(freed) << "the chooser opened the FIFO and waited for a writer";
    EXPECT_EQ(std::string(chooserBuffer), fifo);
}

TEST_F(Dialogs, FolderChooserGivesTheChosenFolderOrNothing) {
    std::strcpy(chooserBuffer, "kept");
    {
        UserAt user(folderDialog, cancel);
        EXPECT_FALSE(chooseTextureFolder(chooserBuffer));
    }
    EXPECT_STREQ(chooserBuffer, "kept");
    {
        UserAt user(folderDialog, enterPath(folder.path()));
        EXPECT_TRUE(chooseTextureFolder(chooserBuffer));
    }
    EXPECT_EQ(std::string(chooserBuffer), folder.path());
}

// Whether X still shows the window: destroyed, or unmapped, it does not.
bool stillMapped(const std::string& window) {
    return commandOutput("xwininfo -id " + window + " 2>/dev/null").find("IsViewable") != std::string::npos;
}

TEST_F(Dialogs, NoDialogStaysOnScreenOnceItIsClosed) {
    std::string texture = folder.write("chosen.tga", {1, 2, 3});
    const struct {
        const char* name;
        std::function<void()> run;
        std::function<void(const std::string&)> close;
    } cases[] = {
        {"^Open Texture$", [] { chooseTextureFile(chooserBuffer); }, cancel},
        {"^Open Texture$", [] { chooseTextureFile(chooserBuffer); }, enterPath(texture)},
        {"^Select Texture Path$", [] { chooseTextureFolder(chooserBuffer); }, cancel},
        {"^Select Texture Path$", [] { chooseTextureFolder(chooserBuffer); }, enterPath(folder.path())},
        {"^HATA$", [] { showMessageBox("HATA: dosya yuklenemedi!", "HATA"); },
         [](const std::string& w) { pressKeys(w, "Return"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown;
        {
            UserAt user(c.name, [&](const std::string& window) {
                shown = window;
                c.close(window);
            });
            c.run();
        }
        ASSERT_FALSE(shown.empty()) << "the dialog never showed";
        // The program goes on without coming back to GTK: the dialog must be
        // gone from the screen by the time the call returns.
        EXPECT_FALSE(stillMapped(shown)) << "still on screen";
    }
}

// Runs the file chooser (or the one run opens), calling look on it from
// inside its own modal loop until look returns true or 10 s have passed, then
// closes it with the response (or leaves it to the user, for none): GTK loads the folder and selects the file
// asynchronously, later the busier the machine is.
void lookAtNextFileChooser(const std::function<bool(GtkFileChooser*)>& look,
                           const std::function<void()>& run = [] { chooseTextureFile(chooserBuffer); },
                           GtkResponseType response = GTK_RESPONSE_CANCEL) {
    struct Watch {
        const std::function<bool(GtkFileChooser*)>& look;
        std::chrono::steady_clock::time_point deadline;
        GtkResponseType response;
    } watch{look, std::chrono::steady_clock::now() + std::chrono::seconds(10), response};
    g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
            auto* watch = static_cast<Watch*>(data);
            for (GList* w = gtk_window_list_toplevels(); w != nullptr; w = w->next) {
                if (!GTK_IS_FILE_CHOOSER_DIALOG(w->data)) continue;
                bool settled = watch->look(GTK_FILE_CHOOSER(w->data));
                if (!settled && std::chrono::steady_clock::now() < watch->deadline) return G_SOURCE_CONTINUE;
                if (watch->response != GTK_RESPONSE_NONE) gtk_dialog_response(GTK_DIALOG(w->data), watch->response);
                return G_SOURCE_REMOVE;
            }
            return G_SOURCE_CONTINUE;  // not shown yet
        },
        &watch);
    run();
}

struct ChooserStart {
    std::string folder, file;
};

// Where the next file chooser starts, once it shows what is expected.
ChooserStart nextFileChooserStart(const ChooserStart& expected) {
    ChooserStart seen;
    lookAtNextFileChooser([&](GtkFileChooser* chooser) {
        gchar* folder = gtk_file_chooser_get_current_folder(chooser);
        gchar* file = gtk_file_chooser_get_filename(chooser);
        seen.folder = folder != nullptr ? folder : "";
        seen.file = file != nullptr ? file : "";
        g_free(folder);
        g_free(file);
        return seen.folder == expected.folder && (expected.file.empty() || seen.file == expected.file);
    });
    return seen;
}

TEST_F(Dialogs, TheFileChooserStartsFromWhatTheLastChoiceLeft) {
    std::string texture = folder.write("chosen.tga", {1, 2, 3});
    TempFolder other;
    {
        UserAt user(folderDialog, enterPath(other.path()));
        ASSERT_TRUE(chooseTextureFolder(chooserBuffer));
    }
    EXPECT_EQ(nextFileChooserStart({other.path(), ""}).folder, other.path()) << "not inside the chosen folder";

    std::strcpy(chooserBuffer, texture.c_str());  // a file keeps being preselected
    ChooserStart start = nextFileChooserStart({folder.path(), texture});
    EXPECT_EQ(start.folder, folder.path());
    EXPECT_EQ(start.file, texture);
}

// The next file chooser's filters, read from inside its modal loop: their
// names, the one in force, and which of the names each lets through, as GTK
// matches them for its list.
struct ChooserFilters {
    std::vector<std::string> names;
    std::string current;
    std::vector<std::vector<bool>> shows;  // by filter, by file name
};

ChooserFilters nextFileChooserFilters(const std::vector<std::string>& files) {
    ChooserFilters seen;
    lookAtNextFileChooser([&](GtkFileChooser* chooser) {
        GtkFileFilter* current = gtk_file_chooser_get_filter(chooser);
        if (current != nullptr) seen.current = gtk_file_filter_get_name(current);
        GSList* filters = gtk_file_chooser_list_filters(chooser);
        for (GSList* f = filters; f != nullptr; f = f->next) {
            GtkFileFilter* filter = GTK_FILE_FILTER(f->data);
            seen.names.push_back(gtk_file_filter_get_name(filter));
            std::vector<bool> shows;
            for (const std::string& name : files) {
                GtkFileFilterInfo info{};
                info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
                info.display_name = name.c_str();
                shows.push_back(gtk_file_filter_filter(filter, &info));
            }
            seen.shows.push_back(shows);
        }
        g_slist_free(filters);
        return true;
    });
    return seen;
}

TEST_F(Dialogs, TheFileChooserOpensOnTgaInAnyCaseAndOffersEveryImageFormat) {
    const std::vector<std::string> files = {"a.tga", "UPPER.TGA", "Mixed.Tga", "b.png", "C.JPG", "d.jpeg", "e.gif",
                                            "f.BMP", "g.tif", "h.tiff", "notes.txt", "tga", "x.tga.txt"};
    ChooserFilters filters = nextFileChooserFilters(files);
    ASSERT_EQ(filters.names, (std::vector<std::string>{"Uncompressed TGA files (*.tga)", "Images (*.png, *.jpg, ...)"}));
    EXPECT_EQ(filters.current, "Uncompressed TGA files (*.tga)");
    std::vector<bool> tga, images;
    for (const std::string& name : files) {
        std::string lower = name;
        for (char& c : lower) c = char(std::tolower(c));
        bool isTga = lower.size() > 4 && lower.substr(lower.size() - 4) == ".tga";
        tga.push_back(isTga);
        images.push_back(isTga || (lower.find(".txt") == std::string::npos && lower != "tga"));
    }
    EXPECT_EQ(filters.shows[0], tga);
    EXPECT_EQ(filters.shows[1], images);
}

// Choosing the second kind in the save dialog gives the typed name its
// extension, and the choice comes back with the path when the user presses
// Return.
TEST_F(Dialogs, TheSaveDialogsFilterChoiceRenamesTheFileAndComesBack) {
    const SaveFilter filters[] = {{"PNG images (*.png)", "png"}, {"OpenEXR half floats (*.exr)", "exr"}};
    std::vector<std::string> offered;
    std::string first, renamed;
    std::atomic<bool> looked{false};
    std::string path;
    int chosen = -1;
    bool confirmed = false;
    UserAt user("^Save Frame$", [&](const std::string& window) {
        ASSERT_TRUE(waitFor([&] { return looked.load(); }, 20));
        pressKeys(window, "Return");
    });
    lookAtNextFileChooser(
        [&](GtkFileChooser* chooser) {
            if (!gtk_widget_get_mapped(GTK_WIDGET(chooser))) return false;
            GSList* list = gtk_file_chooser_list_filters(chooser);
            for (GSList* f = list; f != nullptr; f = f->next) offered.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
            gchar* name = gtk_file_chooser_get_current_name(chooser);
            first = name;
            g_free(name);
            // As the filter list at the dialog's foot does when the user picks from it.
            gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(g_slist_nth_data(list, 1)));
            g_slist_free(list);
            name = gtk_file_chooser_get_current_name(chooser);
            renamed = name;
            g_free(name);
            looked = true;
            return true;
        },
        [&] { confirmed = chooseSaveFile("Save Frame", "palvane.png", filters, 2, &path, &chosen); }, GTK_RESPONSE_NONE);
    EXPECT_EQ(offered, (std::vector<std::string>{"PNG images (*.png)", "OpenEXR half floats (*.exr)"}));
    EXPECT_EQ(first, "palvane.png");
    EXPECT_EQ(renamed, "palvane.exr");
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(std::filesystem::path(path).filename(), "palvane.exr");
}

TEST(SaveNames, AnExtensionIsReplacedOrAdded) {
    const struct {
        const char* name;
        const char* becomes;
    } cases[] = {{"palvane.png", "palvane.exr"}, {"glow", "glow.exr"}, {"a.b.png", "a.b.exr"},
                 {".hidden", ".hidden.exr"}, {"dir.v2/frame", "dir.v2/frame.exr"}};
    for (const auto& c : cases) EXPECT_EQ(withExtension(c.name, "exr"), c.becomes) << c.name;
}

}  // namespace
