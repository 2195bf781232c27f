// Whether drawing can reach a graphics card.
#pragma once

namespace quorin::platform {

/// True if this user can open a graphics card's render node. Without one, OpenGL is emulated on the processor.
bool can_draw_on_graphics_card();

} // namespace quorin::platform
