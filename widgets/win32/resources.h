// Ids of the resources that widgets_add_application() builds into a program.
#pragma once

namespace widgets {

inline constexpr int application_icon_id = 1;

}  // namespace widgets
