// The measures the walk and run game's parts share: where the ground line and the figure stand, and how
// fast the world scrolls while walking and while running.
#pragma once

namespace wa {

// The ground line's share of the window height.
inline constexpr float kGroundShare = 0.35f;
// The figure's centre, fixed on the screen.
inline constexpr float kRoleX = 200;
// Units a second.
inline constexpr float kWalkSpeed = 300;
inline constexpr float kRunSpeed = 700;

}  // namespace wa
