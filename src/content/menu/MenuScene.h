#pragma once

namespace rp {
class World;
}

namespace content {

// The menu scene: the main menu with Play, the store, the daily and timed rewards,
// the leaderboard, the settings and the exit prompt, over a small 3D backdrop.
// Play loads the scene registered as "level", looked up by name when it is pressed.
// Objects worth reaching by name: "Menu" (ManuManager, CheckDailyRewards,
// RewardClaims), "Store Panel", "Daily Reward Panel", "Reward Panel", "Leaderboard
// Panel", "Setting Panel", "Exit Panel", "Loading Screen", and one button per action
// ("Play Button", "Store Button", "Buy Button 0".."Buy Button 6", ...).
void buildMenuScene(rp::World& world);

}  // namespace content
