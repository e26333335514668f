#pragma once
// The OpenGLs that draw on the processor, which the window leaves for SDL's
// own software renderer. Internal to console/.
#include <string_view>

namespace con::detail {

// Whether an OpenGL, by the name its driver gives as GL_RENDERER, draws on
// the processor: Mesa's llvmpipe and softpipe, under any version's wording,
// and its old software rasterizer.
bool SoftwareOpenGl(std::string_view glRenderer);

}  // namespace con::detail
