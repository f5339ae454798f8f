#pragma once

namespace HvType_Game {

struct GamePurchaseInfo
{
    bool purchased = false; // "purchase_game_yn"
};

} // namespace HvType_Game
