// A point of the graph of a function of one variable.
#pragma once

namespace nuva {

struct Sample {
    double x = 0.0;
    double y = 0.0;
};

}  // namespace nuva
