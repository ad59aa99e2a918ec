// The OpenGL text run for real: every blend case's snippet compiled by the C
// compiler against the system's GL headers, loaded, called in a real context,
// and the blend state, logic op and write mask read back from GL against the
// layer's.
#define GL_GLEXT_PROTOTYPES
#include "blend_cases.h"
#include "copy_as.h"
#include "gl_window.h"
#include "snippet_compiler.h"
#include "temp_folder.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

GLint state(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Far from every case, so a call the text leaves out shows.
void unlikelyState() {
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR);
    glBlendEquationSeparate(GL_FUNC_SUBTRACT, GL_FUNC_SUBTRACT);
    glBlendColor(0.9f, 0.1f, 0.9f, 0.1f);
    // Off and every channel, as a program has them before the layer; an
    // operation no case leaves as it is.
    glDisable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_OR_INVERTED);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

TEST(CodeTextOpenGl, EverySnippetGivesTheLayersStateInARealContext) {
    openTestWindow();
    const std::vector<BlendCase>& cases = blendCases();
    std::string source = "#define GL_GLEXT_PROTOTYPES\n#include <GL/gl.h>\n#include <GL/glext.h>\n";
    for (size_t i = 0; i < cases.size(); ++i)
        source += "void snippet" + std::to_string(i) + "(void) {\n" +
                  codeText(CodeTarget::OpenGL, cases[i].blend, "front") + "}\n";
    TempFolder folder;
    writeFile(folder.file("snippets.c"), source);
    std::string compiler = programOnPath("cc");
    ASSERT_FALSE(compiler.empty()) << "no C compiler (Debian package gcc)";
    ToolRun built = runTool(compiler + " -std=c99 -Wall -Werror -shared -fPIC -o " + folder.file("snippets.so") + " " +
                            folder.file("snippets.c") + " -lGL");
    ASSERT_EQ(built.status, 0) << built.output;
    void* library = dlopen(folder.file("snippets.so").c_str(), RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();

    for (size_t i = 0; i < cases.size(); ++i) {
        const LayerBlend& want = cases[i].blend;
        SCOPED_TRACE(cases[i].name + "\n" + codeText(CodeTarget::OpenGL, want, "front"));
        auto snippet = reinterpret_cast<void (*)()>(dlsym(library, ("snippet" + std::to_string(i)).c_str()));
        ASSERT_NE(snippet, nullptr);
        unlikelyState();
        while (glGetError() != GL_NO_ERROR) {
        }
        snippet();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        // An advanced equation ignores the factors: its text sets none.
        if (!isAdvancedEquation(want.colourEquation)) {
            EXPECT_EQ(state(GL_BLEND_SRC_RGB), GLint(want.colourSource));
            EXPECT_EQ(state(GL_BLEND_DST_RGB), GLint(want.colourDestination));
            EXPECT_EQ(state(GL_BLEND_SRC_ALPHA), GLint(want.alphaSource));
            EXPECT_EQ(state(GL_BLEND_DST_ALPHA), GLint(want.alphaDestination));
        }
        EXPECT_EQ(state(GL_BLEND_EQUATION_RGB), GLint(want.colourEquation));
        EXPECT_EQ(state(GL_BLEND_EQUATION_ALPHA), GLint(want.alphaEquation));
        EXPECT_EQ(bool(glIsEnabled(GL_COLOR_LOGIC_OP)), want.logicOp != 0);
        if (want.logicOp != 0) {
            EXPECT_EQ(state(GL_LOGIC_OP_MODE), GLint(want.logicOp));
        }
        GLboolean mask[4];
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(bool(mask[c]), want.writeMask[c]) << "write mask " << c;
        if (usesConstantColour(want)) {
            float colour[4];
            glGetFloatv(GL_BLEND_COLOR, colour);
            for (int c = 0; c < 4; ++c) EXPECT_EQ(colour[c], want.constant[c]) << "channel " << c;
        }
    }
    dlclose(library);
}

// The depth calls of a layer drawn without depth writes, without the depth
// test, or neither, run in the context: what GL then holds.
TEST(CodeTextOpenGl, TheDepthCallsGiveTheLayersDepthState) {
    openTestWindow();
    const struct {
        bool write, test;
    } cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
    std::string source = "#include <GL/gl.h>\n";
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        source += "void depth" + std::to_string(i) + "(void) {\n" +
                  layersCodeText(CodeTarget::OpenGL, {{"layer 3", LayerBlend{}, cases[i].write, cases[i].test}}) +
                  "}\n";
    TempFolder folder;
    writeFile(folder.file("depth.c"), source);
    ToolRun built = runTool(programOnPath("cc") + " -std=c99 -Wall -Werror -shared -fPIC -o " + folder.file("depth.so") +
                            " " + folder.file("depth.c") + " -lGL");
    ASSERT_EQ(built.status, 0) << built.output << source;
    void* library = dlopen(folder.file("depth.so").c_str(), RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(source);
        auto snippet = reinterpret_cast<void (*)()>(dlsym(library, ("depth" + std::to_string(i)).c_str()));
        ASSERT_NE(snippet, nullptr);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        snippet();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        GLboolean writes = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
        EXPECT_EQ(bool(writes), cases[i].write) << "case " << i;
        EXPECT_EQ(bool(glIsEnabled(GL_DEPTH_TEST)), cases[i].test) << "case " << i;
    }
    dlclose(library);
}

}  // namespace
