/*
 * Checks how chooseRenderer settles on Software or OpenGL from a command line value, an
 * environment value, the presence of a graphics device and a callback that returns the driver's
 * name. The first table varies the driver's name, the second the other inputs, with a counter in
 * the callback showing whether it was asked. The returned reason links the tests: it has text for
 * a decision and is empty for a refused value.
 */
#include "platform/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

using Backend = RendererChoice::Backend;

// GL_RENDERER strings as drivers report them.
TEST(RendererChoice, SoftwareWhereTheDriverDrawsOnTheProcessor)
{
    struct Case
    {
        const char *glRenderer;
        Backend backend;
    };
    // The start of a name does not settle a row: "D3D12 (" and "Mesa " each begin both a Software
    // and an OpenGL one, and zink counts as Software because of the llvmpipe inside its
    // parentheses.
    const Case cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", Backend::Software },
        { "softpipe", Backend::Software },
        { "Software Rasterizer", Backend::Software },
        { "Mesa X11 swrast", Backend::Software },
        { "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", Backend::Software },
        { "D3D12 (Microsoft Basic Render Driver)", Backend::Software },
        { "GDI Generic", Backend::Software },
        { "Apple Software Renderer", Backend::Software },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Backend::OpenGL },
        // A GPU driver built on LLVM names LLVM, not llvmpipe.
        { "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", Backend::OpenGL },
        { "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", Backend::OpenGL },
        { "D3D12 (NVIDIA GeForce RTX 3070)", Backend::OpenGL },
        { "virgl (Intel(R) UHD Graphics 620 (KBL GT2))", Backend::OpenGL },
        { "SVGA3D; build: RELEASE;  LLVM;", Backend::OpenGL },
        // No context at all: OpenGL would not draw either.
        { "", Backend::Software },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.glRenderer);
        const RendererChoice choice
            = chooseRenderer({}, {}, true, [&] { return QString::fromUtf8(c.glRenderer); });
        EXPECT_EQ(choice.backend, c.backend);
        EXPECT_FALSE(choice.fromEnvironment);
        EXPECT_FALSE(choice.reason.isEmpty());
        // Every string contains the empty one, so for that row the check would prove nothing.
        if (*c.glRenderer)
            EXPECT_TRUE(choice.reason.contains(QString::fromUtf8(c.glRenderer)))
                << choice.reason.toStdString();
    }
}

// The command line, then QT_QUICK_BACKEND, then the machine: without a graphics device the
// driver is not asked at all; it is asked only when nothing else decides, so an override or
// a machine without a GPU costs no OpenGL context at start-up.
TEST(RendererChoice, CommandLineThenEnvironmentOverrideTheDriver)
{
    struct Case
    {
        const char16_t *commandLine;
        const char16_t *environment;
        Backend backend;
        bool gpuDevice;
        bool fromEnvironment;
        bool probed;
    };
    // The callback below names llvmpipe in every row, so an OpenGL result can come only from an
    // override. The last two rows both end in Software; the probe count tells "no device" (0) from
    // "the driver was asked" (1).
    const Case cases[] = {
        { u"opengl", u"", Backend::OpenGL, false, false, false },
        { u"software", u"", Backend::Software, true, false, false },
        { u"opengl", u"software", Backend::OpenGL, true, false, false },
        { u"software", u"rhi", Backend::Software, true, false, false },
        { u"", u"software", Backend::Software, true, true, false },
        { u"", u"rhi", Backend::OpenGL, false, true, false },
        { u"", u"", Backend::Software, false, false, false },
        { u"", u"", Backend::Software, true, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.commandLine).toStdString() + " / "
            + QString::fromUtf16(c.environment).toStdString());
        int probes = 0;
        const RendererChoice choice
            = chooseRenderer(QStringView(c.commandLine), QStringView(c.environment), c.gpuDevice, [&] {
                  ++probes;
                  return QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
              });
        EXPECT_EQ(choice.backend, c.backend);
        EXPECT_EQ(choice.fromEnvironment, c.fromEnvironment);
        EXPECT_EQ(probes, c.probed ? 1 : 0);
        EXPECT_FALSE(choice.reason.isEmpty());
    }
}

TEST(RendererChoice, UnknownCommandLineValueIsRefused)
{
    // With a device present and no environment value, the unknown word must not fall through to
    // the driver's answer, which would come with a reason.
    const RendererChoice choice = chooseRenderer(u"vulkan", u"", true, [] { return QString(); });
    EXPECT_TRUE(choice.reason.isEmpty());
}

} // namespace
