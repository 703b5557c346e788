#pragma once

#include "tracks/catalogue.h"

namespace tracks {

// The tracks of NASCAR Racing in the order its editor offers them. The IndyCar Racing II tracks,
// which NASCAR Racing can also race, carry a leading "*".
extern const Catalogue nascarCatalogue;

} // namespace tracks
