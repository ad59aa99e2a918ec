// The WebGPU example: one JavaScript module. In a page it draws with the
// browser's navigator.gpu and writes the centre into the element with id
// "centre"; run with `node FILE` it takes Dawn's bindings (the npm webgpu
// package) and prints it. Each layer's pipeline takes the blend its Copy as
// lines declare, in the pass those lines set the constant on.
#include "example_writing.h"

#include "snippet_writing.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

namespace {

struct GpuFormat {
    const char* name;
    // Sets both the row stride and the centre pixel's offset in the written code, so it has to
    // match the size of the format named above it.
    int bytesPerPixel;
    bool half;  // read back as half floats
    // Written as a comment line in the example when the format is a substitute; an empty one adds
    // no line.
    const char* note;
};

GpuFormat gpuFormatOf(const TargetFormat& format) {
    switch (format.internalFormat) {
    case GL_SRGB8_ALPHA8: return {"rgba8unorm-srgb", 4, false, ""};
    case GL_RGBA16F: return {"rgba16float", 8, true, ""};
    case GL_RGBA32F:
    case GL_R11F_G11F_B10F:
        return {"rgba16float", 8, true, "WebGPU blends rgba32float only with the float32-blendable feature: rgba16float comes closest."};
    case 0: return {"rgba8unorm", 4, false, "The scene is drawn into the window; rgba8unorm stands in for it."};
    case GL_RGBA8: return {"rgba8unorm", 4, false, ""};
    default: return {"rgba8unorm", 4, false, "WebGPU has no renderable format of this kind: rgba8unorm stands in for it."};
    }
}

// Two triangles cover the target. Corner (-1, -1), the bottom left, gets uv (0, 0), which samples
// the first row uploaded; as texels come bottom row first, the layer stands upright. The text
// declares shaderCode, so it has to precede createShaderModule.
const char* const shader = R"(const shaderCode = `
struct Corner { @builtin(position) position: vec4f, @location(0) uv: vec2f, }
@vertex fn corner(@builtin(vertex_index) i: u32) -> Corner {
  let xy = array(vec2f(-1, -1), vec2f(1, -1), vec2f(1, 1), vec2f(-1, -1), vec2f(1, 1), vec2f(-1, 1))[i];
  return Corner(vec4f(xy, 0, 1), xy * 0.5 + 0.5);
}
@group(0) @binding(0) var layerTexture: texture_2d<f32>;
@group(0) @binding(1) var layerSampler: sampler;
@fragment fn texel(at: Corner) -> @location(0) vec4f { return textureSample(layerTexture, layerSampler, at.uv); }
`;
)";

}  // namespace

std::string webGpuExample(const ExampleScene& scene) {
    GpuFormat format = gpuFormatOf(*scene.format);
    std::string side = std::to_string(exampleSide);
    std::string text = "// Palvane example, WebGPU: the layers " + layerList(scene);
    text += std::string(" blended over the background into a ") + format.name +
            " texture, each by the lines Copy as writes.\n"
            "// Run: node palvane-example.mjs (with the npm package webgpu), or load it in a page as a module.\n";
    if (format.note[0] != '\0') text += std::string("// ") + format.note + "\n";
    text += notCarriedOverText(CodeTarget::WebGPU, scene, "// ");
    // In Node, dawn.globals puts names such as GPUTextureUsage on globalThis, so the code below is
    // the same in both places. Without an adapter nothing further can run: a page throws, Node
    // prints the reason and exits with 1.
    text += "const inPage = typeof document !== \"undefined\";\n"
            "let gpu = globalThis.navigator?.gpu;\n"
            "if (!inPage) {\n"
            "  const dawn = await import(\"webgpu\");\n"
            "  Object.assign(globalThis, dawn.globals);\n"
            "  gpu = dawn.create([]);\n"
            "}\n"
            "const adapter = gpu ? await gpu.requestAdapter() : null;\n"
            "if (!adapter) {\n"
            "  // Dawn in Node finds its adapters through a Vulkan driver.\n"
            "  const why = \"no WebGPU adapter was found\" + (inPage ? \" in this browser\" :\n"
            "    \": give Node's webgpu package a Vulkan driver, as VK_ICD_FILENAMES=/path/to/its_icd.json \" +\n"
            "    \"(SwiftShader's, /usr/lib/chromium/vk_swiftshader_icd.json, runs without a GPU)\");\n"
            "  if (inPage) throw new Error(why);\n"
            "  console.error(why);\n"
            "  process.exit(1);\n"
            "}\n"
            "const device = await adapter.requestDevice();\n"
            "const side = " + side + ";\n"
            "const format = \"" + format.name + "\";\n";
    text += shader;
    // writeTexture goes straight to the queue while the pass is still being recorded. Its data is
    // in place when the pass runs, as the encoder's commands are submitted near the end.
    text += "const module = device.createShaderModule({ code: shaderCode });\n"
            "const sampler = device.createSampler({ magFilter: \"nearest\", minFilter: \"nearest\" });\n"
            "// A layer's texels, RGBA, the bottom row first.\n"
            "function layerTexture(width, height, base64) {\n"
            "  const texels = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));\n"
            "  const texture = device.createTexture({ size: [width, height], format: \"rgba8unorm\",\n"
            "    usage: GPUTextureUsage.TEXTURE_BINDING | GPUTextureUsage.COPY_DST });\n"
            "  device.queue.writeTexture({ texture }, texels, { bytesPerRow: width * 4 }, [width, height]);\n"
            "  return texture;\n"
            "}\n"
            "const target = device.createTexture({ size: [side, side], format,\n"
            "  usage: GPUTextureUsage.RENDER_ATTACHMENT | GPUTextureUsage.COPY_SRC });\n"
            "const encoder = device.createCommandEncoder();\n";
    // Three components are taken and the alpha is written as 1. The target is cleared once, so the
    // layers then blend over it in list order.
    const float* b = scene.background;
    text += "const pass = encoder.beginRenderPass({ colorAttachments: [{ view: target.createView(), clearValue: [" +
            numberText(b[0]) + ", " + numberText(b[1]) + ", " + numberText(b[2]) +
            ", 1], loadOp: \"clear\", storeOp: \"store\" }] });\n";
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        std::string id = codeIdentifier(layer.code.name);
        // These lines open the layer's block, since the pipeline below uses the Blend constant
        // they declare.
        std::string copied = copiedLines(CodeTarget::WebGPU, layer, "  ");
        // The mask is looked for in the copied text itself: naming a constant those lines do not
        // declare would stop the script. Without a mask, WebGPU writes all four channels.
        bool masked = copied.find("const " + id + "WriteMask") != std::string::npos;
        text += "{\n" + copied;
        // The braces give each layer its own scope, so pipeline and texture can be declared again
        // for the next. With layout "auto" a bind group fits just the pipeline whose layout made
        // it, hence getBindGroupLayout in each block.
        text += "  const pipeline = device.createRenderPipeline({ layout: \"auto\",\n"
                "    vertex: { module, entryPoint: \"corner\" },\n"
                "    fragment: { module, entryPoint: \"texel\", targets: [{ format, blend: " + id + "Blend" +
                (masked ? ", writeMask: " + id + "WriteMask" : std::string()) + " }] } });\n"
                "  const texture = layerTexture(" + std::to_string(layer.width) + ", " + std::to_string(layer.height) +
                ", \"" + base64(layer.texels) + "\");\n"
                "  pass.setPipeline(pipeline);\n"
                "  pass.setBindGroup(0, device.createBindGroup({ layout: pipeline.getBindGroupLayout(0),\n"
                "    entries: [{ binding: 0, resource: texture.createView() }, { binding: 1, resource: sampler }] }));\n"
                "  pass.draw(6);\n"
                "}\n";
    }
    // GL counts rows from the bottom, the copied buffer from the top. With a side of 64, say, GL's
    // pixel (32, 32) is in row 64 - 1 - 32 = 31, column 32.
    std::string row = std::to_string(exampleSide - 1 - exampleSide / 2), column = std::to_string(exampleSide / 2);
    // WebGPU wants bytesPerRow to be a multiple of 256: a side of 100 at 4 bytes is 400, rounded
    // up to 512. The pass has to end before the copy can be encoded.
    text += "pass.end();\n"
            "const bytesPerRow = Math.ceil(side * " + std::to_string(format.bytesPerPixel) + " / 256) * 256;\n"
            "const readBack = device.createBuffer({ size: bytesPerRow * side, usage: GPUBufferUsage.COPY_DST | GPUBufferUsage.MAP_READ });\n"
            "encoder.copyTextureToBuffer({ texture: target }, { buffer: readBack, bytesPerRow }, [side, side]);\n"
            "device.queue.submit([encoder.finish()]);\n"
            "await readBack.mapAsync(GPUMapMode.READ);\n"
            "// The pixel GL calls (" + column + ", " + column + "), its rows counted from the bottom.\n"
            "const at = " + row + " * bytesPerRow + " + column + " * " + std::to_string(format.bytesPerPixel) + ";\n";
    // A half float has 5 bits of exponent and 10 of fraction: 0x3800 has exponent 14 and fraction
    // 0, so it gives 2 ** -1 = 0.5. Exponent 0 is for zero and subnormals. The offset is a
    // multiple of 8 here, which keeps it aligned for Uint16Array.
    if (format.half)
        text += "function half(h) {\n"
                "  const exponent = (h >> 10) & 31, fraction = h & 1023, sign = h & 0x8000 ? -1 : 1;\n"
                "  if (exponent === 0) return sign * fraction * 2 ** -24;\n"
                "  if (exponent === 31) return fraction ? NaN : sign * Infinity;\n"
                "  return sign * (1 + fraction / 1024) * 2 ** (exponent - 15);\n"
                "}\n"
                "const stored = new Uint16Array(readBack.getMappedRange(), at, 4);\n"
                "const centre = \"centre: \" + Array.from(stored, half).join(\" \");\n";
    else
        text += "const centre = \"centre: \" + Array.from(new Uint8Array(readBack.getMappedRange(), at, 4)).join(\" \");\n";
    text += "if (inPage) document.getElementById(\"centre\").textContent = centre;\n"
            "else {\n"
            "  console.log(centre);\n"
            "  process.exit(0);  // Dawn's device would keep node running\n"
            "}\n";
    return text;
}
