/*
 * Looks up an API's backend by its CodeTarget in one constant table.
 */
#include "api_backend.h"

namespace {

// In CodeTarget's order.
const ApiBackend* const backends[codeTargetCount] = {&openGlApi,  &webGlApi,  &vulkanApi,    &direct3D11Api,
                                                     &direct3D12Api, &metalApi, &webGpuApi, &shaderLabApi,
                                                     &threeJsApi, &canvasApi};

}  // namespace

// The index is unchecked: target must be one of the codeTargetCount values.
const ApiBackend& apiBackend(CodeTarget target) { return *backends[int(target)]; }
