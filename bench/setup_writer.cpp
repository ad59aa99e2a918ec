// Writes the default scene's setup on the textures of the current folder,
// drawn into the render target of format row N (and compared with
// GL_SRGB8_ALPHA8 when asked): what bench/program_targets.sh opens the real
// binary on. Usage: setup_writer ROW [compare] > FILE.palvane
#include "render_target_view.h"
#include "scene_state.h"
#include "setup_format.h"
#include "setup_value.h"
#include "startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    composeDefaultPaths();
    scene.renderTarget = argc > 1 ? std::atoi(argv[1]) : 1;
    if (argc > 2 && std::strcmp(argv[2], "compare") == 0) compareTargets(scene, true);
    std::fputs(setupText(setupOf(scene), "").c_str(), stdout);
    return 0;
}
