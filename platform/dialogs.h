// Modal desktop dialogs (GTK 3). Each returns only once the user has closed it and
// it is gone from the screen. GTK starts on first use, so a run that never shows
// a dialog never pays for it.
#pragma once

#include <cstddef>
#include <string>

const std::size_t chooserBufferSize = 256;

// The one buffer both choosers write into; it keeps the last choice, from which
// the next file dialog starts.
extern char chooserBuffer[chooserBufferSize];

// An error box with one OK button and no owner window.
void showMessageBox(const char* text, const char* title);

// Open dialog for "*.tga" in any case, with a second filter for every image
// format the loader takes; kept above the window whose GL context is current; it
// starts on the file in the buffer, or inside the folder the buffer names.
// True when a file is confirmed and its path fits the buffer with its NUL; the
// dialog never opens the file (the loader does, and refuses what is not one).
// A confirmed path that does not fit shows the error box "HATA: dosya
// yuklenemedi!" and a debug line that says why, and leaves the buffer alone.
bool chooseTextureFile(char* buffer);

// Folder dialog "Select Texture Path". False on cancel, for a choice with no local
// path, or for a path that does not fit (after the same error box); the buffer is
// then left as it was.
bool chooseTextureFolder(char* buffer);

// One kind of file the save dialog offers: its name in the list and the
// extension of its files, without the dot.
struct SaveFilter {
    const char* name;
    const char* extension;
};

// Save dialog with that title ("Save Frame", "Save Setup"), with the name
// suggested, in the current folder where it can be written (else the
// pictures folder, else home: save_folder.h),
// kept above the window whose GL context is current; asks before an existing
// file is replaced. It offers the filters in order, the first in force; a
// change of filter gives the typed name that filter's extension. True with
// the chosen path, and in *filter the index of the filter in force, when
// confirmed.
bool chooseSaveFile(const char* title, const char* suggestedName, const SaveFilter* filters, int filterCount,
                    std::string* path, int* filter);

// Open dialog with that title for files of the filter's extension, in the
// current folder; true with the chosen path when confirmed. It never opens
// the file.
bool chooseOpenFile(const char* title, const SaveFilter& filter, std::string* path);

// The name with its extension (after the last dot of its last part, if any)
// replaced by this one.
std::string withExtension(const std::string& name, const char* extension);
