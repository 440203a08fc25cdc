// Small helpers every benchmark prints its figures with.
#pragma once

#include <string>
#include <vector>

namespace cvn::bench {

// The middle value of the runs (the upper one of an even count); 0 when there are none.
double median(std::vector<double> values);
// The machine's load average over the last minute, as uptime shows it, to print
// beside a figure taken on a shared machine.
std::string loadAverage();

}  // namespace cvn::bench
