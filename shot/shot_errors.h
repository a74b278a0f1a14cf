#pragma once
// The ball's and the shot's warnings and errors (ids 13xx). Ids are never reused.
#include "platform/core/errors.h"

namespace passline::err {

inline constexpr pl::Err CoinNoWallet{1301};

inline constexpr pl::ErrInfo kShotErrors[] = {
    {CoinNoWallet, "coin-no-wallet", "the ball picked up a coin in a scene without a wallet; it is not counted"},
};
inline const bool kShotErrorsListed = pl::registerErrors(kShotErrors);

}  // namespace passline::err
