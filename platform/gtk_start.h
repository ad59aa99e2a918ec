// GTK started on first use (on X11, where the render window lives); false
// when there is no display to start it on. Internal to the GTK services.
#pragma once

bool gtkReady();
