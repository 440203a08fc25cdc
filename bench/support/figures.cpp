/*
 * Reduces a set of runs to its median and reads the load from Linux's /proc.
 */
#include "figures.h"

#include <algorithm>
#include <fstream>

namespace cvn::bench {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives element 2, which is 3.
    return values[values.size() / 2];
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string lastMinute;
    in >> lastMinute;
    return lastMinute;
}

}  // namespace cvn::bench
