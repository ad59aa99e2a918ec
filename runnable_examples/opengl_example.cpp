// The OpenGL example: one C file for `cc FILE -lGL -lglut`. freeglut gives
// the context (a window that is never shown), a framebuffer of the target's
// format takes the drawing, and each layer's quad is drawn with the texture
// under GL_MODULATE, after the layer's Copy as lines.
#include "example_writing.h"

#include "snippet_writing.h"
#include "layer_blend.h"

#include <cstdio>

namespace {

// The generated program's fixed part. Texture coordinate (0, 0) sits at the quad's lower left
// corner, which suits texels stored bottom row first. Just level 0 is uploaded, so the minifying
// filter must be set: GL's default expects mipmaps and would leave the texture incomplete.
// advancedProgram builds its program on the first call and returns the same one after that; its
// sampler is left at 0, the texture unit drawQuad binds to.
const char* const prologue = R"(#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>
#include <stdio.h>
#include <stdlib.h>

static void drawQuad(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(-1, -1);
    glTexCoord2f(1, 0); glVertex2f(1, -1);
    glTexCoord2f(1, 1); glVertex2f(1, 1);
    glTexCoord2f(0, 1); glVertex2f(-1, 1);
    glEnd();
}

/* A layer with an advanced equation is drawn through a fragment shader that
   declares it (GL_KHR_blend_equation_advanced); the others need none. */
static GLuint advancedProgram(void) {
    static GLuint program = 0;
    if (program != 0) return program;
    const char* source =
        "#version 150 compatibility\n"
        "#extension GL_KHR_blend_equation_advanced : require\n"
        "layout(blend_support_all_equations) out;\n"
        "uniform sampler2D layerTexture;\n"
        "out vec4 fragment;\n"
        "void main() { fragment = gl_Color * texture(layerTexture, gl_TexCoord[0].st); }\n";
    GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        fprintf(stderr, "this context has no GL_KHR_blend_equation_advanced for the layer's shader\n");
        exit(1);
    }
    return program;
}

static GLuint texture(int width, int height, const unsigned char* texels) {
    GLuint name;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}
)";

// An internal format of 0 means the window, which has no name to give glTexImage2D, so GL_RGBA8
// takes its place. For the other rows the label is pasted into the C code as the internal format,
// so it must be spelt as the GL constant.
const char* formatName(const TargetFormat& format) {
    return format.internalFormat == 0 ? "GL_RGBA8" : format.label;
}

}  // namespace

// Assembles the C file from top to bottom: comments, prologue, texel arrays, then main. The arrays
// come before main because it refers to them by index, layer0Texels for the first layer and so on.
std::string openGlExample(const ExampleScene& scene) {
    const TargetFormat& format = *scene.format;
    std::string side = std::to_string(exampleSide);
    std::string text = "/* Palvane example, OpenGL: the layers " + layerList(scene);
    text += " blended over the background into a " + std::string(formatName(format)) +
            " framebuffer, each by the lines Copy as writes.\n   Build and run: cc palvane-example.c -lGL -lglut && ./a.out */\n";
    std::string notes = notCarriedOverText(CodeTarget::OpenGL, scene, "   ");
    if (!notes.empty()) text += "/*\n" + notes + "*/\n";
    if (format.internalFormat == 0)
        text += "/* The scene is drawn into the window; here a GL_RGBA8 framebuffer stands in for it. */\n";
    text += prologue;
    text += cTexelArrays(scene);
    // Drawing goes to a framebuffer object because the pixels of a hidden window are undefined. It
    // has a colour attachment and no depth buffer, so a depth test in a layer's lines rejects
    // nothing.
    text += "\nint main(int argc, char** argv) {\n"
            "    glutInit(&argc, argv);\n"
            "    glutInitDisplayMode(GLUT_RGBA);\n"
            "    glutInitWindowSize(" + side + ", " + side + ");\n"
            "    glutCreateWindow(\"Palvane example\");\n"
            "    glutHideWindow();\n"
            "    GLuint colour, framebuffer;\n"
            "    glGenTextures(1, &colour);\n"
            "    glBindTexture(GL_TEXTURE_2D, colour);\n"
            "    glTexImage2D(GL_TEXTURE_2D, 0, " + formatName(format) + ", " + side + ", " + side +
            ", 0, GL_RGBA, GL_UNSIGNED_BYTE, NULL);\n"
            "    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);\n"
            "    glGenFramebuffers(1, &framebuffer);\n"
            "    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);\n"
            "    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);\n"
            "    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {\n"
            "        fprintf(stderr, \"the framebuffer's format is not renderable here\\n\");\n"
            "        return 1;\n"
            "    }\n"
            "    glViewport(0, 0, " + side + ", " + side + ");\n";
    // Comes before the clear, since the switch also governs how the clear colour is stored.
    // Desktop GL leaves it off at the start, and blending would then work on the encoded values.
    if (format.srgb) text += "    glEnable(GL_FRAMEBUFFER_SRGB);  /* blending in linear light, as an sRGB target does */\n";
    const float* b = scene.background;
    text += "    glClearColor(" + cFloatText(b[0]) + ", " + cFloatText(b[1]) + ", " + cFloatText(b[2]) + ", 1.0f);\n";
    // Under GL_MODULATE the texel is multiplied by the current colour, so white passes it on
    // unchanged.
    text += "    glClear(GL_COLOR_BUFFER_BIT);\n"
            "    glEnable(GL_TEXTURE_2D);\n"
            "    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);\n"
            "    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);\n";
    // Each layer gets a block of its own, so layerTexture and whatever the copied lines declare
    // can recur from layer to layer.
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const ExampleLayer& layer = scene.layers[i];
        std::string n = std::to_string(i);
        text += "    {\n        GLuint layerTexture = texture(" + std::to_string(layer.width) + ", " +
                std::to_string(layer.height) + ", layer" + n + "Texels);\n";
        text += copiedLines(CodeTarget::OpenGL, layer, "        ");
        // An advanced equation reads the framebuffer, so the barrier must stand between the
        // earlier drawing and this quad. Program 0 afterwards brings back the fixed pipeline,
        // which the ordinary layers rely on for their texturing.
        if (isAdvancedEquation(layer.code.blend.colourEquation))
            text += "        glUseProgram(advancedProgram());\n"
                    "        glBlendBarrierKHR();  /* what is there before this layer blends with it */\n"
                    "        drawQuad(layerTexture);\n"
                    "        glUseProgram(0);\n";
        else
            text += "        drawQuad(layerTexture);\n";
        // While a logic op is on, GL ignores blending, and a narrowed colour mask would hold back
        // channels of the next quad.
        text += ""
                "        /* What the next layer does not set itself. */\n"
                "        glDisable(GL_COLOR_LOGIC_OP);\n"
                "        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);\n"
                "    }\n";
    }
    // With a side of 64 the pixel read is (32, 32), up and right of the exact middle. Nine
    // significant digits are enough to give a float back exactly.
    if (format.floating)
        text += "    float c[4];\n"
                "    glReadPixels(" + std::to_string(exampleSide / 2) + ", " + std::to_string(exampleSide / 2) +
                ", 1, 1, GL_RGBA, GL_FLOAT, c);\n"
                "    printf(\"centre: %.9g %.9g %.9g %.9g\\n\", c[0], c[1], c[2], c[3]);\n";
    else
        text += "    unsigned char c[4];\n"
                "    glReadPixels(" + std::to_string(exampleSide / 2) + ", " + std::to_string(exampleSide / 2) +
                ", 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);\n"
                "    printf(\"centre: %d %d %d %d\\n\", c[0], c[1], c[2], c[3]);\n";
    text += "    return 0;\n}\n";
    return text;
}
