/*
 * A constant table pairing each track's shown name with its folder; track lists keep its order and
 * trackHolding returns a position in it, so moving a row changes both.
 */
#include "tracks/indycarcatalogue.h"

namespace tracks {

// Folders must be written in lower case, because catalogueFolders lowers the names found on disk
// and compares them with these as they stand: "MICHIGAN" on disk matches "michigan" here, but an
// upper-case entry would match nothing.
const Catalogue indycarCatalogue = {{
    {"Australian IndyCar Grand Prix", "austral"},
    {"Burke Lakefront Airport", "clevland"},
    {"Belle Isle Park", "detroit"},
    {"Road America", "elkhart"},
    {"Laguna Seca Raceway", "laguna"},
    {"Grand Prix of Long Beach", "longbch"},
    {"New Hampshire International Speedway", "nwenglnd"},
    {"Michigan International Speedway", "michigan"},
    {"Mid-Ohio Sports Car Course", "midohio"},
    {"The Milwaukee Mile", "mlwaukee"},
    {"Nazareth Speedway", "nazareth"},
    {"Phoenix International Raceway", "phoenix"},
    {"Portland International Raceway", "portland"},
    {"Exhibition Place, Toronto", "toronto"},
    {"Pacific Place, Vancouver", "vancouvr"},
    {"*Atlanta Motor Speedway", "atlanta"},
    {"*Bristol International Raceway", "bristol"},
    {"*Charlotte Motor Speedway", "chrltte"},
    {"*Darlington Raceway", "darlingt"},
    {"*Dover Downs", "dover"},
    {"*Martinsville Speedway", "mrtnsvil"},
    {"*Pocono International Speedway", "pocono"},
    {"*Richmond International Raceway", "richmond"},
    {"*North Carolina Motor Speedway", "rocking"},
    {"*Sears Point Raceway", "searspt"},
    {"*Talladega Superspeedway", "taladega"},
    {"*Watkins Glen International Raceway", "watglen"},
    {"*North Wilkesboro", "wilkes"},
    {"*Indianapolis Motor Speedway", "indy"},
}};

} // namespace tracks
