// Small helpers every benchmark prints its figures with.
#pragma once

#include <vector>

namespace cvn::bench {

// The middle value of the runs (the upper one of an even count); 0 when there are none.
double median(std::vector<double> values);

}  // namespace cvn::bench
