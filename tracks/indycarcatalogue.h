#pragma once

#include "tracks/catalogue.h"

namespace tracks {

// The tracks of IndyCar Racing II in the order its editor offers them. The NASCAR Racing tracks,
// which IndyCar Racing II can also race, carry a leading "*".
extern const Catalogue indycarCatalogue;

} // namespace tracks
