/*
 * Logs the text of a task fault that nobody awaited.
 */
#include "engine/routine/Task.h"

#include "engine/log/Log.h"

namespace kl::detail {

void ReportUnobservedFault(const std::exception_ptr& fault) {
    log::Error("unobserved task fault: {}", DescribeFault(fault));
}

}  // namespace kl::detail
