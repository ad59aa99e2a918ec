#include "program_composition.h"

#include "blend_drawer.h"
#include "control_panel.h"
#include "frame_saving.h"
#include "imgui_input.h"
#include "key_help.h"
#include "loupe.h"
#include "pair_grid.h"
#include "pasted_line.h"
#include "pixel_inspector.h"
#include "render_target_view.h"
#include "scene_targets.h"
#include "render_window.h"
#include "setup_view.h"

const RenderView* programViews(int* count) {
    // The aids draw from the last to the first: the inspector reads its pixel
    // before the paste's line is drawn over the frame. The line comes before
    // the grids, which hide the views after them, as a paste acts there too.
    // The loupe comes first: drawn last, over the readout and the grids.
    static const RenderView views[] = {loupeView(),       keyHelpView(),      pastedLineView(),
                                       pairGridView(),    blendDrawerView(),  setupView(),
                                       frameSavingView(), pixelInspectorView(), renderTargetView()};
    *count = sizeof views / sizeof views[0];
    return views;
}

ViewContext& programContext() {
    static SceneTargets targets;
    static ViewContext context{scene, targets};
    return context;
}

void composeRenderWindow(void (*idleWork)()) {
    int count = 0;
    const RenderView* views = programViews(&count);
    ownRenderWindow(programContext(), views, count, idleWork, {clickAwaitsFrame, clickFrameStarts, clickFrameEnds});
    // The panel's undo and redo act as the scene's keys; the scene's pointer
    // stays off the scene.
    handPanelKeysTo([](unsigned char key, int modifiers) { onKey(key, -1, -1, modifiers); });
}
