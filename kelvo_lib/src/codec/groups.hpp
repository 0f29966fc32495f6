#pragma once

#include <map>
#include <string>

#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/task/group.hpp"

namespace kelvo_lib {

// A map from group name (a text) to group, ordered by name; a later entry for a name replaces
// the earlier one.
cbor::Decoded<std::map<std::string, Group>> deserialize_groups(cbor::Reader& reader);

}  // namespace kelvo_lib
