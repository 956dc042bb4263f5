#include "engine/routine/Task.h"

#include "engine/log/Log.h"

namespace kl::detail {

void ReportUnobservedFault(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        log::Error("unobserved task fault: {}", e.what());
    } catch (...) {
        log::Error("unobserved task fault: unknown");
    }
}

}  // namespace kl::detail
