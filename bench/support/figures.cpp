#include "figures.h"

#include <algorithm>

namespace cvn::bench {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace cvn::bench
