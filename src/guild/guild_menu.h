#pragma once
// The guild's main menu: what a click or a key chooses (-1: nothing).
#include <string>

namespace game::guild {

int GuildMenuClick(float x, float y);
int GuildMenuKey(const std::string& key);

}  // namespace game::guild
