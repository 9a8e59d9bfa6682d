#pragma once
// The comment of an imported race, from what the release holds about it and about the
// races before it.

#include <functional>
#include <string>

#include "core/import/F1db.h"

namespace velmora::import {

class RaceFacts {
public:
    explicit RaceFacts(const Release& release) : release_(release) {}
    // The comment of race `index` of the release; `driverName` gives the program's name
    // for a driver id.
    std::string comment(size_t index, const std::function<std::string(const std::string&)>& driverName) const;

private:
    const Release& release_;
};

} // namespace velmora::import
