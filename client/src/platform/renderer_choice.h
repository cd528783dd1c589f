#pragma once

#include <QString>
#include <QStringView>
#include <functional>

/// @brief Which Qt Quick backend draws the window, and why.
///
/// Qt Quick's OpenGL backend draws the whole window each frame; with a GPU that costs
/// nothing, but a rasteriser on the CPU (Mesa's llvmpipe, the renderer of most virtual
/// machines and remote desktops) fills every pixel with the processor. The software backend
/// repaints only the region that changed, so it is the one to use there.
struct RendererChoice
{
    enum class Backend { OpenGL, Software };
    Backend backend = Backend::OpenGL;
    /// The environment's QT_QUICK_BACKEND decides, and Qt reads it by itself.
    bool fromEnvironment = false;
    /// For the log: what decided.
    QString reason;
};

/// True when @p glRenderer (the GL_RENDERER string) names a rasteriser that runs on the CPU.
[[nodiscard]] bool isSoftwareRasteriser(QStringView glRenderer);

/// The backend for @p commandLine ("opengl", "software" or empty), then @p environment (the
/// value of QT_QUICK_BACKEND, empty when unset), then the machine: without @p gpuDevice
/// (no device node of a graphics driver) OpenGL can only draw on the processor; else the GL
/// renderer string that @p probeGlRenderer reads (called only when nothing before decides, as
/// making a context costs start-up time; empty when none could be made). An unknown
/// command-line value is refused with an empty reason.
[[nodiscard]] RendererChoice chooseRenderer(QStringView commandLine, QStringView environment, bool gpuDevice,
    const std::function<QString()> &probeGlRenderer);
