#pragma once
// The scenes' and catalogues' warnings and errors (ids 18xx). Ids are never reused.
#include "platform/core/errors.h"

namespace passline::err {

inline constexpr pl::Err CardNotAnchored{1801};
inline constexpr pl::Err SkinCatalogueFault{1802};

inline constexpr pl::ErrInfo kContentErrors[] = {
    {CardNotAnchored, "card-not-anchored", "a card's element is not fixed-size at one anchor point; it keeps its place"},
    {SkinCatalogueFault, "skin-catalogue-fault", "the skin catalogue has a fault; the faulty skins are left out"},
};
inline const bool kContentErrorsListed = pl::registerErrors(kContentErrors);

}  // namespace passline::err
