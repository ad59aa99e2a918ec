// One rectangle over the whole viewport, whatever the matrices hold (they are
// put back): for the passes that fill a target, as OIT's composite does.
#pragma once

void fillViewport();
