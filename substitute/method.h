/*
 * How a substitute was chosen: one value per stage of the decision, and
 * the review's.  MaiMethodName (maihq7_substitute.h) is the one place that
 * names them, for tables, JSON, explanations and the review alike.
 */
#ifndef SUBSTITUTE_METHOD_H
#define SUBSTITUTE_METHOD_H

#include "maihq7_substitute.h"

enum class Method {
    none = MAI_METHOD_NONE,
    available = MAI_METHOD_AVAILABLE,
    exception = MAI_METHOD_EXCEPTION,
    metricClone = MAI_METHOD_METRIC_CLONE,
    panose = MAI_METHOD_PANOSE,
    fontClass = MAI_METHOD_CLASS,
    defaultFont = MAI_METHOD_DEFAULT_FONT,
    systemDefault = MAI_METHOD_SYSTEM_DEFAULT,
    review = MAI_METHOD_REVIEW,
    relative = MAI_METHOD_RELATIVE,
    script = MAI_METHOD_SCRIPT,
    cloneFamily = MAI_METHOD_CLONE_FAMILY,
};

#endif
