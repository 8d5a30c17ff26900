/*
 * Metric-compatible stand-ins for a family, as the system's font
 * configuration declares them: the families fontconfig binds strongly to
 * the requested one (Calibri: Carlito; Arial: Liberation Sans), in the
 * configuration's order.  Weakly bound families (the generic fallbacks)
 * are no clones.
 */
#ifndef MAIMAP_METRIC_CLONES_H
#define MAIMAP_METRIC_CLONES_H

#include <string>
#include <vector>

std::vector<std::string> MetricClones(const std::string &family);

#endif
