// The start-up steps before the panel is built, in the order main runs them.
#pragma once

// Initialises GLUT with no program arguments, which opens its connection to
// the display; anything else that talks to the X server comes after, so that
// the server never sees its last client leave (it resets then, and refuses
// the next one) while start-up is still connecting.
void initialiseGlut();

// Initialises GLUT where that has not happened yet and opens the 700 × 600 render
// window with an alpha channel; its handlers are the owner's (render_window.h).
// The new window is current afterwards.
void openRenderWindow();

void setFixedGlState();  // light 0 and the enables every frame relies on

// Takes the current directory as the texture folder ("." when it cannot be read
// or is too long to take a file name) and composes the two default paths.
void composeDefaultPaths();

// The texture folder, the separator and the file's name, into a path buffer
// of pathBufferSize; empty when they do not fit.
void composePath(char* path, const char* fileName);

// Generates both texture names and loads front.tga, then back.tga.
void loadDefaultTextures();
void generateTextureNames();  // the first half of it
void loadTextures();          // the second

extern const char* const renderWindowTitle;
