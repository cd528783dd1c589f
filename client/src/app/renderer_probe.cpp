/*
 * Looks for a usable GPU in two independent ways: the renderer string of a throwaway OpenGL
 * context, and driver device nodes in the file system.
 */
#include "app/renderer_probe.h"

#include <QDir>
#include <QFileInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

QString probeGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    // Copied while the context is still current, because the string belongs to the GL
    // implementation.
    QString text = renderer ? QString::fromLatin1(renderer) : QString();
    context.doneCurrent();
    return text;
}

bool hasGpuDevice()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    // Device nodes are listed under QDir::System, not as plain files.
    if (!QDir(QStringLiteral("/dev/dri"))
             .entryList({ QStringLiteral("card*"), QStringLiteral("renderD*") }, QDir::System)
             .isEmpty())
        return true;
    return QFileInfo::exists(QStringLiteral("/dev/nvidia0")) || QFileInfo::exists(QStringLiteral("/dev/dxg"));
#else
    return true;
#endif
}
