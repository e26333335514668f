#pragma once
// The OpenGLs that draw on the processor, which the window leaves for SDL's
// own software renderer. Internal to frontend/.
#include <string_view>

namespace con::detail {

// Whether an OpenGL, by the name its driver gives as GL_RENDERER, draws on
// the processor: Mesa's llvmpipe and softpipe, under any version's wording,
// and its old software rasterizer.
bool SoftwareOpenGl(std::string_view glRenderer);

// What the platform tells of its OpenGL before any renderer is made.
struct GlPlatform {
  std::string_view videoDriver;     // SDL's video driver: "x11", "wayland", ...
  std::string_view namedRenderer;   // SDL_RENDER_DRIVER, "" when not set
  std::string_view alwaysSoftware;  // LIBGL_ALWAYS_SOFTWARE, "" when not set
  // A device to render on: a DRM render node (/dev/dri/renderD*) or
  // NVIDIA's own (/dev/nvidiactl).
  bool renderDevice = false;
};

// Whether the window takes SDL's software renderer straight away, without
// first building SDL's pick to see that it is an OpenGL on the processor.
bool SoftwareAtOnce(const GlPlatform& platform);

}  // namespace con::detail
