#pragma once

#include "machine/RelativeTime.h"

namespace telvora::sim {

// A profile's "bulk" rules grow lists of its model to a set length, so that a machine whose logs
// run to thousands of entries needs no thousands of entries written out. The rule
//   { "list": "/eventLog/errorEvents", "count": 9000, "withinDays": 7 }
// appends copies of the list's entries, in turn, until the list holds `count`. Each copy's
// relative times move back by a stagger that never takes them past `withinDays` (by default the
// oldest time the list already holds), so copies spread over the window instead of piling onto
// the instants of the originals. A list that is already that long is left alone: expanding a
// saved, expanded model again changes nothing.
// Lists whose entries must stay distinct (inventories keyed by name or id) number their copies:
//   { "list": "/services/extra", "count": 4800, "numbered": { "/0": "_", "/1": " " } }
// appends, to the text at each pointer inside a copy, the separator and the copy's round (2 for
// the first round of copies, the originals being the first), so "Contoso Agent" is followed by
// "Contoso Agent 2", "Contoso Agent 3"...
void expandBulkLists(Json& model);

} // namespace telvora::sim
