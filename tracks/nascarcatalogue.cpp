/*
 * A constant table with the same folders as indycarCatalogue in another order, so a position holds
 * for one table only: "atlanta" is 0 here and 15 there.
 */
#include "tracks/nascarcatalogue.h"

namespace tracks {

// CatalogueSize fixes the length: a row too many does not compile, but a row too few does and
// leaves a last entry of null pointers. Michigan, New Hampshire and Phoenix carry no star in
// either table.
const Catalogue nascarCatalogue = {{
    {"Atlanta Motor Speedway", "atlanta"},
    {"Bristol International Raceway", "bristol"},
    {"Charlotte Motor Speedway", "chrltte"},
    {"Darlington Raceway", "darlingt"},
    {"Dover Downs", "dover"},
    {"Michigan International Speedway", "michigan"},
    {"Martinsville Speedway", "mrtnsvil"},
    {"New Hampshire International Speedway", "nwenglnd"},
    {"Phoenix International Raceway", "phoenix"},
    {"Pocono International Speedway", "pocono"},
    {"Richmond International Raceway", "richmond"},
    {"North Carolina Motor Speedway", "rocking"},
    {"Sears Point Raceway", "searspt"},
    {"Talladega Superspeedway", "taladega"},
    {"Watkins Glen International Raceway", "watglen"},
    {"North Wilkesboro", "wilkes"},
    {"*Australian IndyCar Grand Prix", "austral"},
    {"*Burke Lakefront Airport", "clevland"},
    {"*Belle Isle Park", "detroit"},
    {"*Road America", "elkhart"},
    {"*Laguna Seca Raceway", "laguna"},
    {"*Grand Prix of Long Beach", "longbch"},
    {"*Mid-Ohio Sports Car Course", "midohio"},
    {"*The Milwaukee Mile", "mlwaukee"},
    {"*Nazareth Speedway", "nazareth"},
    {"*Portland International Raceway", "portland"},
    {"*Exhibition Place, Toronto", "toronto"},
    {"*Pacific Place, Vancouver", "vancouvr"},
    {"*Indianapolis Motor Speedway", "indy"},
}};

} // namespace tracks
