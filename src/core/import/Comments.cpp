#include "core/import/Comments.h"

namespace velmora::import {

std::string RaceFacts::comment(size_t index, const std::function<std::string(const std::string&)>& driverName) const {
    (void)index;
    (void)driverName;
    (void)release_;
    return std::string();
}

} // namespace velmora::import
