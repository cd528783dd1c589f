#pragma once

#include <QString>

/// The GL_RENDERER string of an OpenGL context made and dropped at once (needs a
/// QGuiApplication); empty when none could be made.
[[nodiscard]] QString probeGlRenderer();

/// Whether a graphics driver's device node exists (a DRM device, NVIDIA's, WSL's); where the
/// platform has none to look for, true.
[[nodiscard]] bool hasGpuDevice();
