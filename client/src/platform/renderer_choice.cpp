/*
 * Picks the backend through a chain of early returns, so the first source that has an answer
 * decides and the costly probe comes last. The probed string is then matched against known names
 * of CPU rasterisers. Nothing is kept between calls.
 */
#include "platform/renderer_choice.h"

#include <array>

bool isSoftwareRasteriser(QStringView glRenderer)
{
    // Mesa's rasterisers name themselves in the string, also when another layer sits on
    // them ("zink (llvmpipe ...)", "D3D12 (Microsoft Basic Render Driver)" under WSL). A GPU
    // driver built with LLVM says "LLVM" but never "llvmpipe".
    static constexpr std::array<QStringView, 7> names = { u"llvmpipe", u"softpipe", u"swrast",
        u"software rasterizer", u"basic render driver", u"gdi generic", u"apple software renderer" };
    for (const QStringView name : names) {
        // A substring match, as the name may be surrounded by other details; ignoring case lets
        // "GDI Generic" match the lower-case entry.
        if (glRenderer.contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

RendererChoice chooseRenderer(QStringView commandLine, QStringView environment, bool gpuDevice,
    const std::function<QString()> &probeGlRenderer)
{
    using Backend = RendererChoice::Backend;
    if (!commandLine.isEmpty()) {
        if (commandLine == u"opengl")
            return { Backend::OpenGL, false, QStringLiteral("asked for on the command line") };
        if (commandLine == u"software")
            return { Backend::Software, false, QStringLiteral("asked for on the command line") };
        // The backend here is only a filler: callers recognise the refusal by the empty reason.
        // The environment is not consulted.
        return { Backend::OpenGL, false, QString() };
    }
    if (!environment.isEmpty()) {
        // Only the exact text "software" counts as software; any other value is reported as
        // OpenGL.
        const Backend backend = environment == u"software" ? Backend::Software : Backend::OpenGL;
        return { backend, true, QStringLiteral("QT_QUICK_BACKEND=%1").arg(environment) };
    }
    if (!gpuDevice)
        return { Backend::Software, false,
            QStringLiteral("no graphics device, so OpenGL would draw on the processor") };
    // Calling an empty std::function would throw, so a missing probe is treated like one that made
    // no context.
    const QString renderer = probeGlRenderer ? probeGlRenderer() : QString();
    if (renderer.isEmpty())
        return { Backend::Software, false, QStringLiteral("no OpenGL context could be made") };
    if (isSoftwareRasteriser(renderer))
        return { Backend::Software, false,
            QStringLiteral("the OpenGL driver \"%1\" draws on the processor").arg(renderer) };
    return { Backend::OpenGL, false, QStringLiteral("the OpenGL driver is \"%1\"").arg(renderer) };
}
