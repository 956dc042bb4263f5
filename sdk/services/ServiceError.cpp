/*
 * Gives each error kind its enumerator's name; there is no default label, so compilers can warn
 * when a new kind lacks a case.
 */
#include "sdk/services/ServiceError.h"

namespace kl {

const char* ServiceErrorKindName(ServiceErrorKind kind) {
    switch (kind) {
        case ServiceErrorKind::Unreachable: return "Unreachable";
        case ServiceErrorKind::NotInitialized: return "NotInitialized";
        case ServiceErrorKind::ForcedFailure: return "ForcedFailure";
        case ServiceErrorKind::ConsentCheck: return "ConsentCheck";
    }
    return "Unknown";
}

}  // namespace kl
